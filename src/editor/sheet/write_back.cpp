/*
 * Changes records in memory and sends them to the console, undoing or reporting what it does not
 * store. An edit sets the field, syncs and redraws at once, while a removal only marks the record
 * inactive. A conversion syncs a copy of the new class first, and removes the original once that
 * copy has an id.
 */
#include "editor/sheet/write_back.h"

#include "core/binding/instance_holder.h"
#include "core/binding/reflection_utils.h"
#include "editor/notice.h"
#include "editor/sheet/property_manager.h"
#include "model/branding/branding.h"
#include "model/data_manager.h"
#include "model/files/file.h"
#include "model/records/action.h"
#include "model/records/mesh.h"
#include "player/markers/hotspot.h"
#include "player/markers/link.h"
#include "player/scene/media.h"

namespace pellora::write_back {
namespace {

// Copies the file's details into fields named after the property, so "music" fills
// music_contents_path, music_name and so on.
void mirror_file(PelloraBase& record, const std::string& property, const PelloraFile& file) {
    record.set_value(property + "_contents_path", file.contents_path);
    record.set_value(property + "_thumbnail_path", file.thumbnail_path);
    record.set_value(property + "_name", file.name);
    record.set_value(property + "_safe_name", file.safe_name);

    // These paths describe the record's main file; choosing its music must not replace them.
    const bool has_own_paths = dynamic_cast<PelloraMedia*>(&record) || dynamic_cast<PelloraBranding*>(&record);
    if (!has_own_paths || property != "file") return;
    record.set_value("contents_path", file.contents_path);
    record.set_value("thumbnail_path", file.thumbnail_path);
    record.set_value("text", file.name);
}

template <class Marker>
void convert(PelloraBase& original, Records<Marker> DataManager::*list, const char* type) {
    const auto copy = std::make_shared<Marker>();
    // Saved before copy_value overwrites it, so that the copy keeps the default icon of its new
    // class.
    const int own_default_icon = copy->icon_default_branding_level_id;
    reflection_utils::copy_value(original, *copy);
    copy->icon_default_branding_level_id = own_default_icon;
    // The copy must not pass for the original. The empty id also lets the callback see whether the
    // console gave it one.
    copy->_id = copy->hash = "";
    copy->type = type;
    if constexpr (std::same_as<Marker, PelloraLink>) copy->marker_type.clear();

    copy->sync(
        while_alive(&original,
                    [copy, list, &original](PelloraBase&) {
                        // Still without an id, the copy does not count as stored, and the original
                        // stays.
                        if (copy->_id.empty()) return;
                        (DataManager::get_instance().*list).push_back(copy);
                        copy->set_should_create();
                        // Last of all, so that a conversion that fails on the way never costs the
                        // author the marker.
                        set_remove(original);
                    }),
        [] { PropertyManager::get_instance().tell("The marker was not converted: the console did not store it."); });
}

}  // namespace

void set_value_and_sync(const InstanceHolder& binding, const Value& value) {
    auto* record = binding.instance.as<PelloraBase>();
    if (!record) return;
    const std::string& property = binding.property_name;
    const std::string kind = reflection_utils::get_field_type(*record, property);
    // An integer field takes a slider's 3.7 as 3, since the cast cuts off the fraction.
    const Value fitted = kind == "Int32" && value.number() ? Value(static_cast<int>(*value.number())) : value;
    // A refused value ends the edit before anything is sent. With no field type the setting is
    // skipped, yet a file's details are still mirrored and the record synced.
    if (!kind.empty() && !reflection_utils::set_value(*record, property, fitted)) return;

    if (const auto* file = value.as<PelloraFile>()) mirror_file(*record, property, *file);
    // The record then shows again what the console holds, wherever the author has gone meanwhile.
    record->sync({}, [record] {
        redraw(*record);
        canvas_editor_notice::tell("The change could not be stored on the console.");
    });
    redraw(*record);
}

void redraw(PelloraBase& record) {
    record.update_view();
    auto* marker = dynamic_cast<PelloraBase3d*>(&record);
    // Only an active marker of the scene on show is rebuilt; for others update_view is enough.
    if (!marker || !marker->active || marker->media != PelloraMedia::active_media) return;
    marker->destroy();
    marker->set_should_create();
}

PelloraFile& add_to_project(PelloraFile& file) {
    DataManager& data = DataManager::get_instance();
    // One record per id: a file already in the project is returned in place of the one passed in.
    if (PelloraFile* known = data.find_file(file._id)) return *known;
    return *data.files.emplace_back(share(&file));
}

void set_remove(PelloraBase& record) {
    record.active = false;
    // Where the console keeps the record, it comes back into view.
    record.sync({}, [&record] {
        // Must precede redraw, which does not rebuild an inactive marker.
        record.active = true;
        redraw(record);
        canvas_editor_notice::tell("The marker could not be removed on the console.");
    });
    record.update_view();
}

// A class name that matches none of these does nothing.
void set_convert(PelloraBase& record, const std::string& to_class_name) {
    if (to_class_name == "PelloraLink") convert(record, &DataManager::links, "link");
    if (to_class_name == "PelloraHotspot") convert(record, &DataManager::hotspots, "hotspot");
    if (to_class_name == "PelloraAction") convert(record, &DataManager::actions, "action");
    if (to_class_name == "PelloraMesh") convert(record, &DataManager::meshes, "mesh");
}

}  // namespace pellora::write_back
