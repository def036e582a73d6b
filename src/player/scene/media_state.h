#pragma once

#include <memory>
#include <string_view>

#include "model/fwd.h"

namespace pellora {

/// Base for the states of a scene. A state stays until it names a `next` one; by itself it does nothing.
class MediaState {
public:
    virtual ~MediaState();

    /// None by default.
    std::shared_ptr<MediaState> next;

    virtual void init();
    /// `next` when it is set, else this state.
    virtual MediaState& execute(PelloraMedia& media);
    virtual void notify(std::string_view message);
};

/// The state of a scene that is waiting for nothing.
class MediaStateIdle final : public MediaState {};

}  // namespace pellora
