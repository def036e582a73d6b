#pragma once

#include "core/prelude.h"

namespace pellora {
class FocusData;
class HotspotTextBehaviour;
class PelloraHotspot;
}  // namespace pellora

namespace pellora::content {

/// Sits on a hotspot panel and frames whatever its views show: a card behind picture and text, with the close button
/// at its corner. The views decide the picture's size; the text takes the room that it needs below.
class HotspotCard final : public Component {
public:
    /// All that is seen; moved and scaled to fit the card into the view.
    Handle<SceneObject> sheet;
    Handle<Canvas> canvas;
    Handle<Image> card;
    /// Draws the plane of the video view on the canvas, where no marker can come before it.
    Handle<RawImage> video;
    Handle<HotspotTextBehaviour> text_view;
    /// Stand in for a picture that is on its way, and for a sound.
    Handle<SceneObject> spinner, sound_icon;
    std::vector<Handle<SceneObject>> close_buttons;

protected:
    void start() override;
    void update() override;
    void late_update() override;
    void live_changed(bool live) override;

private:
    /// Null while the panel shows none.
    PelloraHotspot* shown_hotspot() const;
    /// Returns the size of the picture or video in canvas units; zero while there is none.
    Vec2 show_media();
    /// Returns the text's size.
    Vec2 place_text(Vec2 media, bool wrap);
    /// The line width, from `width` up, at which the wrapped text needs no more than `free_height`, as far as that
    /// can be; the last answer is kept, as the card asks every frame.
    float widened(const Text& label, float width, float free_height);
    void place_close_buttons(PelloraHotspot& hotspot, Vec2 corner);
    void fit_into_view(const PelloraHotspot& hotspot, Rect area);
    /// In a window a stick panel lies flat, moved into view as it opens; from there it goes along with its place.
    void pop_up(const SceneObject& eye, Rect area, float fit, Vec2 room);
    void raise_over_scene();

    /// Catches the presses that hit the card, so that they reach no marker behind it.
    std::shared_ptr<FocusData> shield_;
    /// How far `pop_up` has moved the card, and the card it did that for.
    Vec2 nudge_;
    Rect nudged_for_;
    struct Widening {
        std::string text;
        float font_size = 0, width = 0, free_height = 0;
        bool operator==(const Widening&) const = default;
    };
    Widening widening_;
    float widened_width_ = 0;
};

}  // namespace pellora::content
