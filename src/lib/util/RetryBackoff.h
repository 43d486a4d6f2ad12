#pragma once

// The waits between tries of something that failed for a reason outside the app: FIRST_MS,
// then twice the wait before each time, never more than LAST_MS. reset() after a success.
class RetryBackoff
{
public:
    static constexpr int FIRST_MS = 30 * 1000;
    static constexpr int LAST_MS = 10 * 60 * 1000;

    // The wait before the next try; each call doubles the one after it.
    int next();
    void reset() { m_next = FIRST_MS; }

private:
    int m_next = FIRST_MS;
};
