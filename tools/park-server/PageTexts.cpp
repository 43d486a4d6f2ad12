/*
 * Looks up page texts in a table of English and Swedish pairs, and rewrites dates for the reader.
 * A date goes through two steps: parsed() tries the known forms one after another, and date()
 * formats the result in the chosen language. A text in none of the forms comes out as an invalid
 * time and then as an empty string.
 */
#include "PageTexts.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <array>

namespace {
struct Pair {
    const char *english;
    const char *swedish;
};

// Indexed by PageTexts::Key, so the rows must stand in the order of that enum. A missing row still
// compiles and shifts the texts after it. The last row is the label of the switch link, so each
// side is written in the language it leads to.
constexpr std::array<Pair, PageTexts::KeyCount> TEXTS = {{
    {"Pictures from Lindmora", "Bilder från Lindmora"},
    {"No pictures have been published yet.", "Inga bilder har publicerats än."},
    {"A visitor's picture", "En besökares bild"},
    {"Page %1 of %2", "Sida %1 av %2"},
    {"Newer", "Nyare"},
    {"Older", "Äldre"},
    {"Pictures waiting for review", "Bilder som väntar på granskning"},
    {"No pictures are waiting for review.", "Inga bilder väntar på granskning."},
    {"The oldest %1 of the %2 waiting pictures; the next show once these are reviewed.",
     "De %1 äldsta av de %2 väntande bilderna; nästa visas när de här är granskade."},
    {"Approve", "Godkänn"},
    {"Reject", "Avvisa"},
    {"Taken %1", "Tagen %1"},
    {"Received %1", "Mottagen %1"},
    {"Position %1, %2", "Plats %1, %2"},
    {"No caption", "Ingen bildtext"},
    {"Signed in as %1", "Inloggad som %1"},
    {"Sign out", "Logga ut"},
    {"Sign in to review pictures", "Logga in för att granska bilder"},
    {"Name", "Namn"},
    {"Password", "Lösenord"},
    {"Sign in", "Logga in"},
    {"Wrong name or password.", "Fel namn eller lösenord."},
    {"Too many failed attempts. Try again in %1 seconds.", "För många misslyckade försök. Försök igen om %1 sekunder."},
    {"The page was too old. Please sign in again.", "Sidan var för gammal. Logga in igen."},
    {"Please sign in.", "Logga in först."},
    {"På svenska", "In English"},
}};

QDateTime parsed(const QString &raw)
{
    // Runs of spaces become one, so a day padded with an extra space still fits the pattern.
    const QString text = raw.simplified();
    const QLocale c = QLocale::c();
    // The app's form: the picture's local time with its offset, which is the time to show.
    static const QRegularExpression appForm(
        QStringLiteral("^[A-Za-z]{3} ([A-Za-z]{3}) (\\d{1,2}) (\\d{2}:\\d{2}:\\d{2}) GMT[+-]\\d{4} (\\d{4})$"));
    const QRegularExpressionMatch app = appForm.match(text);
    if (app.hasMatch()) {
        // Weekday and offset are dropped and the year moved forward: "Sun Jun 14 11:02:40 GMT+0200
        // 2026" is read as "Jun 14 2026 11:02:40". Without the offset no conversion shifts the
        // clock time.
        return c.toDateTime(QStringLiteral("%1 %2 %3 %4").arg(app.captured(1), app.captured(2), app.captured(4), app.captured(3)),
                            QStringLiteral("MMM d yyyy HH:mm:ss"));
    }
    const QDateTime exif = c.toDateTime(text, QStringLiteral("yyyy:MM:dd HH:mm:ss"));
    if (exif.isValid())
        return exif;
    const QDateTime iso = QDateTime::fromString(text, Qt::ISODate);
    // An ISO time without an offset is already local; one with "Z" or an offset is converted.
    if (iso.isValid())
        return iso.timeSpec() == Qt::LocalTime ? iso : iso.toLocalTime();
    return {};
}
} // namespace

QString PageTexts::codeOf(Language language)
{
    return language == Language::Swedish ? QStringLiteral("sv") : QStringLiteral("en");
}

QString PageTexts::text(Key key) const
{
    // KeyCount is the size of the table, not a text, so it is turned away too.
    if (key < 0 || key >= KeyCount)
        return {};
    const Pair &pair = TEXTS[size_t(key)];
    return QString::fromUtf8(m_language == Language::Swedish ? pair.swedish : pair.english);
}

QString PageTexts::date(const QString &raw) const
{
    const QDateTime time = parsed(raw);
    if (!time.isValid())
        return {};
    if (m_language == Language::Swedish) {
        // The locale is named outright so that month names follow the page and not the system's
        // settings.
        const QLocale sv(QLocale::Swedish, QLocale::Sweden);
        return sv.toString(time, QStringLiteral("d MMMM yyyy 'kl.' HH.mm"));
    }
    const QLocale en(QLocale::English, QLocale::UnitedKingdom);
    return en.toString(time, QStringLiteral("d MMMM yyyy, HH:mm"));
}
