#pragma once

#include "model/bundle/parsed_bundle.h"

namespace pellora {

class DataManager;

/// Makes one parsed bundle the project, in time that grows linearly with it.
class BundleLoader {
public:
    BundleLoader(DataManager& store, ParsedBundle parsed) : store_(store), parsed_(std::move(parsed)) {}

    void load();

private:
    void take_header();
    void take_lists();
    void fill_records();
    /// Replaces values that cannot be shown as they are by sound ones, and says so in the log.
    void hold_odd_values();
    void validate_scenes();
    void collect_renditions();
    void resolve_scene_references();
    void add_home_links();
    /// Gives the records that the editor may send back their JSON as the bundle holds it.
    void keep_stored_records();

    /// Points a reference at the validated scene of its id, or at nothing.
    void resolve(Handle<PelloraMedia>& scene) const;
    void resolve_with_destination(PelloraBase& marker) const;
    PelloraMedia* next_after(const PelloraMedia& scene) const;

    DataManager& store_;
    ParsedBundle parsed_;
};

}  // namespace pellora
