/*
 * Hands out waits of 30, 60, 120, 240, 480, then 600 seconds.
 */
#include "RetryBackoff.h"

#include <algorithm>

int RetryBackoff::next()
{
    const int wait = m_next;
    m_next = std::min(LAST_MS, m_next * 2);
    return wait;
}
