#pragma once

#include "screens/canvas/canvas_base.h"

namespace pellora {

/// A band along the top of the screen that tells the author of a problem with something they did before, over
/// whatever they have opened since. It goes after a few seconds, or with its scene. Main thread only.
class canvas_editor_notice final : public canvas_base {
public:
    /// How long a band of the editor's tells its problem.
    static constexpr int shown_milliseconds = 8000;

    /// The band, which holds the text.
    Handle<SceneObject> notice;

    /// Where the author is: on the property sheet when it is open, else on the timeline, else on a band of its own.
    static void tell(const std::string& problem);

    void on_start() override;
    void on_update() override;

private:
    int shown_at_ = 0;
};

}  // namespace pellora
