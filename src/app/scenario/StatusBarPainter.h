#pragma once

class QImage;
class Vildra;

// Draws what a phone's system shows over the window's top edge (the clock, the signal and the
// battery) into a screenshot, so that a picture shows how much room the status bar takes.
class StatusBarPainter
{
public:
    // `windowWidth`: the window's width in logical pixels (the profile's, or the screen's when
    // the window fills it).
    static void paint(QImage &screenshot, const Vildra *app, int windowWidth);
};
