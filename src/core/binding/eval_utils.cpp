#include "core/binding/eval_utils.h"

#include "engine/reflect/type.h"

namespace pellora {
namespace {

std::optional<EvalCombination> call_step(const Type& type, const Value& owner, const std::string& step) {
    const auto pieces = split(step, "(");
    log::debug(pieces[0]);
    const Method* method = type.method(pieces[0]);
    if (!method) {
        log::error("undefined method");
        return std::nullopt;
    }
    if (!method->class_wide && !owner.object()) return std::nullopt;

    std::vector<Value> arguments;
    if (const std::string text = replace_all(pieces[1], ")", ""); !text.empty()) {
        const auto number = parse_int(text);
        arguments.push_back(number ? Value(*number) : Value(text));
    }
    auto result = method->invoke(owner.object(), arguments);
    if (!result || result->is_none()) return std::nullopt;
    return EvalCombination{owner, nullptr, std::move(*result)};
}

std::optional<EvalCombination> field_step(const Type& type, const Value& owner, const std::string& step) {
    const Field* field = type.field(step);
    if (!field) log::error("undefined member:", owner.to_text(), " ", type.name(), " ", step);
    if (!field || (!field->class_wide && !owner.object())) return std::nullopt;
    return EvalCombination{owner, field};
}

}  // namespace

Value EvalCombination::get() const {
    if (!field) return result;
    return field->class_wide || instance.object() ? field->get(instance.object()) : Value();
}

bool EvalCombination::set(const Value& value) {
    if (field) return (field->class_wide || instance.object()) && field->set(instance.object(), value);
    result = value;
    return true;
}

std::optional<EvalCombination> EvalUtils::eval(std::string_view path) {
    const auto steps = split(path, ".");
    const Type* type = Type::find(steps.front());
    std::optional<EvalCombination> reached;
    for (const std::string& step : std::span(steps).subspan(1)) {
        const Value owner = reached ? reached->get() : Value();
        if (reached) type = owner.object() ? &owner.object()->type() : nullptr;
        if (!type) return std::nullopt;

        const bool is_call = contains(step, "(") && contains(step, ")");
        reached = is_call ? call_step(*type, owner, step) : field_step(*type, owner, step);
        if (!reached) break;
    }
    return reached;
}

Value EvalUtils::get(std::string_view path) {
    // The value is kept out of the log: a path may well lead to a password.
    if (const auto member = eval(path)) return member->get();
    log::warning("EvalUtils: get failed");
    return {};
}

bool EvalUtils::set(std::string_view path, const Value& value) {
    if (auto member = eval(path); member && member->set(value)) return true;
    log::warning("EvalUtils: set failed");
    return false;
}

}  // namespace pellora
