#include "player/timed/timed_behaviours.h"

#include "core/core.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/graphic.h"
#include "model/branding/branding.h"
#include "model/files/file.h"
#include "player/timed/subtitle.h"
#include "player/timed/timed_managers.h"
#include "services/loaders/url_loaders.h"

namespace pellora {

void SubtitleBehaviour::late_update() {
    if (!text) return;
    Core& core = Core::get_instance();
    // A cue's markup is read once, when the cue changes.
    if (core.subtitle_text != read_) {
        read_ = core.subtitle_text;
        // Without the line feed that ends the text of an SRT block.
        markup_ = trim(subtitle_markup(read_));
    }
    // The editor may narrow it while a cue is shown.
    const float width = text->rect().size().x;
    if (markup_ != text->text || markup_.empty() || width != measured_width_) {
        text->text = markup_;
        measured_width_ = width;
        const Vec2 size = text->text.empty() ? Vec2() : text->measure(width);
        core.subtitle_preferred_width = size.x;
        core.subtitle_preferred_height = size.y;
        if (shadow_image) shadow_image->rect().set_size(size.x > 0 ? size + Vec2(10, -4) : Vec2());
    }
}

void NarrationBehaviour::clear() {
    last_branding_ = nullptr;
    if (auto* source = object().get<AudioSource>()) source->set_clip(nullptr);
    // A narration that is still on its way must not start after its time.
    for (auto* loader : object().get_all<AudioClipLoadFromUrl>()) loader->remove();
}

void NarrationBehaviour::late_update() {
    auto* source = object().get<AudioSource>();
    if (!source || (branding && branding == last_branding_)) return;
    clear();
    last_branding_ = branding;
    source->loop = false;
    if (branding && branding->file) branding->file->assign_audio(*source);
}

void BillboardBehaviour::late_update() {
    const PelloraBranding* billboard = BillboardManager::get_instance().active_branding;
    const bool shown = billboard && !billboard->text.empty();
    text->set_enabled(shown);
    background->set_enabled(shown);
    if (!shown) return;
    text->text = billboard->text;
    text->color = billboard->text_color;
    text->font_size = static_cast<float>(billboard->text_size);
    background->color = billboard->background_color;
}

}  // namespace pellora
