// Fuzz target for coordinate texts: arbitrary bytes as UTF-8 and as UTF-16 must never
// crash the parsers, and the scanner must agree with the expressions on every text.

#include "PatternDifferential.h"

#include "app/gps/CoordinateFormatError.h"
#include "app/gps/GPSCoordinate.h"
#include "app/gps/GPSCoordinateSet.h"
#include "app/gps/StringUtil.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Results are thrown away: a crash, an abort or an unexpected exception is the finding.
void exercise(const QString &text)
{
    const QString problem = PatternDifferential::disagreement(text);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "scanner and expression disagree (%s) on: %s\n", qPrintable(problem),
                     qPrintable(text));
        // Turns a wrong answer into a crash, which the fuzzer reports along with the input.
        std::abort();
    }
    // Rejecting a text with CoordinateFormatError is normal; another exception type escapes and
    // ends the run.
    try {
        GPSCoordinateSet set(text);
        (void)set.toGPSString();
        (void)set.toUTMString();
        (void)set.toRectString();
        (void)set.getLat().toDMSString();
        GPSCoordinateSet copy = set;
        // Moves the copy so that the distances are not all from a point to itself.
        copy.addGPS(0, 1.5, 0, -1.5);
        (void)set.distance(copy, QStringLiteral("K"));
        (void)set.gcDistance(copy, QStringLiteral("N"));
    } catch (const CoordinateFormatError &) {
    }
    // A separate try, so a text rejected as a pair still reaches the single-coordinate parser.
    try {
        GPSCoordinate c(text, QStringLiteral("lon"));
        (void)c.toGPSString();
        c.formGPS(c.getDeg(), c.getMin(), c.getSec());
    } catch (const CoordinateFormatError &) {
    }
    // The text serves as both format and argument.
    if (text.size() <= 256)
        (void)StringUtil::sprintf(text, {text, 42, -2.5, QStringLiteral("%s")});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 4096)
        return 0;
    exercise(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    // Raw UTF-16, lone surrogates included.
    QString utf16(qsizetype(size / 2), Qt::Uninitialized);
    // An odd last byte is dropped: 5 bytes give 2 units and 4 copied bytes.
    if (size >= 2)
        std::memcpy(utf16.data(), data, (size / 2) * 2);
    exercise(utf16);
    return 0;
}
