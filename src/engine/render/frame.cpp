/*
 * Collects a frame's commands, compares them with the last finished frame's, and runs them on the
 * GPU only when something differs. `set_target`, `clear` and `draw` append to `recording_`;
 * `finish` swaps it with `finished_` and starts the next recording. The comparison covers values
 * and pointers, so the code takes care to hand out the same textures and uniform maps again when
 * nothing has changed.
 */
#include "engine/render/frame.h"

#include <algorithm>

#include "engine/base/singleton.h"
#include "engine/host/host.h"
#include "engine/render/gpu.h"
#include "engine/render/storage.h"

namespace engine {
namespace {

/// Whether any texture that the commands sample has changed; afterwards none has.
bool take_texture_changes(const std::vector<Command>& commands) {
    bool changed = false;
    const auto take = [&changed](const std::shared_ptr<Texture>& texture) {
        if (texture && std::exchange(texture->storage().changed, false)) changed = true;
    };
    // Goes through all commands without stopping at the first change, since a flag left set would
    // cause another redraw next frame.
    for (const Command& command : commands) {
        const auto* draw = std::get_if<DrawCommand>(&command);
        if (!draw) continue;
        take(draw->material.main_texture);
        for (const auto& [name, uniform] : draw->material.uniforms) {
            if (const auto* texture = std::get_if<std::shared_ptr<Texture>>(&uniform)) take(*texture);
        }
    }
    return changed;
}

bool draws_into_a_lasting_texture(const std::vector<Command>& commands) {
    return std::ranges::any_of(commands, [](const Command& command) {
        const auto* target = std::get_if<TargetCommand>(&command);
        return target && target->texture && !target->texture->storage().transient;
    });
}

}  // namespace

bool DrawCommand::operator==(const DrawCommand& other) const {
    // Maps are compared by content only when the pointers differ, so both must be set by then, as
    // `Frame::draw` sees to.
    return model == other.model && viewpoint == other.viewpoint && mesh == other.mesh && submesh == other.submesh &&
           variant == other.variant && clip == other.clip && material == other.material && vertices == other.vertices &&
           (globals == other.globals || *globals == *other.globals);
}

Frame& Frame::get() {
    return singleton<Frame>();
}

Frame::Frame() : gpu_(std::make_unique<Gpu>()) {
    start();
}

Frame::~Frame() = default;

void Frame::start() {
    // Keeps as many targets as the ended frame borrowed, for reuse: with three held and one
    // borrowed, two are let go.
    borrowed_.resize(std::exchange(borrowed_count_, 0));
    recording_.clear();
    set_target(nullptr);
    clear(Color::black, true);
}

void Frame::set_target(std::shared_ptr<Texture> texture, std::optional<Rect> viewport) {
    const Rect whole = Rect::between({}, texture ? texture->size() : screen::size());
    target_ = {std::move(texture), viewport.value_or(whole)};
    recording_.emplace_back(target_);
}

void Frame::clear(std::optional<Color> color, bool depth) {
    if (color || depth) recording_.emplace_back(ClearCommand{color, depth});
}

void Frame::draw(DrawCommand command) {
    command.globals = globals_;
    recording_.emplace_back(std::move(command));
}

void Frame::set_global(const std::string& name, Uniform value) {
    // An equal value keeps the map, and a new one goes into a copy, because commands already
    // recorded point to the old map and must keep its values.
    if (const auto known = globals_->find(name); known != globals_->end() && known->second == value) return;
    auto changed = std::make_shared<Uniforms>(*globals_);
    changed->insert_or_assign(name, std::move(value));
    globals_ = std::move(changed);
}

// The nth request in a frame gets the nth slot, so frames that borrow the same sizes in the same
// order record equal commands. A different size replaces that slot's texture.
std::shared_ptr<Texture> Frame::borrow_target(Size size) {
    if (borrowed_count_ == borrowed_.size()) borrowed_.emplace_back();
    std::shared_ptr<Texture>& target = borrowed_[borrowed_count_++];
    if (!target || target->size() != size) {
        target = Texture::render_target(size);
        target->storage().transient = true;
    }
    return target;
}

bool Frame::finish(bool lazily) {
    // Done on its own line, so that `||` below cannot skip it and leave the textures' flags set.
    const bool textures_changed = take_texture_changes(recording_);
    const bool changed = std::exchange(invalid_, false) || textures_changed || recording_ != finished_;
    const bool drawn = changed && (!lazily || draws_into_a_lasting_texture(recording_));
    if (changed) {
        // Happens even when a lazy frame is not drawn, so that `capture` can run it later.
        std::swap(recording_, finished_);
        captured_.reset();
        ++frames_drawn_;
    }
    if (drawn) gpu_->run(finished_);
    start();
    return drawn;
}

void Frame::set_samples(int samples) {
    if (gpu_->set_samples(samples)) invalidate();
}

Bitmap Frame::capture() {
    if (!captured_) {
        // What was shown is gone from the back buffer, so it is drawn once more.
        gpu_->run(finished_);
        captured_ = gpu_->read(nullptr);
    }
    return *captured_;
}

Bitmap Frame::read_back(Texture& texture) {
    if (texture.storage().kind == Texture::Storage::Kind::Target) {
        // Draws recorded in the current frame have not run yet, so they run now to bring the
        // texture up to date.
        if (draws_into_a_lasting_texture(recording_)) gpu_->run(recording_);
        return gpu_->read(&texture);
    }
    const auto copy = Texture::render_target(texture.size());
    DrawCommand draw{*Material::create(), trs({}, {}, Vec3(2)), {}, Mesh::quad()};
    // Points at `texture` without owning it, so releasing the command never deletes the caller's
    // texture.
    draw.material.main_texture = std::shared_ptr<Texture>(copy, &texture);
    draw.material.depth_test = false;
    // This draw bypasses `Frame::draw`, and `Gpu` dereferences the globals.
    draw.globals = globals_;
    gpu_->run({TargetCommand{copy, Rect::between({}, copy->size())}, draw});
    return gpu_->read(copy.get());
}

}  // namespace engine
