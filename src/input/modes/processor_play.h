#pragma once

#include "input/modes/processor_base.h"

namespace pellora {

/// The viewer's input mode: pressing, teleporting, and turning or changing the video's speed with a thumbstick.
class ProcessorPlay final : public ProcessorBase {
public:
    /// The object that teleports and turns.
    static constexpr const char* avatar_name = "LocalAvatarWithGrab";

    std::string mode() const override { return "play"; }
    void init(FocusDataManager& manager) override;
    void on_event(std::string_view name, const Value& data) override;

protected:
    void fire(FocusDataManager& manager) override;
    void on_press_none(FocusDataManager& manager, std::string_view variant) override;

private:
    enum class Side { Left, Right };
    void on_swipe(Side side);
};

}  // namespace pellora
