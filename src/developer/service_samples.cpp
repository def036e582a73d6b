#include "developer/service_samples.h"

#include "core/binding/json_fill.h"
#include "core/files/file_io_local.h"
#include "core/settings.h"
#include "core/utils/date_utils.h"
#include "core/utils/oberlake_utils.h"
#include "developer/panel.h"
#include "device/intent.h"
#include "engine/host/host.h"
#include "engine/net/url.h"
#include "engine/reflect/reflect.h"
#include "engine/render/renderer.h"
#include "services/network/aws_utils.h"

namespace pellora {
namespace {

constexpr const char* upload_sample = "test.txt";

}  // namespace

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

void FileDownloadDebug::start() {
    const auto on_complete = [](const DownloadEvent& event) {
        const std::string url = url::without_query(event.file_url);
        if (event.error.empty()) return log::info("Download completed: ", url);
        log::info("Download completed: ", url, " ", event.error);
    };
    const auto on_progress = [](const DownloadEvent& event) { log::info("Downloading: ", event.progress); };
    manager_.init(on_complete, on_progress);

    std::vector<FileDownloadOrder> orders;
    for (const std::string& address : urls) {
        const std::string name = files::Path(url::without_query(address)).filename();
        orders.push_back({address, host::paths().data / name});
    }
    manager_.start(orders);
}

void AWSS3Example::start() {
    AWSUtils::get_instance().init(identity_pool, bucket);
    if (const auto written = file_io_local::get_instance().WriteText(upload_sample, "Hi there"); !written) {
        log::warning("Cannot write ", upload_sample, ": ", written.error());
    }
}

void AWSS3Example::draw_gui() {
    if (!gui::button(from_top_left(0, 0, 200, 100), "Post")) return;
    const std::string path = file_io_local::get_instance().get_local_path(upload_sample);
    AWSUtils::get_instance().upload(path, DateUtils::to_safe_string(DateUtils::utc_now()));
}

}  // namespace pellora
