#pragma once

#include "Park.h"

// The park map picture and the tour overlays: assets/map/park_map.png, assets/map/mapNN.png
// and assets/map/overlays.json with each overlay's offsets in map pixels.
namespace ParkMap {

bool generate(const Park &park, const QString &previewDir);

} // namespace ParkMap
