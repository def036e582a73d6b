#pragma once

#include "core/prelude.h"

namespace pellora {

class pellora_base;

/// Dresses the scene of a screen that start-up only passes through. It stays black, so that nothing flashes by, and
/// shows a spinner when start-up drags on. Files that the platform hands over wait for a later screen.
void stage_startup(pellora_base& screen);

}  // namespace pellora
