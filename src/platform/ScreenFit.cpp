/*
 * Judges a screen by its shorter side, so rotation changes nothing.
 */
#include "ScreenFit.h"

#include <algorithm>

bool ScreenFit::fillsScreen(const QSize &screen)
{
    if (screen.isEmpty())
        return false;
    return std::min(screen.width(), screen.height()) < PHONE_SHORT_SIDE;
}
