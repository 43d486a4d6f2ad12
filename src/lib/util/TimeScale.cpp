/*
 * Scales timer lengths by one process-wide factor, taken from the environment at start; a factor
 * outside 0 to 1 counts as 1.
 */
#include "TimeScale.h"

#include <QString>
#include <QtGlobal>

#include <cmath>

namespace {
double readFactor()
{
    bool ok = false;
    const double f = qEnvironmentVariable("VILDRA_TIME_SCALE").toDouble(&ok);
    return ok && f >= 0 && f <= 1 ? f : 1.0;
}
double s_factor = readFactor();
} // namespace

int TimeScale::ms(int realMilliseconds)
{
    // Rounds to the nearest: 15 at 0.25 gives 4.
    return int(std::lround(realMilliseconds * s_factor));
}

double TimeScale::factor()
{
    return s_factor;
}

void TimeScale::setFactor(double factor)
{
    s_factor = factor >= 0 && factor <= 1 ? factor : 1.0;
}
