#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/json.h"
#include "engine/base/result.h"

namespace engine {

/// One call from a script into the host.
struct ScriptCall {
    /// An array.
    const Json& arguments;
    /// The properties of `this` in a method; what is changed here is changed there.
    Json& self;

    /// Zero, or empty, when the argument is missing or something else.
    double number(std::size_t index) const;
    std::string text(std::size_t index) const;
};

/// A JavaScript (ECMAScript 5) interpreter that sees nothing but the language and what is published into it. Values
/// pass as JSON. Main thread only.
class ScriptEngine {
public:
    using Function = std::function<Json(ScriptCall)>;

    /// Of processor time, for one `execute`.
    static constexpr std::chrono::milliseconds time_limit{100};
    static constexpr std::size_t memory_limit = 16 << 20;

    ScriptEngine();
    ~ScriptEngine();

    // A path such as "Input.key" names a property of a global; objects are made on the way.
    void set_value(std::string_view path, const Json& value);
    /// Called with `new`, it makes an object that inherits from its "prototype".
    void set_function(std::string_view path, Function function);
    /// A function that works on its `self`.
    void set_method(std::string_view path, Function function);

    /// The value of the last statement, unless that is an object. Code that once ran out of time is not started again.
    Result<Json> execute(const std::string& code);
    /// For code that runs every frame: a failure is logged, unless it repeats the last one.
    void run(const std::string& code);

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace engine
