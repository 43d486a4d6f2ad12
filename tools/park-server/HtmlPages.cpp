/*
 * Builds the public page and the review page as strings and returns them as UTF-8. Each public
 * function makes one figure per picture, in the order given, and passes the result to a shared
 * frame that adds the head, style and heading. Visitor text is escaped where it is put into a
 * figure, because the frame inserts the body as it is.
 */
#include "HtmlPages.h"

namespace {
// The apostrophe is replaced after toHtmlEscaped, otherwise the ampersand of its entity would be
// escaped again. For example, it's <b> becomes it&#39;s &lt;b&gt;.
QString escaped(const QString &text)
{
    QString out = text.toHtmlEscaped();
    out.replace(QLatin1Char('\''), QStringLiteral("&#39;"));
    return out;
}

// Only the title is escaped here; body must already be finished HTML. Both go through one arg
// call, which fills the places in a single pass, so a %1 inside a caption is left alone.
QString page(const QString &title, const QString &body)
{
    return QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
                          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                          "<title>%1</title><style>"
                          "body{font-family:sans-serif;margin:1em;background:#f4f1ea;color:#333}"
                          "figure{display:inline-block;margin:.5em;vertical-align:top;max-width:320px}"
                          "img{max-width:320px;max-height:320px;display:block}"
                          "button{min-height:48px;min-width:96px;margin:.25em}"
                          "</style></head><body><h1>%1</h1>\n%2</body></html>\n")
        .arg(escaped(title), body);
}

QString imageOf(const PictureStore::Picture &p)
{
    // The id is the server's own 32 hexadecimal digits.
    return QStringLiteral("<img src=\"/vildra/pictures/%1\" alt=\"\">").arg(p.id);
}
} // namespace

QByteArray HtmlPages::map(const QList<PictureStore::Picture> &approved)
{
    QString body;
    if (approved.isEmpty())
        body = QStringLiteral("<p>No pictures yet.</p>\n");
    for (const PictureStore::Picture &p : approved)
        body += QStringLiteral("<figure>%1<figcaption>%2</figcaption></figure>\n").arg(imageOf(p), escaped(p.caption));
    return page(QStringLiteral("Pictures from Lindmora"), body).toUtf8();
}

QByteArray HtmlPages::review(const QList<PictureStore::Picture> &pending)
{
    QString body;
    if (pending.isEmpty())
        body = QStringLiteral("<p>Nothing waits for review.</p>\n");
    for (const PictureStore::Picture &p : pending) {
        // The orientation is turned into a string so that all eight values fit the single-pass
        // form of arg; chained calls would replace a %2 typed into a caption. The id fills %8 in
        // both form addresses, which match the review action route of ParkServer.
        body += QStringLiteral("<figure>%1<figcaption><p>%2</p><p>lat %3, lng %4<br>taken %5, orientation %6<br>"
                               "received %7</p>"
                               "<form method=\"post\" action=\"/vildra/review/%8/approve\"><button>Approve</button></form>"
                               "<form method=\"post\" action=\"/vildra/review/%8/reject\"><button>Reject</button></form>"
                               "</figcaption></figure>\n")
                    .arg(imageOf(p), escaped(p.caption), escaped(p.latitude), escaped(p.longitude),
                         escaped(p.dateTaken), QString::number(p.orientation), escaped(p.received), p.id);
    }
    return page(QStringLiteral("Pictures waiting for review"), body).toUtf8();
}
