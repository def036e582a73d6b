#pragma once

#include "core/prelude.h"

namespace pellora {

class PelloraBranding;

/// Shows `Core::subtitle_text` on a shade of the text's size.
class SubtitleBehaviour final : public Component {
public:
    Handle<Text> text;
    Handle<Image> shadow_image;

protected:
    void late_update() override;

private:
    /// The subtitle text last shown, and its markup.
    std::string read_, markup_;
    /// The width that the text was last measured in.
    float measured_width_ = 0;
};

/// Plays each narration that it is handed once, on the audio source of its object.
class NarrationBehaviour final : public Component {
public:
    Handle<PelloraBranding> branding;

    /// Stops, and forgets what it has played.
    void clear();

protected:
    void late_update() override;

private:
    Handle<PelloraBranding> last_branding_;
};

/// Shows the current billboard, unless its text is empty.
class BillboardBehaviour final : public Component {
public:
    Handle<Text> text;
    Handle<RawImage> background;

protected:
    void late_update() override;
};

}  // namespace pellora
