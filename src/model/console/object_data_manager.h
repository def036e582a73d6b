#pragma once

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
        const auto on_saved = [callback = std::move(callback)](std::shared_ptr<Object> saved) {
            if (callback) callback(std::static_pointer_cast<T>(std::move(saved)));
        };
        return send(std::move(record), on_saved, global, use_publisher_credential, project);
    }

private:
    bool send(std::shared_ptr<Object> record, std::function<void(std::shared_ptr<Object>)> callback, bool global,
              bool use_publisher_credential, const std::optional<std::string>& project);
};

}  // namespace pellora
