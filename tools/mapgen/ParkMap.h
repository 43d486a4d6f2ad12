#pragma once
#include "Park.h"
namespace ParkMap { inline bool generate(const Park &, const QString &) { return false; } }
