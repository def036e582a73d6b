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
    static constexpr int sorting_order = 2;

    /// All that is seen; moved and scaled to fit the card into the view.
    Handle<SceneObject> sheet;
    Handle<Canvas> canvas;
    Handle<Image> card;
    Handle<HotspotTextBehaviour> text_view;
    /// Stand in for a picture that is on its way, and for a sound.
    Handle<SceneObject> spinner, sound_icon;
    std::vector<Handle<SceneObject>> close_buttons;

protected:
    void start() override;
    void update() override;
    void late_update() override;

private:
    /// Null while the panel shows none.
    PelloraHotspot* shown_hotspot() const;
    /// In canvas units; zero while there is no picture or video.
    Vec2 media_size() const;
    /// Returns the text's size.
    Vec2 place_text(Vec2 media, bool wrap);
    void place_close_buttons(PelloraHotspot& hotspot, Vec2 corner);
    void fit_into_view(const PelloraHotspot& hotspot, Rect area);
    void raise_over_scene();

    /// Catches the presses that hit the card, so that they reach no marker behind it.
    std::shared_ptr<FocusData> shield_;
};

}  // namespace pellora::content
