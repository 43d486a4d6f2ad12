#pragma once

class QImage;
class Vildra;

// Draws what a phone's system shows over the window's top edge (the clock, the signal and the
// battery) into a screenshot, so that a picture shows how much room the status bar takes.
class StatusBarPainter
{
public:
    static void paint(QImage &screenshot, const Vildra *app);
};
