#pragma once

#include <QByteArray>

// Undoes HTTP's chunked transfer coding piece by piece, as the bytes arrive, keeping no more than
// one size line of them.
class ChunkedBody
{
public:
    enum class State { More, Done, Broken };

    // Takes bytes from the front of `in`, appending the body's bytes to `out`; `used` says how
    // many it took (bytes after the body's end belong to the next request and are left).
    State feed(const QByteArray &in, QByteArray *out, qsizetype *used);

private:
    enum class Step { Size, Data, DataEnd, Trailer };
    Step m_step = Step::Size;
    QByteArray m_line;
    qint64 m_left = 0;
};
