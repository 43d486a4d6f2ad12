#pragma once

#include "Park.h"

// The site pictures and their thumbnails, one illustration per picture the content names:
// assets/images/<id>_<name>.png (800 x 600) and assets/thumbs/Thumb_<id>_<name>.jpg (200 x 150).
namespace SitePictures {

bool generate(const Park &park, const QString &previewDir);

} // namespace SitePictures
