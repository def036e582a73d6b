#pragma once

// Every kind of record that a bundle lists, for the few files that handle them all.

#include "model/branding/branding.h"
#include "model/console/project.h"
#include "model/files/file.h"
#include "model/records/action.h"
#include "model/records/effect.h"
#include "model/records/folder.h"
#include "model/records/mesh.h"
#include "model/records/plain_records.h"
#include "model/records/translation.h"
#include "player/inputs/input.h"
#include "player/markers/hotspot.h"
#include "player/markers/link.h"
#include "player/quiz/question.h"
#include "player/scene/media.h"
