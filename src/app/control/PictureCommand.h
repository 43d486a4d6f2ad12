#pragma once

#include "IncomingPicture.h"
#include "lib/hub/Command.h"

#include <QByteArray>
#include <QDateTime>
#include <QFutureWatcher>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class ImageInfoVo;
class ImagesInfoVo;
class ImportedPicture;

// Brings the visitor's pictures in and takes them out: "takePicture" (the system camera, or the
// in-app camera where the device has none), "initializeCameraRoll" (a pick in the photo
// library) and "deletePicture". A capture or import keeps the command alive until the picture
// has been read and the viewer asked for, or the service gave up.
class PictureCommand : public Command
{
    Q_OBJECT
public:
    void execute(const Notification &notification) override;

    // The tags of every EXIF directory in the order IFD0, Exif, GPS, Interoperability, IFD1;
    // a name met again replaces the earlier value; "MakerNote" is left out.
    static QVariantMap parse(const QByteArray &bytes);
    // Latitude and longitude texts from "GPSLatitude"/"GPSLongitude" and their references;
    // false (record untouched) when the tags are not three finite numbers each.
    static bool convertAndPopulateGPS(const QVariantMap &tags, ImageInfoVo &record);
    // The platform's standard rendering of a local time: "Tue May 1 09:05:03 GMT+0200 2001".
    static QString dateText(const QDateTime &time);
    // The "Orientation" tag as a code, when it is a whole number from 0 to 2^32 - 1.
    static std::optional<quint32> orientation(const QVariantMap &tags);
    // A local path for a picture URL ("file:" or a plain absolute path); empty otherwise.
    static QString localPath(const QString &url);

private:
    void initialiseCamera();
    // Keeps the command alive until the service hands over a picture, or gives up.
    template <class Service>
    void waitFor(Service *service, void (Service::*handedOver)(MediaItem *), void (PictureCommand::*take)(MediaItem *));
    void handlePhotoClicked(MediaItem *media);
    void showCameraRoll();
    void handleImageSelected(MediaItem *media);
    // Takes the item a service handed over as this command's picture, or gives up.
    void takeMedia(MediaItem *media, QObject *service, IncomingPicture::Source source);
    void readMediaPromise();
    void onMediaPromiseComplete();
    // The picture decoded (or not) off the UI thread: refused, kept as it is, or a JPEG copy.
    void onExamined();
    void capturePhotoInfo(const QByteArray &bytes);
    void saveImageInfo(const QByteArray &bytes);
    void handleMediaPromiseLoad(const QByteArray &bytes);
    void deletePicture(const QString &url);
    // The capture or import ended without a picture: nothing may keep the busy indicator up.
    void giveUp();
    void done();
    // Stores bytes privately under a time-based name no other picture has; the file's URL, or
    // empty when it could not be written (the visitor has been told).
    QString storePrivately(const QByteArray &bytes);
    // Keeps the JPEG copy of a picture that is not a JPEG in the private directory, under a
    // name made from the original's URL; the copy's URL, or empty as above.
    QString storeCopy(const QByteArray &jpeg, const QString &originalUrl);
    // The picture is not kept: the message window says why, and the flow ends.
    void refuse(const QString &messageKey);
    QString nameFromTags(const std::optional<qint64> &timeMs) const;
    ImagesInfoVo *images() const;
    static QString privateDirectory();

    IncomingPicture m_picture;
    QFutureWatcher<ImportedPicture> *m_examination = nullptr;
};
