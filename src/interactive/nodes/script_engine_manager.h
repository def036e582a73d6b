#pragma once

#include <array>

#include "core/prelude.h"
#include "engine/script/script_engine.h"

namespace pellora {

class ScriptEngineManager {
public:
    static ScriptEngineManager& get_instance() { return singleton<ScriptEngineManager>(); }

    /// A new engine with the globals "Maths" and "Input"; see docs/models.md.
    std::unique_ptr<ScriptEngine> create() const;
};

/// Walks through the week. Scripts see it as "Days", with Next(), Prev() and Set(n).
class jsDayIterator {
public:
    static constexpr std::array days{"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

    /// It must outlive the engine's scripts.
    explicit jsDayIterator(ScriptEngine& engine);
    jsDayIterator(const jsDayIterator&) = delete;

    std::string jsNext() { return jsSet(i + 1); }
    std::string jsPrev() { return jsSet(i - 1); }
    std::string jsSet(int n);

    int i = 0;
};

/// What `new Vector(x, y, z)` gives a script.
struct jsVectorInstance {
    /// What is not a number counts as zero.
    static jsVectorInstance from_script(const Json& object);
    Json to_script() const;
    void Reset() { *this = {}; }

    double x = 0, y = 0, z = 0;
};

class jsVectorConstructor {
public:
    /// Publishes "Vector".
    explicit jsVectorConstructor(ScriptEngine& engine);

    static jsVectorInstance Construct(double x, double y, double z) { return {x, y, z}; }
};

}  // namespace pellora
