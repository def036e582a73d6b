// The two conversions between a record and its JSON shape.

#include "model/records/base_reader.h"

#include <algorithm>
#include <charconv>

#include "core/binding/reflection_utils.h"
#include "engine/reflect/reflect.h"
#include "model/data_manager.h"
#include "model/record_kinds.h"

namespace pellora {

// Translates between a record, which holds handles and colours, and its JSON shape, which holds
// ids and colour texts. `copy_value` moves the fields that agree in name and type; the tables
// below name the rest once for both directions, and a few references are handled singly. Reading
// looks the ids up in `DataManager`, refuses owners that would close a circle and then renews the
// owners' lists. Writing puts ids in place of the handles.
REFLECT(PelloraBaseReader, Object, FIELD(_id), FIELD(active), FIELD(media), FIELD(parent_hotspot),
        FIELD(relative_input), FIELD(file), FIELD(icon), FIELD(image), FIELD(audio), FIELD(music), FIELD(destination),
        FIELD(question_destination), FIELD(question_destination_optional), FIELD(subtitle_file), FIELD(spatial_audio),
        FIELD(spatial_fl), FIELD(spatial_fr), FIELD(spatial_bl), FIELD(spatial_br), FIELD(icon0), FIELD(icon1),
        FIELD(icon2), FIELD(icon3), FIELD(audio0), FIELD(effect_press), FIELD(on_focus_image), FIELD(label_color),
        FIELD(text_color), FIELD(icon_color), FIELD(background_color), FIELD(score), FIELD(hotspot),
        FIELD(file_original), FIELD(texture_color), FIELD(texture_normal), FIELD(polygon_color), FIELD(file_item),
        FIELD(file_scale_factor), FIELD(placement), FIELD(position_x), FIELD(position_y), FIELD(position_z),
        FIELD(rotation_x), FIELD(rotation_y), FIELD(rotation_z), FIELD(scale_x), FIELD(scale_y), FIELD(scale_z),
        FIELD(ssao), FIELD(cc), FIELD(use_scene_lighting), FIELD(icon_invisible_on_play), FIELD(gamification),
        FIELD(file_item_cubemap));
// `size` belongs to every record but is listed only here, so the plain base shape does not carry
// it.
REFLECT(PelloraBase3dReader, PelloraBaseReader, FIELD(marker_type), FIELD(offset_x_ratio), FIELD(offset_y_ratio),
        FIELD(offset_z), FIELD(stereo_distance), FIELD(use_show_start), FIELD(use_show_end), FIELD(show_start),
        FIELD(show_end), FIELD(effect_show_start), FIELD(effect_show_end), FIELD(hide_trigger), FIELD(use_play_loop),
        FIELD(use_play_start), FIELD(use_play_end), FIELD(play_start), FIELD(play_end), FIELD(effect_play_start),
        FIELD(effect_play_end), FIELD(use_hidden_icon), FIELD(size), FIELD(on_focus_size_gain),
        FIELD(on_focus_image_size), FIELD(label), FIELD(label_font), FIELD(label_size));

namespace {

/// A field that is text in the shape and something else in the record.
template <class Held, class Text = RecordId>
struct Pair {
    // Pointers to members let one row serve both `fill` methods, which apply it to whichever
    // objects they are given.
    Held PelloraBase::*in_record;
    Text PelloraBaseReader::*in_reader;
};
// Works only while the field has the same name in the record and in the shape.
#define PAIR(name) \
    { &PelloraBase::name, &PelloraBaseReader::name }
// A new file reference needs a row here besides its two fields: the types differ, so `copy_value`
// does not carry it over.
constexpr Pair<Handle<PelloraFile>> file_pairs[] = {
    PAIR(file),          PAIR(icon),           PAIR(image),         PAIR(audio),         PAIR(music),
    PAIR(subtitle_file), PAIR(spatial_audio),  PAIR(spatial_fl),    PAIR(spatial_fr),    PAIR(spatial_bl),
    PAIR(spatial_br),    PAIR(icon0),          PAIR(icon1),         PAIR(icon2),         PAIR(icon3),
    PAIR(audio0),        PAIR(on_focus_image), PAIR(file_original), PAIR(texture_color), PAIR(texture_normal)};
constexpr Pair<Handle<PelloraMedia>> scene_pairs[] = {PAIR(media), PAIR(destination), PAIR(question_destination),
                                                      PAIR(question_destination_optional)};
constexpr Pair<Color, std::string> color_pairs[] = {PAIR(label_color), PAIR(text_color), PAIR(icon_color),
                                                    PAIR(background_color), PAIR(polygon_color)};
#undef PAIR

constexpr float channel_max = 255;
/// How deep panels may lie within panels, and inputs may depend on inputs.
constexpr int max_nesting = 64;

// A record that the console has not stored has no id yet, so a reference to it is written as none.
RecordId id_of(const auto* record) {
    return record && !record->_id.empty() ? RecordId(record->_id) : std::nullopt;
}

/// `owner`, unless `record` would then be above itself: whatever walks such a chain relies on its ending.
template <class Owner>
Owner* without_cycle(const PelloraBase& record, Owner* owner, Handle<Owner> PelloraBase::*upwards) {
    // If B already lies under A, making B the owner of A walks from B to A, meets the record
    // itself and yields null. The depth also ends a walk through a circle that does not contain
    // the record. A chain of 63 owners passes, one of 64 is refused, and a null owner is returned
    // without a walk.
    int depth = 0;
    for (const Owner* above = owner; above; above = above->*upwards) {
        if (above != &record && ++depth < max_nesting) continue;
        log::warning("The record ", record._id, " cannot depend on ", owner->_id,
                     ", which leads back to it or too far");
        return nullptr;
    }
    return owner;
}

}  // namespace

void PelloraBaseReader::fill(PelloraBase& record) const {
    // Goes first; the lines after it supply what differs in type.
    reflection_utils::copy_value(*this, record);
    for (const auto& [in_record, in_reader] : color_pairs) record.*in_record = text_to_color(this->*in_reader);

    const DataManager& store = DataManager::get_instance();
    for (const auto& [in_record, in_reader] : file_pairs)
        record.*in_record = store.find_file((this->*in_reader).value_or(""));
    for (const auto& [in_record, in_reader] : scene_pairs)
        record.*in_record = store.find_media((this->*in_reader).value_or(""));
    record.effect_press = store.find_effect(effect_press.value_or(""));
    record.hotspot = store.find_hotspot(hotspot.value_or(""));
    // The parent that the record had before does not disturb the check, because the walk stops as
    // soon as it reaches the record.
    record.parent_hotspot =
        without_cycle(record, store.find_hotspot(parent_hotspot.value_or("")), &PelloraBase::parent_hotspot);
    record.relative_input =
        without_cycle(record, store.find_input(relative_input.value_or("")), &PelloraBase::relative_input);

    // Reads `parent_hotspot` and `relative_input`, so both must have their final values by now.
    record.list_under_owners();
    // The list is rebuilt from the single slots, and empty ones stay in it so that index 2 is
    // still `icon2`.
    record.icons = {record.icon0, record.icon1, record.icon2, record.icon3};
    record.audios = {record.audio0};
}

void PelloraBase::fill(PelloraBaseReader& reader) const {
    reflection_utils::copy_value(*this, reader);
    // This form has no room for transparency: a colour with alpha 0.3 is written with 1.
    for (const auto& [in_record, in_reader] : color_pairs) reader.*in_reader = color_to_text(this->*in_record);

    reader._id = id_of(this);
    for (const auto& [in_record, in_reader] : file_pairs) reader.*in_reader = id_of((this->*in_record).get());
    for (const auto& [in_record, in_reader] : scene_pairs) reader.*in_reader = id_of((this->*in_record).get());
    reader.effect_press = id_of(effect_press.get());
    reader.hotspot = id_of(hotspot.get());
    reader.parent_hotspot = id_of(parent_hotspot.get());
    reader.relative_input = id_of(relative_input.get());
}

// The two `listed_` handles remember whose lists hold the record, as the new owner has already
// replaced the old one in the public fields. When the parent changes from A to B, the record
// leaves A's `children` and joins the end of B's.
void PelloraBase::list_under_owners() {
    const auto move = [this](Handle<PelloraBase>& listed, PelloraBase* owner,
                             std::vector<Handle<PelloraBase>> PelloraBase::*list) {
        // Filling a record again with the same owner thus adds no second entry and keeps its place
        // in the list.
        if (listed.get() == owner) return;
        if (listed) std::erase_if(listed.get()->*list, [this](const auto& other) { return other.get() == this; });
        if (owner) (owner->*list).push_back(this);
        listed = owner;
    };
    move(listed_parent_, parent_hotspot.get(), &PelloraBase::children);
    move(listed_input_, relative_input.get(), &PelloraBase::relative_inputs);
}

Color PelloraBaseReader::text_to_color(std::string_view text) {
    // Other notations, such as "#ff7f3f", are not read and give white.
    if (!contains(text, "rgba(")) return Color::white;
    // "rgba(255,127,63,1)" becomes "255,127,63,1" and then four items.
    const auto items = split(replace_all(replace_all(text, "rgba(", ""), ")", ""), ",");
    const auto channel = [&](std::size_t index, float full) {
        // A missing item and an unreadable one are treated alike: a warning, and the channel at
        // its full value.
        const auto number = index < items.size() ? parse_float(items[index]) : std::nullopt;
        if (!number) log::warning("A channel of the colour \"", text, "\" is no number");
        // 127 of 255 gives about 0.498. Nothing is clamped here; `color_to_rgba_text` does that
        // when writing.
        return number.value_or(full) / full;
    };
    return {channel(0, channel_max), channel(1, channel_max), channel(2, channel_max), channel(3, 1)};
}

std::string PelloraBase::color_to_text(Color color) {
    return color_to_rgba_text({color.r, color.g, color.b, 1});
}

std::string PelloraBase::color_to_rgba_text(Color color) {
    constexpr int alpha_digits = 3;
    // Clamped first, then cut to a whole number: 1.2 gives 255, and 0.5 gives 127, not 128.
    const auto level = [](float channel) { return static_cast<int>(clamp01(channel) * channel_max); };
    char alpha[16];
    // Three significant digits turn 0.12345 into "0.123" and 1 into "1". `to_chars` ignores the
    // locale, so the decimal sign is a point; a comma would split the alpha into two items when
    // the text is read.
    const auto end =
        std::to_chars(alpha, std::end(alpha), clamp01(color.a), std::chars_format::general, alpha_digits).ptr;
    return concat("rgba(", level(color.r), ",", level(color.g), ",", level(color.b), ",", std::string_view(alpha, end),
                  ")");
}

}  // namespace pellora
