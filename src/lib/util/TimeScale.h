#pragma once

// The app's timers are written in real milliseconds. Tests may run them faster by setting
// VILDRA_TIME_SCALE (0.1 runs every timer ten times faster); the app's behaviour is the same.
class TimeScale
{
public:
    static int ms(int realMilliseconds);
    static double factor();
    static void setFactor(double factor); // for tests that set it in-process
};
