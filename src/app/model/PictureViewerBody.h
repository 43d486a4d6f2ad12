#pragma once

#include "app/model/proxy/ImagesListModel.h"
#include "app/model/vo/ImageInfoVo.h"

#include <QList>
#include <QMetaType>
#include <QPointer>
#include <QStringList>

// The full-screen viewer's request: one of the gallery's live list, records of the caller's
// own, or bare picture addresses (a site's built-in pictures), the picture to open on, and
// whether comments and upload are off (pictures that are not the visitor's).
struct PictureViewerBody {
    QPointer<ImagesListModel> liveList;
    QList<ImageInfoVo *> records;
    QStringList urls;
    int index = 0;
    bool disableCommentsUpload = false;
};

Q_DECLARE_METATYPE(PictureViewerBody)
