#pragma once

#include "Park.h"

// The site pictures and their thumbnails, one illustration per picture the content names:
// assets/images/<id>_<name>.png (800 x 600) and assets/thumbs/Thumb_<id>_<name>.jpg (640 x 480:
// the site page's strip shows them across a phone's width, about 690 device pixels on the iPhone).
namespace SitePictures {

bool generate(const Park &park, const QString &previewDir);

} // namespace SitePictures
