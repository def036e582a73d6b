/*
 * Carries a value or a failure message out of a call; callers test it as a bool before reaching
 * for the value.
 */
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

// A type of its own, so that `Result<std::string>` can tell a failure from a value.
struct Error {
    std::string message;
};

/// A value, or why there is none. `Result<>` is for operations that only succeed (`return {};`) or fail.
template <class T = void>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Error error) : error_(std::move(error.message)) {}

    explicit operator bool() const { return value_.has_value(); }
    // Undefined without a value, as with `std::optional`.
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    const std::string& error() const { return error_; }

private:
    std::optional<T> value_;
    std::string error_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : failed_(true), error_(std::move(error.message)) {}

    explicit operator bool() const { return !failed_; }
    const std::string& error() const { return error_; }

private:
    // Kept apart from the message, so that a failure with an empty text still counts as one.
    bool failed_ = false;
    std::string error_;
};

}  // namespace engine
