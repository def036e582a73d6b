#include "core/binding/json_fill.h"

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/reflect/type.h"

namespace pellora {
namespace {

using Kind = FieldType::Kind;

constexpr const char* class_key = "class_type";
constexpr int max_depth = 200;

bool takes_part(const FieldType& type) {
    return type.kind == Kind::List ? takes_part(*type.element) : type.kind != Kind::Reference;
}

// Text

/// At most 15 significant digits.
std::string general_format(double number) {
    char digits[32];
    const auto end = std::to_chars(digits, std::end(digits), number, std::chars_format::general, 15).ptr;
    return to_upper(std::string_view(digits, end));
}

void write_escape(char32_t unit, std::string& out) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += "0123456789ABCDEF"[unit >> shift & 15];
}

void write_string(std::string_view text, std::string& out) {
    constexpr std::u32string_view escaped = U"\"\\\n\r\t\f\b";
    constexpr std::string_view letters = "\"\\nrtfb";
    out += '"';
    for (const char32_t character : to_utf32(text)) {
        if (const auto at = escaped.find(character); at != escaped.npos) {
            out += {'\\', letters[at]};
        } else if (character >= 32 && character <= 126) {
            out += static_cast<char>(character);
        } else if (character <= 0xffff) {
            write_escape(character, out);
        } else {
            write_escape(0xd800 + ((character - 0x10000) >> 10), out);
            write_escape(0xdc00 + (character & 0x3ff), out);
        }
    }
    out += '"';
}

/// With 15 significant digits, or as many more as it takes to read back as the same number.
std::string exact_format(double number) {
    constexpr int most_digits = 17;
    const auto reads_back = [number](std::string_view text) {
        double read = 0;
        std::from_chars(text.data(), text.data() + text.size(), read);
        return read == number;
    };
    std::string text = general_format(number);
    for (int digits = 16; digits <= most_digits && !reads_back(text); ++digits) {
        char more[32];
        const auto end = std::to_chars(more, std::end(more), number, std::chars_format::general, digits).ptr;
        text = to_upper(std::string_view(more, end));
    }
    return text;
}

void write_node(const Json& node, std::string& out, bool exact = false) {
    if (node.is_structured()) {
        out += node.is_object() ? '{' : '[';
        for (auto entry = node.begin(); entry != node.end(); ++entry) {
            if (entry != node.begin()) out += ',';
            if (node.is_object()) {
                write_string(entry.key(), out);
                out += ':';
            }
            write_node(*entry, out, exact);
        }
        out += node.is_object() ? '}' : ']';
    } else if (node.is_string()) {
        write_string(node.get_ref<const std::string&>(), out);
    } else if (node.is_number_float() && std::isfinite(node.get<double>())) {
        const std::string text = exact ? exact_format(node.get<double>()) : general_format(node.get<double>());
        out += text.find_first_of(".E") == text.npos ? text + ".0" : text;
    } else {
        out += node.dump();
    }
}

/// Of a string or a number.
std::optional<std::string> scalar_text(const Json& node) {
    if (node.is_string()) return node.get<std::string>();
    if (node.is_number_float()) return general_format(node.get<double>());
    if (node.is_number()) return node.dump();
    return std::nullopt;
}

// Writing

Json to_node(const Value& value) {
    if (const auto* flag = value.as<bool>()) return *flag;
    if (const auto* whole = value.as<int>()) return *whole;
    if (const auto* wide = value.as<std::int64_t>()) return *wide;
    if (const auto number = value.number()) return *number;
    if (const auto* text = value.as<std::string>()) return *text;
    if (const auto* point = value.as<Vec3>()) {
        return {{class_key, "Vector3"}, {"x", point->x}, {"y", point->y}, {"z", point->z}};
    }
    if (const auto* color = value.as<Color>()) {
        return {{class_key, "Color"}, {"r", color->r}, {"g", color->g}, {"b", color->b}, {"a", color->a}};
    }
    if (const auto* list = value.as<Value::List>()) {
        Json array = Json::array();
        for (const Value& element : *list) array.push_back(to_node(element));
        return array;
    }
    return JsonFill::instance_to_json(value.object());
}

// Reading

bool fits_int(double number) {
    return number > std::numeric_limits<int>::min() - 1.0 && number < std::numeric_limits<int>::max() + 1.0;
}

bool is_int(const Json& node) {
    return node.is_number_integer() && fits_int(node.get<double>());
}

/// Zero for anything but a fraction or a 32-bit whole number.
double number_of(const Json& node) {
    return node.is_number_float() || is_int(node) ? node.get<double>() : 0;
}

float float_of(const Json& node) {
    constexpr double largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(number_of(node), -largest, largest));
}

float component_of(const Json& node, const char* key) {
    return node.contains(key) ? float_of(node[key]) : 0;
}

Result<> read_fields(Object& target, const Json& node, std::optional<int> index);

Result<Value> read_instance(const Type* declared, const Json& node, std::optional<int> index = {}) {
    if (!declared) return Error{"an object does not fit here"};
    const Type* type = declared;
    if (node.contains(class_key)) {
        const std::string name = scalar_text(node[class_key]).value_or("");
        type = Type::find(name);
        if (!type || !type->is_a(*declared)) return Error{concat("\"", name, "\" is no ", declared->name())};
    }
    auto instance = type->create();
    if (!instance) return Error{concat("cannot make a ", type->name())};
    if (const auto read = read_fields(*instance, node, index); !read) return Error{read.error()};
    return Value(std::move(instance));
}

Result<Value> read_list(const Type* element_class, const Json& node) {
    if (!node.is_structured()) return Error{"a list was expected"};
    Value::List list;
    int position = 0;
    for (const Json& element : node) {
        if (element.is_object()) {
            auto instance = read_instance(element_class, element, position);
            if (!instance) return instance;
            list.push_back(std::move(*instance));
        } else if (element.is_number_float()) {
            list.emplace_back(float_of(element));
        } else if (is_int(element)) {
            list.emplace_back(element.get<int>());
        }
        ++position;
    }
    return Value(std::move(list));
}

Result<Value> read_value(const FieldType& type, const Json& node) {
    switch (type.kind) {
        case Kind::Bool: return Value(node.is_boolean() ? node.get<bool>() : number_of(node) > 0);
        case Kind::Int:
        case Kind::Enum: return Value(fits_int(number_of(node)) ? static_cast<int>(number_of(node)) : 0);
        case Kind::Long: return Value(node.is_number_integer() ? node.get<std::int64_t>() : std::int64_t{0});
        case Kind::Float:
        case Kind::Double: return Value(float_of(node));
        case Kind::Text: {
            auto text = scalar_text(node);
            return text ? Value(std::move(*text)) : Value();
        }
        case Kind::Vec3: return Value(Vec3(component_of(node, "x"), component_of(node, "y"), component_of(node, "z")));
        case Kind::Color:
            return Value(Color{component_of(node, "r"), component_of(node, "g"), component_of(node, "b"),
                               component_of(node, "a")});
        case Kind::List: return read_list(type.element->declared_class(), node);
        default: return read_instance(type.declared_class(), node);
    }
}

Result<> read_field(Object& target, const Field& field, const Json& node) {
    if (node.is_null() || !takes_part(*field.type)) return {};
    if (field.type->kind == Kind::List) field.set(&target, Value::List());
    const auto value = read_value(*field.type, node);
    if (!value) return Error{concat(field.name, ": ", value.error())};
    if (!field.set(&target, *value)) return Error{concat(field.name, ": an element does not fit the list")};
    return {};
}

Result<> read_fields(Object& target, const Json& node, std::optional<int> index) {
    if (!node.is_object()) return {};
    for (const Field* field : target.type().fields()) {
        Result<> read;
        if (index && field->name == "index") {
            read = read_field(target, *field, *index);
        } else if (const auto entry = node.find(field->name); entry != node.end()) {
            read = read_field(target, *field, *entry);
        }
        if (!read) return read;
    }
    return {};
}

bool is_too_deep(std::string_view text) {
    int depth = 0;
    bool in_string = false;
    for (std::size_t at = 0; at < text.size() && depth <= max_depth; ++at) {
        const char character = text[at];
        if (character == '"') in_string = !in_string;
        if (in_string) {
            at += character == '\\';
        } else {
            depth += (character == '[' || character == '{') - (character == ']' || character == '}');
        }
    }
    return depth > max_depth;
}

}  // namespace

Json JsonFill::instance_to_json(const Object* instance) {
    if (!instance) return nullptr;
    Json node = {{class_key, instance->type().name()}};
    for (const Field* field : instance->type().fields()) {
        if (!takes_part(*field->type)) continue;
        Json value = to_node(field->get(instance));
        const bool may_be_absent = field->type->kind == Kind::List || field->type->kind == Kind::Object;
        if (!may_be_absent || !value.empty()) node[std::string(field->name)] = std::move(value);
    }
    return node;
}

std::string JsonFill::instance_to_json_string(const Object* instance) {
    return to_text(instance_to_json(instance));
}

std::string JsonFill::to_text(const Json& node) {
    std::string text;
    write_node(node, text);
    return text;
}

std::string JsonFill::to_exact_text(const Json& node) {
    std::string text;
    write_node(node, text, true);
    return text;
}

Result<Json> JsonFill::parse(std::string_view text) {
    if (is_too_deep(text)) return Error{"the JSON is nested too deeply"};
    // The parser's own message would quote the text, which may hold a secret.
    Json node = Json::parse(text, nullptr, false);
    if (node.is_discarded()) return Error{"the text is not JSON"};
    return Result<Json>(std::move(node));
}

std::map<std::string, std::string> JsonFill::json_to_post_data(const Json& node) {
    std::map<std::string, std::string> texts;
    if (!node.is_object()) return texts;
    for (const auto& [key, value] : node.items()) {
        if (value.is_boolean()) texts[key] = concat(value.get<bool>());
        if (value.is_structured()) texts[key] = value.is_array() ? "json array" : "json object";
        if (const auto text = scalar_text(value)) texts[key] = *text;
    }
    return texts;
}

Result<> JsonFill::fill(Object& target, std::string_view text) {
    const auto node = parse(text);
    if (!node) return Error{node.error()};
    return read_object(target, *node);
}

Result<> JsonFill::read_object(Object& target, const Json& node) {
    return read_fields(target, node, {});
}

Result<JsonFill::List<Object>> JsonFill::read_objects(const std::type_info& declared, std::string_view text) {
    const auto node = parse(text);
    if (!node) return Error{node.error()};
    const auto elements = read_list(Type::find(declared), *node);
    if (!elements) return Error{elements.error()};

    List<Object> objects;
    for (const Value& element : *elements->as<Value::List>()) {
        if (!element.object()) return Error{"an element does not fit the list"};
        objects.push_back(element.owned_object());
    }
    return objects;
}

std::optional<std::string> JsonFill::resource_text(std::string_view path) {
    auto text = resources::load_text(path);
    if (!text) log::error("File not found: ", path);
    return text;
}

}  // namespace pellora
