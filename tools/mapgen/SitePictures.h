#pragma once
#include "Park.h"
namespace SitePictures { inline bool generate(const Park &, const QString &) { return false; } }
