#pragma once

// What all of the application is written in terms of. Every header of it starts from here.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/base/result.h"
#include "engine/base/singleton.h"
#include "engine/base/strings.h"
#include "engine/scene/scene_object.h"

namespace engine {
class AudioClip;
class AudioSource;
class Bitmap;
class Button;
class Canvas;
class Collider;
class Dropdown;
class Font;
class Graphic;
class Image;
class InputField;
class Mesh;
class RawImage;
class Renderer;
class Slider;
class Template;
class Text;
class Texture;
class Toggle;
struct Material;
}  // namespace engine

namespace pellora {
using namespace engine;
}  // namespace pellora
