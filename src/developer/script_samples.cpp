#include "developer/script_samples.h"

#include <nlohmann/json.hpp>

#include "developer/panel.h"
#include "engine/assets/resources.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace pellora {
namespace {

constexpr float margin = 10, row_height = 30;

/// Applies this frame's typing to the end of `text`.
void type_into(std::string& text) {
    if (input::typed_text().empty()) return;
    std::u32string letters = to_utf32(text);
    for (const char32_t letter : to_utf32(input::typed_text())) {
        if (letter != '\b') {
            letters += letter;
        } else if (!letters.empty()) {
            letters.pop_back();
        }
    }
    text = to_utf8(letters);
}

}  // namespace

void ScriptEngineExampleExecute::awake() {
    engine_ = ScriptEngineManager::get_instance().create();
    days_.emplace(*engine_);
    jsVectorConstructor{*engine_};

    const auto move_to = [this](jsVectorInstance to) { return object().set_position(Vec3(to.x, to.y, to.z)), Json(); };
    engine_->set_function("SetPos", [=](ScriptCall call) {
        return move_to({call.number(0), call.number(1), call.number(2)});
    });
    engine_->set_function("SetPosVec", [=](ScriptCall call) {
        return move_to(jsVectorInstance::from_script(call.arguments.empty() ? Json() : call.arguments[0]));
    });
    engine_->set_function("SetText", [this](ScriptCall call) { return floatingText = call.text(0), Json(); });
    engine_->set_function("GetText", [this](ScriptCall) { return floatingText; });
    for (int axis = 0; axis < 3; ++axis) {
        engine_->set_function(concat("Get", "XYZ"[axis]),
                              [this, axis](ScriptCall) { return object().position()[axis]; });
    }
    engine_->run("function GetPos() { return new Vector(GetX(), GetY(), GetZ()); }");
}

void ScriptEngineExampleExecute::update() {
    engine_->set_value("time", time::now());
    if (running) engine_->run(codeString);
}

void ScriptEngineExampleExecute::draw_gui() {
    if (const Camera* camera = Camera::main()) {
        gui::label(Rect::around(camera->world_to_screen(object().position()), {100, 100}), floatingText);
    }
    if (editorStyle) draw_editor();
}

void ScriptEngineExampleExecute::draw_editor() {
    constexpr float width = 400;
    const Rect panel{margin, margin, width, graphics::target_size().y - 2 * margin};
    type_into(codeString);
    gui::box(panel, "");
    float top = margin;
    for (const std::string& line : split_lines(codeString)) {
        gui::label(from_top_left(2 * margin, top, width - 2 * margin, row_height), line, *editorStyle);
        top += row_height;
    }
    if (gui::button({margin, margin + row_height, width, row_height}, running ? "[x] Running" : "[ ] Running")) {
        running = !running;
    }
    if (gui::button({margin, margin, width, row_height}, "Test Execute")) engine_->run(codeString);
}

void ScriptEngineExampleGUI::draw_gui() {
    constexpr float width = 200;
    const Vec2 screen = graphics::target_size();
    const float left = screen.x - width - margin;
    gui::box({left, margin, width, screen.y - 2 * margin}, "");
    gui::label(from_top_left(left, margin, width, 2 * row_height), "Click to load example JavaScripts");

    auto* executor = object().get<ScriptEngineExampleExecute>();
    float top = margin + row_height;
    for (const std::string& path : scriptTxts) {
        const Rect place = from_top_left(left, top += row_height, width, row_height);
        if (!gui::button(place, split(path, "/").back()) || !executor) continue;
        executor->codeString = resources::load_text(path).value_or("");
        executor->floatingText.clear();
        object().set_position({});
    }
}

void ScriptEngineIntegrationTest::start() {
    engine_ = ScriptEngineManager::get_instance().create();
    engine_->set_function("set_attr", [this](ScriptCall call) {
        return object().rotate(angle_axis(call.number(1), axis::right)), Json();
    });
}

void ScriptEngineIntegrationTest::update() {
    engine_->set_value("time", time::now());
    engine_->run("set_attr('a', time )");
}

}  // namespace pellora
