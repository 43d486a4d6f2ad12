#pragma once

#include "PageTexts.h"
#include "PictureStore.h"

#include <QByteArray>
#include <QList>

// The web pages, as UTF-8 HTML in the language of the texts given, with a link to the same
// page in the other language. Every text that came from a visitor or a form is escaped.
class HtmlPages
{
public:
    HtmlPages() = delete;

    static constexpr int MAP_PAGE_SIZE = 50;
    // The review shows the oldest waiting pictures; reviewing them brings on the next.
    static constexpr int REVIEW_PAGE_SIZE = 50;

    // The public page: one page (1-based) of the approved pictures, newest first.
    static QByteArray map(const QList<PictureStore::Picture> &shown, int page, int pageCount, const PageTexts &texts);
    // The review page: each waiting picture shown (of `waiting` in all) with its details and an
    // approve and a reject button.
    static QByteArray review(const QList<PictureStore::Picture> &shown, int waiting, const PageTexts &texts,
                             const QString &reviewer, const QString &csrf);
    // The sign-in form; `message` (a text of PageTexts, already filled in) says why it shows again.
    static QByteArray signIn(const PageTexts &texts, const QString &csrf, const QString &message, const QString &name);
};
