/*
 * Runs scripts in an embedded engine and checks what passes between them and the host, and how
 * they fail. Values and functions are set under dotted names, and globals last from one execute to
 * the next. A result holds either a value or an error text, and after an error the same engine
 * must still compute 6 * 7.
 */
#include "engine/script/script_engine.h"

#include <nlohmann/json.hpp>

#include "support/test_engine.h"

namespace pellora {
namespace {

using testing::HasSubstr;

TEST(Scripts, CallTheHostAndKeepTheirGlobals) {
    ScriptEngine engine;
    engine.set_value("world.size", 4);
    engine.set_function("world.greet", [](ScriptCall call) { return concat(call.text(0), call.number(1)); });
    ASSERT_TRUE(engine.execute("var n = world.size + 1"));
    EXPECT_EQ(*engine.execute("world.greet('room ', n)"), "room 5");
    // An object read as text gives nothing and a word read as a number gives 0, hence "0".
    EXPECT_EQ(*engine.execute("world.greet({}, 'no number')"), "0");
    EXPECT_EQ(*engine.execute("[typeof Duktape, typeof require, typeof print].join()"),
              "undefined,undefined,undefined");
}

TEST(Scripts, FailWithAReasonAndLeaveTheEngineUsable) {
    // The time limit must also end loops that catch errors, long work inside a built-in such as a
    // regular expression or indexOf, and a toString that runs while the error is put into words.
    const std::pair<const char*, const char*> cases[] = {
        {"1 +", "SyntaxError"},
        {"missing()", "ReferenceError"},
        {"(function again() { again(); again(); })()", "RangeError"},
        {"new ArrayBuffer(64 << 20)", "alloc failed"},
        {"while (true) {}", "out of time"},
        {"for (;;) try { for (;;) {} } catch (e) {}", "out of time"},
        {"/(a+)+$/.test(Array(60).join('a') + 'b')", "out of time"},
        {"Array(2e9).indexOf(1)", "out of time"},
        {"throw {toString: function () { for (;;) {} }}", "out of time"},
    };
    for (const auto& [code, reason] : cases) {
        ScriptEngine engine;
        const auto result = engine.execute(code);
        ASSERT_FALSE(result) << code;
        EXPECT_THAT(result.error(), HasSubstr(reason)) << code;
        EXPECT_EQ(*engine.execute("6 * 7"), 42) << code;
    }
}

}  // namespace
}  // namespace pellora
