#pragma once

#include "samples/package_builder.h"

namespace pellora {

/// Tests make their projects the way the samples are made.
using TestProject = PackageBuilder;

}  // namespace pellora
