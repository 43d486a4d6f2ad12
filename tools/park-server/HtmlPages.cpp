/*
 * Builds the public gallery, the review page and the sign-in form as complete UTF-8 documents.
 * Each public function assembles its body from escaped texts and hands it to page, which adds the
 * head, the inline style, the title and the link to the other language. Escaping happens where a
 * text enters the markup, so a finished piece, such as the result of imageOf or hidden, is
 * inserted as it is and must not be escaped again. Nothing is kept between calls: pictures, page
 * numbers and the form token all come in as arguments.
 */
#include "HtmlPages.h"

namespace {
// Qt's function leaves the single quote alone, so it is replaced here, and the result fits an
// attribute in either kind of quotes. The order matters: replaced first, the ampersand of the new
// entity would itself be escaped and the reader would see the entity's code.
QString escaped(const QString &text)
{
    QString out = text.toHtmlEscaped();
    out.replace(QLatin1Char('\''), QStringLiteral("&#39;"));
    return out;
}

// Plain, large and one column on a phone; a grid on a wider screen.
const char *const STYLE =
    "*{box-sizing:border-box}"
    "body{font-family:'DejaVu Sans',sans-serif;margin:0;background:#f4f1ea;color:#222;line-height:1.45;font-size:1rem}"
    "header{display:flex;align-items:center;gap:.75em;padding:.4em 1em;background:#2f5d3a;color:#fff}"
    "header h1{flex:1;min-width:0;font-size:1.3em;line-height:1.25;margin:.4em 0;font-weight:bold}"
    "header a{color:#fff}"
    "a.switch{flex:none;white-space:nowrap;display:inline-block;min-height:48px;padding:.8em 0;font-size:1rem}"
    "main{padding:1em;max-width:72em;margin:0 auto}"
    ".grid{display:grid;grid-template-columns:repeat(auto-fill,minmax(17em,1fr));gap:1em}"
    "figure{margin:0;background:#fff;border-radius:.5em;overflow:hidden;box-shadow:0 1px 3px rgba(0,0,0,.2)}"
    "figure img{display:block;width:100%;height:auto;max-height:55vh;object-fit:contain;background:#ddd}"
    // The public page: two squares a row on a phone, each leading to the whole picture.
    ".gallery{grid-template-columns:repeat(auto-fill,minmax(9.5em,1fr));gap:.6em;align-items:start}"
    ".gallery figure img{aspect-ratio:1/1;height:auto;max-height:none;object-fit:cover}"
    ".gallery figcaption{font-size:.9em;padding:.4em .6em}"
    "figcaption{padding:.6em .8em;overflow-wrap:anywhere}"
    ".details{color:#555;font-size:.9em;margin:.3em 0}"
    ".none{font-style:italic;color:#555}"
    ".actions{display:flex;gap:.5em;margin-top:.6em}"
    ".actions form{flex:1;margin:0}"
    "button{width:100%;min-height:48px;font-size:1rem;border-radius:.4em;border:1px solid #2f5d3a;"
    "background:#2f5d3a;color:#fff;cursor:pointer}"
    "button.secondary{background:#fff;color:#7a1f1f;border-color:#7a1f1f}"
    ".signedin{display:flex;align-items:center;gap:.75em;flex-wrap:wrap;margin-bottom:1em}"
    ".signedin form{margin:0}.signedin button{width:auto;padding:0 1.2em;background:#fff;color:#2f5d3a}"
    "label{display:block;margin:.8em 0 .3em;font-weight:bold}"
    "input{width:100%;min-height:48px;font-size:1rem;padding:.5em;border:1px solid #888;border-radius:.4em}"
    ".signin{max-width:24em;margin:0 auto}.signin button{margin-top:1.2em}"
    ".message{background:#fbe9e7;border-left:4px solid #7a1f1f;padding:.6em .8em}"
    "nav.pages{display:flex;justify-content:space-between;align-items:center;gap:1em;margin-top:1.5em}"
    "nav.pages a{display:inline-block;min-height:48px;min-width:48px;padding:.75em 1em;background:#fff;"
    "border-radius:.4em;color:#2f5d3a}";

// title and switchHref are taken as plain text and escaped here, but body goes in unchanged, so
// the caller must have escaped every text within it.
QString page(const PageTexts &texts, const QString &title, const QString &switchHref, const QString &body)
{
    const PageTexts other(texts.other());
    // All values go into a single arg call, which does not look for place markers in what it has
    // just inserted. With one call after another, a caption containing "%7" could be replaced by a
    // later value.
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\"><head><meta charset=\"utf-8\">"
                          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                          "<title>%2</title><style>%3</style></head><body>\n"
                          "<header><h1>%2</h1><a class=\"switch\" href=\"%4\" lang=\"%5\" hreflang=\"%5\">%6</a></header>\n"
                          "<main>\n%7</main></body></html>\n")
        .arg(texts.code(), escaped(title), QString::fromLatin1(STYLE), escaped(switchHref), other.code(),
             escaped(texts.text(PageTexts::OtherLanguage)), body);
}

// more is appended after the language and therefore has to begin with an ampersand, as in
// "&page=3". The result is still unescaped; page does that when it writes the link.
QString switchHref(const QString &path, const PageTexts &texts, const QString &more = {})
{
    return path + QStringLiteral("?lang=") + PageTexts(texts.other()).code() + more;
}

// A caption of blanks alone counts as missing and gives way to the stock text, so that the alt
// text is not blank for such a picture. Otherwise the caption is used untrimmed.
QString imageOf(const PictureStore::Picture &p, const PageTexts &texts)
{
    // The id is the server's own 32 hexadecimal digits. The browser turns the picture as its
    // EXIF orientation says.
    const QString alt = p.caption.trimmed().isEmpty() ? texts.text(PageTexts::PictureWithoutCaption) : p.caption;
    return QStringLiteral("<img src=\"/vildra/pictures/%1\" alt=\"%2\" loading=\"lazy\">").arg(p.id, escaped(alt));
}

// Only the value is escaped. The name is inserted as given, so it should be a fixed word, as it is
// at each call here.
QString hidden(const QString &name, const QString &value)
{
    return QStringLiteral("<input type=\"hidden\" name=\"%1\" value=\"%2\">").arg(name, escaped(value));
}
} // namespace

// Page numbers start at 1. The notice that there are no pictures appears on the first page only; a
// later page with nothing on it shows an empty grid, along with the links if there are several
// pages.
QByteArray HtmlPages::map(const QList<PictureStore::Picture> &shown, int pageNumber, int pageCount, const PageTexts &texts)
{
    QString body;
    if (shown.isEmpty() && pageNumber <= 1)
        body = QStringLiteral("<p>%1</p>\n").arg(escaped(texts.text(PageTexts::MapEmpty)));
    body += QStringLiteral("<div class=\"grid gallery\">\n");
    for (const PictureStore::Picture &p : shown) {
        // Without a real caption the whole figcaption is left out, rather than leaving an empty
        // padded strip under the picture.
        const QString caption = p.caption.trimmed().isEmpty() ? QString() : QStringLiteral("<figcaption>%1</figcaption>").arg(escaped(p.caption));
        body += QStringLiteral("<figure><a href=\"/vildra/pictures/%1\">%2</a>%3</figure>\n").arg(p.id, imageOf(p, texts), caption);
    }
    body += QStringLiteral("</div>\n");
    if (pageCount > 1) {
        // The label is plain text and is escaped inside, so callers add their arrows to it without
        // escaping anything themselves.
        const auto link = [](int number, const QString &label, const char *rel) {
            return QStringLiteral("<a href=\"/vildra/map?page=%1\" rel=\"%2\">%3</a>").arg(number).arg(QLatin1String(rel), escaped(label));
        };
        // The three spans are written even when a link is missing, because the style spreads them
        // over the row and the page count would otherwise leave the middle. On page 1 of 3 the
        // first span is empty and the last leads to page 2.
        body += QStringLiteral("<nav class=\"pages\"><span>%1</span><span>%2</span><span>%3</span></nav>\n")
                    .arg(pageNumber > 1 ? link(pageNumber - 1, QStringLiteral("← ") + texts.text(PageTexts::Newer), "prev") : QString(),
                         escaped(texts.text(PageTexts::PageOf).arg(pageNumber).arg(pageCount)),
                         pageNumber < pageCount ? link(pageNumber + 1, texts.text(PageTexts::Older) + QStringLiteral(" →"), "next") : QString());
    }
    // Carries the page over to the other language: page 3 adds "&page=3", while the first page
    // needs no addition.
    const QString more = pageNumber > 1 ? QStringLiteral("&page=%1").arg(pageNumber) : QString();
    return page(texts, texts.text(PageTexts::MapTitle), switchHref(QStringLiteral("/vildra/map"), texts, more), body).toUtf8();
}

// waiting is the number of all pictures still to be reviewed, and shown may be just a part of
// them. With 50 shown out of 73 a line gives both numbers; when everything is shown, that line is
// left out. Each form on the page posts the same csrf token, the one for signing out included.
QByteArray HtmlPages::review(const QList<PictureStore::Picture> &shown, int waiting, const PageTexts &texts,
                             const QString &reviewer, const QString &csrf)
{
    // The reviewer's name is put into the sentence first and the whole is escaped once; escaping
    // the name beforehand as well would show entities in the page.
    QString body = QStringLiteral("<div class=\"signedin\"><span>%1</span>"
                                  "<form method=\"post\" action=\"/vildra/sign-out\">%2<button>%3</button></form></div>\n")
                       .arg(escaped(texts.text(PageTexts::SignedInAs).arg(reviewer)), hidden(QStringLiteral("csrf"), csrf),
                            escaped(texts.text(PageTexts::SignOut)));
    if (shown.isEmpty())
        body += QStringLiteral("<p>%1</p>\n").arg(escaped(texts.text(PageTexts::ReviewEmpty)));
    else if (waiting > shown.size())
        body += QStringLiteral("<p>%1</p>\n").arg(escaped(texts.text(PageTexts::OldestShown).arg(shown.size()).arg(waiting)));
    body += QStringLiteral("<div class=\"grid\">\n");
    for (const PictureStore::Picture &p : shown) {
        QString details;
        // A date that comes back as an empty text drops its line, here and for the time of receipt
        // below.
        const QString taken = texts.date(p.dateTaken);
        if (!taken.isEmpty())
            details += QStringLiteral("<p class=\"details\">%1</p>").arg(escaped(texts.text(PageTexts::Taken).arg(taken)));
        // Half a position says nothing, so both coordinates must be there.
        if (!p.latitude.isEmpty() && !p.longitude.isEmpty())
            details += QStringLiteral("<p class=\"details\">%1</p>")
                           .arg(escaped(texts.text(PageTexts::Position).arg(p.latitude, p.longitude)));
        const QString received = texts.date(p.received);
        if (!received.isEmpty())
            details += QStringLiteral("<p class=\"details\">%1</p>").arg(escaped(texts.text(PageTexts::Received).arg(received)));
        // Unlike the public page, a missing caption is stated here, so that the reviewer can tell
        // it from one that failed to show.
        const QString caption = p.caption.trimmed().isEmpty()
                                    ? QStringLiteral("<p class=\"none\">%1</p>").arg(escaped(texts.text(PageTexts::NoCaption)))
                                    : QStringLiteral("<p>%1</p>").arg(escaped(p.caption));
        const QString token = hidden(QStringLiteral("csrf"), csrf);
        // The id and the token are each used twice, once in the form that approves and once in the
        // one that rejects, so both buttons act on the picture above them.
        body += QStringLiteral("<figure>%1<figcaption>%2%3<div class=\"actions\">"
                               "<form method=\"post\" action=\"/vildra/review/%4/approve\">%5<button>%6</button></form>"
                               "<form method=\"post\" action=\"/vildra/review/%4/reject\">%5<button class=\"secondary\">%7</button></form>"
                               "</div></figcaption></figure>\n")
                    .arg(imageOf(p, texts), caption, details, p.id, token, escaped(texts.text(PageTexts::Approve)),
                         escaped(texts.text(PageTexts::Reject)));
    }
    body += QStringLiteral("</div>\n");
    return page(texts, texts.text(PageTexts::ReviewTitle), switchHref(QStringLiteral("/vildra/review"), texts), body).toUtf8();
}

// After a failed attempt the caller can pass a message and the name that was typed. The name is
// filled in again, whereas the password field has no value and must be typed anew. An empty
// message leaves out the alert paragraph.
QByteArray HtmlPages::signIn(const PageTexts &texts, const QString &csrf, const QString &message, const QString &name)
{
    QString body = QStringLiteral("<form class=\"signin\" method=\"post\" action=\"/vildra/sign-in\">\n");
    if (!message.isEmpty())
        body += QStringLiteral("<p class=\"message\" role=\"alert\">%1</p>\n").arg(escaped(message));
    body += QStringLiteral("<label for=\"name\">%1</label>"
                           "<input id=\"name\" name=\"name\" autocomplete=\"username\" autocapitalize=\"none\" required value=\"%2\">\n"
                           "<label for=\"password\">%3</label>"
                           "<input id=\"password\" name=\"password\" type=\"password\" autocomplete=\"current-password\" required>\n"
                           "%4<button>%5</button></form>\n")
                .arg(escaped(texts.text(PageTexts::Name)), escaped(name), escaped(texts.text(PageTexts::Password)),
                     hidden(QStringLiteral("csrf"), csrf), escaped(texts.text(PageTexts::SignIn)));
    return page(texts, texts.text(PageTexts::SignInTitle), switchHref(QStringLiteral("/vildra/sign-in"), texts), body).toUtf8();
}
