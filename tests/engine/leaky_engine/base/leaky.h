#pragma once

// An engine file that reaches for the application: the build refuses it.
#include <ft2build.h>
#include <vector>
#include FT_FREETYPE_H

#include "../../core/core.h"
#include "engine/../model/branding_id.h"
#include "engine/base/log.h"
#include "rtl/rtl.h"

#include </opt/pellora/src/core/prelude.h>
