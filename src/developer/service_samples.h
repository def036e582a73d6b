#pragma once

#include "core/files/file_finder.h"
#include "services/cache/large_file_download_manager.h"

// Components for trying a service by hand. No scene of the player has them: put one on an object of your own.
namespace pellora {

/// Saves a file and shows what it reads back.
class file_io_test final : public Component {
public:
    std::string message;

protected:
    void draw_gui() override;
};

/// Draws a button for each folder and file of `finder`, from `top` down. A folder's leads into it; the path of a
/// pressed file is returned.
std::optional<std::string> draw_finder(file_finder& finder, float top);

/// Browses the folders.
class file_finder_example final : public Component {
public:
    std::optional<file_finder> finder;

protected:
    void start() override { finder.emplace(); }
    void draw_gui() override;
};

/// Shows with small cubes how a picture is laid on the sphere.
class OberlakeUtilsUv2Sphere final : public Component {
public:
    int samples = 50;
    float radius = 30;

protected:
    void start() override;
};

struct json_test_class : Object {
    int int_value = 0;
    float float_value = 0;
    std::string string_value;
    std::vector<int> list_int_value;
    std::shared_ptr<json_test_class> child;
};

/// Reads a record from JSON and shows it written back.
class JsonSerializeTest final : public Component {
public:
    std::shared_ptr<json_test_class> deserialized;
    std::string serialized;

protected:
    void start() override;
    void draw_gui() override;
};

/// Buttons that share a screenshot or a text.
class IntentUsage final : public Component {
public:
    /// Of the first button, from the top left.
    float x = 0, y = 0, width = 300, height = 100;

protected:
    void draw_gui() override;
};

/// Downloads files into the data folder one after the other, and logs how far each has come.
class FileDownloadDebug final : public Component {
public:
    /// The sample videos, set in the scene.
    std::vector<std::string> urls;

protected:
    void start() override;

private:
    LargeFileDownloadManager manager_;
};

/// Uploads a small text file to object storage on its "Post" button.
class AWSS3Example final : public Component {
public:
    /// A test pool and bucket, set in the scene.
    std::string identity_pool, bucket;

protected:
    void start() override;
    void draw_gui() override;
};

}  // namespace pellora
