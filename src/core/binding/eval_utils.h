#pragma once

#include "core/prelude.h"

namespace engine {
struct Field;
}

namespace pellora {

/// The end of a member path: a field with its owner, or what the path's last call returned.
struct EvalCombination {
    /// None for a class-wide field.
    Value instance;
    const Field* field = nullptr;
    Value result;

    Value get() const;
    /// False when the value does not fit the field.
    bool set(const Value& value);
};

/// Member paths such as "Core.get_instance().dual_view": a reflected class, then its fields and calls. A call takes
/// at most one argument, a whole number or a text.
namespace EvalUtils {

std::optional<EvalCombination> eval(std::string_view path);
/// None, and logged, when the path leads nowhere.
Value get(std::string_view path);
bool set(std::string_view path, const Value& value);

}  // namespace EvalUtils
}  // namespace pellora
