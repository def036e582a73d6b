#pragma once

#include "model/fwd.h"

namespace pellora {

/// Base for a scene's states. One stays until it names a `next` one.
class MediaState {
public:
    virtual ~MediaState() = default;

    std::shared_ptr<MediaState> next;

    virtual void init() {}
    virtual MediaState& execute(PelloraMedia& media) { return next ? *next : *this; }
    virtual void notify(std::string_view message) {}
};

class MediaStateIdle final : public MediaState {};

}  // namespace pellora
