#pragma once

#include "core/prelude.h"

namespace pellora {

struct EnduserDeviceFile : Object {
    std::string path;
    /// In bytes.
    std::int64_t size = 0;
};

struct EnduserDeviceState : Object {
    std::vector<std::shared_ptr<EnduserDeviceFile>> files;
};

/// A project that a managed device holds, as its bundle's text. The state does not list projects.
struct EnduserDeviceProject : Object {
    std::string bundle_string;
};

/// Tells the console which files a managed device holds.
class EnduserDeviceManager : public Object {
public:
    static EnduserDeviceManager& get_instance() { return singleton<EnduserDeviceManager>(); }

    /// Posts the state; nothing happens without console credentials.
    void init_state();
    EnduserDeviceState generate_state() const;

    /// The post has been answered.
    bool initialized = false;
};

}  // namespace pellora
