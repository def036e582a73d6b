#include "developer/service_samples.h"

#include "core/binding/json_fill.h"
#include "core/files/file_io_local.h"
#include "core/settings.h"
#include "core/utils/oberlake_utils.h"
#include "developer/panel.h"
#include "device/intent.h"
#include "engine/host/host.h"
#include "engine/reflect/reflect.h"
#include "engine/render/renderer.h"

namespace pellora {

REFLECT(json_test_class, Object, FIELD(int_value), FIELD(float_value), FIELD(string_value), FIELD(list_int_value),
        FIELD(child));

void file_io_test::draw_gui() {
    if (gui::button(from_top_left(0, 0, 200, 100), "Save")) {
        const auto& storage = file_io_local::get_instance();
        const Result<> written = storage.WriteText("tmp.txt", "hi:)");
        const Result<std::string> read = written ? storage.ReadText("tmp.txt") : Error{written.error()};
        message = read ? *read : read.error();
    }
    gui::box(from_top_left(0, 100, 200, 100), message);
}

std::optional<std::string> draw_finder(file_finder& finder, float top) {
    constexpr float width = 400, height = 50;
    const auto pressed_among = [&](const std::vector<std::string>& paths) {
        std::optional<std::string> pressed;
        for (const std::string& path : paths) {
            const std::string name = std::filesystem::path(path).filename();
            if (gui::button(from_top_left(0, top, width, height), name)) pressed = path;
            top += height;
        }
        return pressed;
    };
    const auto folder = pressed_among(finder.directories), file = pressed_among(finder.files);
    if (folder) finder.find(*folder, false);
    return file;
}

void file_finder_example::draw_gui() {
    if (finder) draw_finder(*finder, 0);
}

void OberlakeUtilsUv2Sphere::start() {
    const auto material = Material::create();
    for (int row = 0; row < samples; ++row) {
        for (int column = 0; column < samples; ++column) {
            SceneObject& cube = object().add_child("Cube");
            cube.add<Renderer>(Mesh::cube(), material);
            cube.set_position(OberlakeUtils::uv_to_spherical(radius, float(column) / samples, float(row) / samples));
        }
    }
}

void JsonSerializeTest::start() {
    deserialized = JsonFill::create_from_resource<json_test_class>("json/json_test_class_1");
    serialized = JsonFill::instance_to_json_string(deserialized.get());
}

void JsonSerializeTest::draw_gui() {
    gui::label(from_top_left(0, 0, graphics::target_size().x, 100), serialized);
}

void IntentUsage::draw_gui() {
    const auto button = [&](int row, std::string_view text) {
        return gui::button(from_top_left(x, y + row * height, width, height), text);
    };
    if (button(0, "SendImage")) {
        const files::Path path = host::paths().data / "capture.png";
        if (files::write(path, screen::capture().encode_png())) Intent::SendImage("Hi", path);
    }
    if (button(1, "Twitter")) {
        Intent::ShareTextTwitter("Pellora", "market://details?id=" + Settings::get_instance().packaged_app_id, "");
    }
    if (button(2, "Facebook")) Intent::ShareTextFacebook("Hi");
}

}  // namespace pellora
