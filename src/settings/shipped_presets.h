#pragma once
// The display-format presets a first start offers, before the person has
// stored any of their own: formats other programs read.

#include <vector>

#include "core/display_format.h"

namespace ms {

std::vector<DISPLAYFORMAT> ShippedPresets();

}  // namespace ms
