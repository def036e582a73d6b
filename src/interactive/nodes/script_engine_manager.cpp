/*
 * Equips script engines with native functions and converts between script values and C++ types. A
 * new engine gets its maths by running a script and its input queries as callbacks, while the days
 * and vectors are bound to an engine that the caller supplies. Vectors keep no native state, since
 * each call converts from and to JSON, but the day iterator's callbacks share the position held in
 * `i`.
 */
#include "interactive/nodes/script_engine_manager.h"

#include <nlohmann/json.hpp>

#include "engine/input/input.h"

namespace pellora {
namespace {

/// All of the language's `Math`, and what it lacks.
constexpr const char* maths_source = R"(
    var Maths = Object.create(Math);
    Maths.clamp = function (x, min, max) { return Math.min(Math.max(x, min), max); };
    Maths.clamp01 = function (x) { return Maths.clamp(x, 0, 1); };
    Maths.lerp = function (from, to, t) { return from + (to - from) * Maths.clamp01(t); };
    Maths.radians = function (degrees) { return degrees * Math.PI / 180; };
    Maths.degrees = function (radians) { return radians * 180 / Math.PI; };
)";

// Expects lower case and gives nothing for an unknown name.
std::optional<Key> key_named(const std::string& name) {
    static const std::map<std::string, Key> keys{{"space", Key::Space}, {"return", Key::Return}, {"shift", Key::Shift},
                                                 {"left", Key::Left},   {"right", Key::Right},   {"up", Key::Up},
                                                 {"down", Key::Down}};
    // The size test is needed because longer words also sort between "a" and "z". The sum relies
    // on consecutive enumerators: "c" is `Key::A` + 2.
    if (name.size() == 1 && name >= "a" && name <= "z") return Key(int(Key::A) + name[0] - 'a');
    if (name.size() == 1 && name >= "0" && name <= "9") return Key(int(Key::Num0) + name[0] - '0');
    const auto found = keys.find(name);
    return found == keys.end() ? std::nullopt : std::optional(found->second);
}

/// A query that takes the name of a key, or the number of a mouse button.
ScriptEngine::Function input_query(bool (*of_key)(Key), bool (*of_button)(MouseButton)) {
    // The two function pointers are captured by value, as the callback outlives this call. A
    // non-empty name settles the query: an unknown key answers false and is not tried as a button.
    return [=](ScriptCall call) -> Json {
        if (const std::string name = call.text(0); !name.empty()) {
            const auto key = key_named(to_lower(name));
            return key && of_key(*key);
        }
        const double button = call.number(0);
        // The range is checked on the double, before the cast, because converting a value that
        // does not fit is undefined. NaN fails the comparison, and 1.7 is cut to button 1.
        return button >= 0 && button < int(MouseButton::Count) && of_button(MouseButton(int(button)));
    };
}

}  // namespace

std::unique_ptr<ScriptEngine> ScriptEngineManager::create() const {
    auto engine = std::make_unique<ScriptEngine>();
    engine->run(maths_source);
    // The input functions are overloaded for keys and buttons; the parameter types of
    // `input_query` select one of each.
    engine->set_function("Input.held", input_query(input::held, input::held));
    engine->set_function("Input.down", input_query(input::down, input::down));
    engine->set_function("Input.up", input_query(input::up, input::up));
    engine->set_function("Input.mouse_position", [](ScriptCall) {
        return Json{{"x", input::mouse_position().x}, {"y", input::mouse_position().y}};
    });
    return engine;
}

jsDayIterator::jsDayIterator(ScriptEngine& engine) {
    engine.set_function("Days.Next", [this](ScriptCall) { return jsNext(); });
    engine.set_function("Days.Prev", [this](ScriptCall) { return jsPrev(); });
    engine.set_function("Days.Set", [this](ScriptCall call) {
        // Taking the remainder as a double first keeps huge numbers within `int`. NaN and infinity
        // become 0, and -9 becomes -2, which `jsSet` turns into Saturday.
        return jsSet(std::isfinite(call.number(0)) ? int(std::fmod(call.number(0), days.size())) : 0);
    });
}

std::string jsDayIterator::jsSet(int n) {
    constexpr int week = days.size();
    // The remainder of a negative number is negative or zero in C++, hence the added week: a step
    // back from 0 gives -1, then 6, Sunday. `week` is an `int` so that the arithmetic stays
    // signed.
    i = (n % week + week) % week;
    return days[i];
}

jsVectorInstance jsVectorInstance::from_script(const Json& object) {
    const auto number = [&](const char* key) {
        // The key is checked first because reading a missing key of a constant JSON object is
        // undefined. A value that is no object contains no keys and gives a zero vector.
        return object.contains(key) && object[key].is_number() ? object[key].get<double>() : 0;
    };
    return {number("x"), number("y"), number("z")};
}

Json jsVectorInstance::to_script() const {
    return {{"x", x}, {"y", y}, {"z", z}};
}

jsVectorConstructor::jsVectorConstructor(ScriptEngine& engine) {
    engine.set_function("Vector", [](ScriptCall call) {
        return Construct(call.number(0), call.number(1), call.number(2)).to_script();
    });
    engine.set_value("Vector.prototype", jsVectorInstance().to_script());
    engine.set_method("Vector.prototype.Reset", [](ScriptCall call) {
        auto vector = jsVectorInstance::from_script(call.self);
        vector.Reset();
        // `vector` is a separate copy, so the reset reaches the script's object only through this
        // assignment.
        call.self = vector.to_script();
        return Json();
    });
}

}  // namespace pellora
