#pragma once

#include "engine/base/json.h"
#include "model/fwd.h"

namespace pellora {

/// Stores single records on the console.
class ObjectDataManager {
public:
    struct SaveOptions : Object {
        bool validateBeforeSave = false;
    };

    static ObjectDataManager& get_instance() { return singleton<ObjectDataManager>(); }

    /// The console's name for the record's class; empty when it stores no such records.
    std::string get_class_name(const Object& record) const;

    /// `callback` gets the record as saved, or `record` itself when the post failed. False, without a callback, when
    /// nothing was sent for lack of credentials or of a class name. Unless it is `global`, the record goes to
    /// `project`, or without one to the project of the active bundle.
    template <class T>
    bool sync(std::shared_ptr<T> record, std::type_identity_t<std::function<void(std::shared_ptr<T>)>> callback,
              bool global = false, bool use_publisher_credential = false,
              const std::optional<std::string>& project = {}) {
        const auto on_saved = [callback = std::move(callback)](std::shared_ptr<Object> saved, const Json*) {
            if (callback) callback(std::static_pointer_cast<T>(std::move(saved)));
        };
        return send(std::move(record), nullptr, on_saved, global, use_publisher_credential, project);
    }

    /// The same with `shape` sent in place of the record's own JSON: the record as the console gave it, with the
    /// edited fields new. `callback` also gets the console's JSON of the record as saved (what was sent, under the
    /// keys of the answer), or null with `record` itself when it was not saved.
    template <class T>
    bool sync_shape(std::shared_ptr<T> record, const Json& shape,
                    std::type_identity_t<std::function<void(std::shared_ptr<T>, const Json*)>> callback,
                    const std::optional<std::string>& project = {}) {
        const auto on_saved = [callback = std::move(callback)](std::shared_ptr<Object> saved, const Json* stored) {
            if (callback) callback(std::static_pointer_cast<T>(std::move(saved)), stored);
        };
        return send(std::move(record), &shape, on_saved, false, false, project);
    }

private:
    using Saved = std::function<void(std::shared_ptr<Object>, const Json*)>;
    bool send(std::shared_ptr<Object> record, const Json* shape, Saved callback, bool global,
              bool use_publisher_credential, const std::optional<std::string>& project);
};

}  // namespace pellora
