#pragma once

#include "PictureStore.h"

#include <QByteArray>
#include <QList>

// The two web pages, as UTF-8 HTML. Every text that came from a visitor is escaped.
class HtmlPages
{
public:
    HtmlPages() = delete;

    // The public page: the approved pictures with their captions.
    static QByteArray map(const QList<PictureStore::Picture> &approved);
    // The review page: each waiting picture with its details and an approve and a reject button.
    static QByteArray review(const QList<PictureStore::Picture> &pending);
};
