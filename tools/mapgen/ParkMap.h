#pragma once

#include "Park.h"

// The park map picture and the tour overlays: assets/map/park_map@2x.png, assets/map/mapNN@2x.png
// and assets/map/overlays.json with each overlay's offsets in map pixels.
namespace ParkMap {

bool generate(const Park &park, const QString &previewDir);

} // namespace ParkMap
