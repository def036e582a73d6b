#pragma once

#include "model/fwd.h"

namespace pellora {

/// Another record's `_id`; none is null in JSON.
using RecordId = std::optional<std::string>;

/// The JSON shape of a record: the same names, but references are ids and colours are "rgba(r,g,b,a)". A key that
/// the JSON lacks gives the record the default that stands here.
class PelloraBaseReader : public Object {
public:
    RecordId _id;
    bool active = true;
    RecordId media, parent_hotspot, relative_input;
    RecordId file, icon, image, audio, music;
    RecordId destination, question_destination, question_destination_optional;
    RecordId subtitle_file, spatial_audio, spatial_fl, spatial_fr, spatial_bl, spatial_br;
    RecordId icon0, icon1, icon2, icon3, audio0, effect_press, on_focus_image;
    std::string label_color, text_color, icon_color, background_color;
    int score = 0;
    RecordId hotspot, file_original, texture_color, texture_normal;
    std::string polygon_color = "rgba(255,255,0,0.5)";
    std::string file_item;
    float file_scale_factor = 1;
    std::string placement = "2d";
    float position_x = 0, position_y = 0, position_z = 0;
    float rotation_x = 0, rotation_y = 0, rotation_z = 0;
    float scale_x = 0, scale_y = 0, scale_z = 0;
    bool ssao = true, cc = false, use_scene_lighting = false, icon_invisible_on_play = false;
    std::string gamification = "none";
    std::string file_item_cubemap;

    /// Copies every reflected field of equal name and type, a derived reader's too, converts the colours above and
    /// looks the references up in `DataManager`. Override it only for further colours and references.
    virtual void fill(PelloraBase& record) const;

    /// White for a text without "rgba("; a channel that is missing or no number is full.
    static Color text_to_color(std::string_view text);
};

class PelloraBase3dReader : public PelloraBaseReader {
public:
    std::string marker_type;
    float offset_x_ratio = 0, offset_y_ratio = 0, offset_z = 500, stereo_distance = 0;
    bool use_show_start = false, use_show_end = false;
    float show_start = 0, show_end = 0;
    std::string effect_show_start = "none", effect_show_end = "none";
    bool hide_trigger = false, use_play_loop = true, use_play_start = false, use_play_end = false;
    float play_start = 0, play_end = 0;
    std::string effect_play_start = "none", effect_play_end = "none";
    bool use_hidden_icon = false;
    float size = 80, on_focus_size_gain = 1, on_focus_image_size = 100;
    std::string label;
    int label_font = 0, label_size = 14;
};

}  // namespace pellora
