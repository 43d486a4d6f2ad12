#pragma once

// The app's timers are written in real milliseconds. Tests may run them faster by setting
// VILDRA_TIME_SCALE (0.1 runs every timer ten times faster); the app's behaviour is the same.
// 0 lets every timer fire at the next turn of the event loop: the start-up benchmark's way of
// measuring the work alone.
class TimeScale
{
public:
    static int ms(int realMilliseconds);
    static double factor();
    static void setFactor(double factor); // for tests that set it in-process
};
