#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>

namespace engine {

class Type;

/// Base of everything that can be reflected or watched by a `Handle`: scene objects, components, records.
class Object {
public:
    Object() = default;
    /// A copy is another object: handles keep watching the original.
    Object(const Object&) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    /// The description of this object's class (see reflect/reflect.h).
    const Type& type() const;

protected:
    /// Turns every handle to this object null ahead of the destructor.
    void expire_handles();

private:
    template <class T>
    friend class Handle;
    const std::shared_ptr<bool>& alive_flag() const;

    mutable std::shared_ptr<bool> alive_;
};

/// A pointer that does not own and turns null when its object is gone. Anything that outlives a call refers to
/// objects this way. It converts to and from `T*`; `T` may be incomplete where one is declared. Main thread only.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : object_(object) {
        if (object) alive_ = static_cast<const Object*>(object)->alive_flag();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const std::shared_ptr<U>& owner) : Handle(static_cast<T*>(owner.get())) {}

    T* get() const { return alive_ && *alive_ ? object_ : nullptr; }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

private:
    T* object_ = nullptr;
    std::shared_ptr<bool> alive_;
};

/// Wraps a callback so that it does nothing once `owner` is gone.
template <class Callback>
auto while_alive(const Object* owner, Callback callback) {
    return [owner = Handle<const Object>(owner), callback = std::move(callback)](auto&&... arguments) mutable {
        if (owner) callback(std::forward<decltype(arguments)>(arguments)...);
    };
}

}  // namespace engine
