#pragma once

#include "editor/paged_list.h"
#include "model/fwd.h"

// The panels of the property sheet that offer a list, twelve items to a page.
namespace pellora {

class PelloraBrandingLevel;

class Picker : public PagedList {
public:
    void on_start() override;

protected:
    /// Its items are named `event`, and raise it when they are pressed.
    Picker(const char* item_template, std::string event, float first_item_y = 180);

    /// Fills the list and builds its first page, now or later.
    virtual void init_data() = 0;
    virtual void on_choice(Object& record) = 0;

    void bind_item(SceneObject& item, Value record, const std::string& label) const;

private:
    std::string event_;
};

/// The project's files, as the console lists them.
class canvas_file_manager final : public Picker {
public:
    canvas_file_manager();

    /// Says so when the list cannot be had; empty otherwise.
    Handle<Text> status_text;

private:
    void init_data() override;
    /// False when the reply is no list of files.
    bool take_files(const std::string& reply);
    int item_count() const override { return static_cast<int>(instances_.size()); }
    void init_grid_item(int index, SceneObject& item) override;
    void on_choice(Object& record) override;

    /// All files of the reply, and those of them that are active and no rendition of another.
    Records<PelloraFile> raw_instances_, instances_;
};

/// The scenes of the loaded project.
class canvas_media_manager final : public Picker {
public:
    canvas_media_manager();

private:
    void init_data() override { init_grids(0); }
    int item_count() const override;
    void init_grid_item(int index, SceneObject& item) override;
    void on_choice(Object& record) override;
};

/// A list of labelled values, one of which is highlighted.
class OptionPicker : public Picker {
public:
    struct OptionItem : Object {
        /// What is shown, and what is written.
        std::string key, value;
    };

protected:
    explicit OptionPicker(float first_item_y);

    /// From "value|label,value|label,...". A piece without a label stands for both.
    void set_options(const std::string& list);
    virtual const std::string& current_value() const = 0;
    virtual void on_option(const std::string& value) = 0;

private:
    int item_count() const override { return static_cast<int>(instances_.size()); }
    void init_grid_item(int index, SceneObject& item) override;
    void on_choice(Object& record) override;

    std::vector<std::shared_ptr<OptionItem>> instances_;
};

/// The choices that a branding level declares.
class canvas_option_manager final : public OptionPicker {
public:
    canvas_option_manager() : OptionPicker(180) {}

    Handle<PelloraBrandingLevel> branding_level;
    std::string value;

private:
    void init_data() override;
    const std::string& current_value() const override { return value; }
    void on_option(const std::string& chosen) override;
};

/// The classes that a marker can become. Only a real change can be confirmed.
class canvas_convert_manager final : public OptionPicker {
public:
    canvas_convert_manager() : OptionPicker(130) {}

    std::string from_class_name, to_class_name;
    Handle<Text> confirm_text;
    Handle<SceneObject> confirm_button;

private:
    void init_data() override;
    const std::string& current_value() const override { return to_class_name; }
    void on_option(const std::string& chosen) override;
};

}  // namespace pellora
