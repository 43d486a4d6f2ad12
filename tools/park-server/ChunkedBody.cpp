/*
 * Decodes a chunked body with a small state machine whose step, unfinished line and remaining
 * chunk length outlive each call, so the input may be cut anywhere. Chunk data is copied in runs,
 * while size lines, chunk ends and trailers are gathered byte by byte. An object serves one body:
 * after Done it stays in the trailer step.
 */
#include "ChunkedBody.h"

namespace {
// A size line with extensions is short; anything longer is not HTTP.
constexpr qsizetype MAX_LINE = 1024;
} // namespace

ChunkedBody::State ChunkedBody::feed(const QByteArray &in, QByteArray *out, qsizetype *used)
{
    qsizetype i = 0;
    while (i < in.size()) {
        if (m_step == Step::Data) {
            const qsizetype n = qsizetype(qMin<qint64>(m_left, in.size() - i));
            out->append(in.constData() + i, n);
            i += n;
            m_left -= n;
            if (m_left == 0)
                m_step = Step::DataEnd;
            continue;
        }
        const char c = in[i++];
        if (c != '\n') {
            m_line.append(c);
            if (m_line.size() > MAX_LINE) {
                *used = i;
                return State::Broken;
            }
            continue;
        }
        const QByteArray line = m_line.trimmed();
        m_line.clear();
        switch (m_step) {
        case Step::Size: {
            bool ok = false;
            const qsizetype semicolon = line.indexOf(';');
            // The size is hexadecimal and ends at any semicolon: "1a;x=y" gives 26. An empty line
            // does not parse and breaks the body.
            m_left = (semicolon < 0 ? line : line.left(semicolon)).trimmed().toLongLong(&ok, 16);
            if (!ok || m_left < 0) {
                *used = i;
                return State::Broken;
            }
            m_step = m_left == 0 ? Step::Trailer : Step::Data;
            break;
        }
        case Step::DataEnd:
            // Only the line break may follow a chunk's data; anything else means the size was
            // wrong.
            if (!line.isEmpty()) {
                *used = i;
                return State::Broken;
            }
            m_step = Step::Size;
            break;
        case Step::Trailer:
            // Trailer fields are ignored; a blank line ends the body.
            if (line.isEmpty()) {
                *used = i;
                return State::Done;
            }
            break;
        case Step::Data:
            break;
        }
    }
    *used = i;
    return State::More;
}
