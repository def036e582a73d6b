#include "screens/canvas/canvas_keyboard.h"

#include "analytics/logging_manager.h"
#include "engine/input/input.h"
#include "engine/scene/template.h"
#include "engine/ui/graphic.h"
#include "model/branding/branding.h"
#include "screens/events.h"
#include "screens/widgets/ugui_extension.h"

namespace pellora {
namespace {

const std::string key_prefix = "on_input_";
constexpr float key_pitch = 55;
const Vec2 first_key{-300, 50};

std::string without_last_character(const std::string& text) {
    std::u32string characters = to_utf32(text);
    if (!characters.empty()) characters.pop_back();
    return to_utf8(characters);
}

std::string masked(const std::string& text) {
    std::u32string characters = to_utf32(text);
    if (!characters.empty()) std::fill(characters.begin(), characters.end() - 1, U'*');
    return to_utf8(characters);
}

}  // namespace

void canvas_keyboard::on_awake() {
    canvas_base::on_awake();
    raw_full_en = resources::load_text("keyboard/full_en").value_or("");
    raw_full_en_shift = resources::load_text("keyboard/full_en_shift").value_or("");
    raw_full_en_special = resources::load_text("keyboard/full_en_special").value_or("");
}

void canvas_keyboard::on_start() {
    init_ui();
    canvas_base::on_start();
}

void canvas_keyboard::on_update() {
    canvas_base::on_update();
    take_typed_keys();
    update_ui();
}

void canvas_keyboard::init_ui() {
    input_text = canvas_base_enstension::find_from_children<Text>(object(), "input_text");
    placeholder_text = canvas_base_enstension::find_from_children<Text>(object(), "placeholder_text");
    update_visual_text();
    init_inputs(raw_full_en, *full_en);
    init_inputs(raw_full_en_shift, *full_en_shift);
    init_inputs(raw_full_en_special, *full_en_special);
    show_layout(full_en);
}

void canvas_keyboard::init_inputs(const std::string& layout, SceneObject& container) {
    const auto key_template = resources::load<Template>("Prefabs/canvas_element/on_input");
    if (layout.empty() || !key_template) return;
    Vec3 offset(first_key, 0);
    for (const std::string& row : split_lines(layout)) {
        for (const std::string& name : split(row, " ")) {
            SceneObject& key = key_template->instantiate(&object());
            init_key_object(key);
            key.set_local_position(key.local_position() + offset);
            key.name = key_prefix + name;
            on_event(*this, key.name, [this](SceneObject& pressed) { on_input(pressed); });
            uGUIExtension::set_texts(key, name);
            key.set_parent(&container);
            offset.x += key_pitch;
        }
        offset = {first_key.x, offset.y - key_pitch, 0};
    }
}

void canvas_keyboard::on_input(const SceneObject& key) {
    input(replace_all(key.name, key_prefix, ""));
}

void canvas_keyboard::input(const std::string& key) {
    if (key == "go") {
        keyboard_go(std::string(text));
    } else if (key == "sft") {
        show_layout(full_en_shift);
    } else if (key == "SFT" || key == "abc") {
        show_layout(full_en);
    } else if (key == "#+=") {
        show_layout(full_en_special);
    } else if (key == "clr") {
        text.clear();
    } else if (key == "del") {
        text = without_last_character(text);
    } else {
        text += key == "space" ? " " : key;
    }
    update_visual_text();
}

void canvas_keyboard::show_layout(const SceneObject* shown) {
    for (SceneObject* layout : {full_en, full_en_shift, full_en_special}) layout->set_active(layout == shown);
}

void canvas_keyboard::take_typed_keys() {
    if (in_loading || !input_text) return;
    for (const char32_t character : to_utf32(engine::input::typed_text())) {
        if (character == U'\n') return input("go");
        input(character == U'\b' ? "del" : to_utf8({&character, 1}));
    }
}

void canvas_keyboard::update_visual_text() {
    if (input_text) input_text->text = enable_password_protection ? masked(text) : text;
}

void canvas_keyboard::update_ui() {
    if (placeholder_text) placeholder_text->set_enabled(text.empty());
}

void canvas_auth::on_start() {
    canvas_keyboard::on_start();
    if (placeholder_text) placeholder_text->text = PelloraBranding::get_text(branding_id::keyboard_placeholder, true);
}

void canvas_auth::keyboard_go(const std::string& typed) {
    LoggingManager::get_instance().enduser_id = typed;
    PelloraBranding::on_next_branding();
}

}  // namespace pellora
