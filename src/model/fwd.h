#pragma once

#include "core/prelude.h"

// The record classes by name, for headers that only refer to them.

namespace pellora {

class PelloraAction;
class PelloraBase;
class PelloraBase3d;
class PelloraBranding;
class PelloraEffect;
class PelloraFile;
class PelloraFolder;
class PelloraHotspot;
class PelloraInput;
class PelloraLink;
class PelloraMedia;
class PelloraMesh;
class PelloraProject;
class PelloraQuestion;
class PelloraTranslation;

class PelloraActionReader;
class PelloraBaseReader;
class PelloraBrandingReader;
class PelloraEffectReader;
class PelloraFolderReader;
class PelloraHotspotReader;
class PelloraInputReader;
class PelloraLinkReader;
class PelloraMediaReader;
class PelloraMeshReader;
class PelloraQuestionReader;
class PelloraTranslationReader;

/// A list that owns its records.
template <class T>
using Records = std::vector<std::shared_ptr<T>>;

}  // namespace pellora
