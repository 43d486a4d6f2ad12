#pragma once

#include <QSize>

// Whether the app fills the screen, as on a phone, or opens in its phone-sized window, as on a
// desktop or a tablet. A phone's screen is less than 600 logical pixels on its shorter side,
// the line between phones and tablets; the window of a desktop profile would not fit it anyway.
class ScreenFit
{
public:
    ScreenFit() = delete;

    static constexpr int PHONE_SHORT_SIDE = 600;

    // `screen` in logical pixels (the system's scale applied), either way round.
    static bool fillsScreen(const QSize &screen);
};
