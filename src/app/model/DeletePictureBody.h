#pragma once

#include <QMetaType>
#include <QString>

// "deletePicture": the record to remove, by its picture's address.
struct DeletePictureBody {
    QString url;
};

Q_DECLARE_METATYPE(DeletePictureBody)
