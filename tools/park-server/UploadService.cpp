/*
 * Takes an upload from its request head to a stored picture. check() reads the details and the
 * upload id from the query and may answer at once; otherwise the body goes into a file from
 * newBodyFile(), and finish() tests it and hands it to the store. tryReserve() and release() keep
 * the count of bodies being received, and each successful reservation needs one release.
 */
#include "UploadService.h"

#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryFile>

UploadService::UploadService(PictureStore &store, qint64 maxBody, int maxUploads)
    : m_store(store), m_maxBody(maxBody), m_maxUploads(maxUploads)
{
}

bool UploadService::isUpload(const RequestHead &head)
{
    return head.method == "POST" && head.path() == UploadProtocol::PATH;
}

std::optional<UploadAnswer> UploadService::check(const RequestHead &head, Upload *upload)
{
    const QUrlQuery query = head.query();
    // Only presence is asked here: a key with an empty value passes.
    for (const char *key : UploadProtocol::REQUIRED_QUERY) {
        if (!query.hasQueryItem(QString::fromLatin1(key)))
            return UploadAnswer::refused(400, UploadProtocol::Reason::BAD_REQUEST, QStringLiteral("The request has no %1").arg(QString::fromLatin1(key)));
    }
    auto value = [&](const char *key) { return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded); };
    PictureStore::Picture &p = upload->details;
    p.caption = value(UploadProtocol::Query::CAPTION);
    // The size counts UTF-16 units, so an emoji outside the basic plane counts as two; exactly
    // 2000 is still accepted.
    if (p.caption.size() > MAX_CAPTION)
        return UploadAnswer::refused(400, UploadProtocol::Reason::TOO_LARGE, QStringLiteral("The caption is longer than %1 characters").arg(MAX_CAPTION));
    p.latitude = value(UploadProtocol::Query::LATITUDE);
    p.longitude = value(UploadProtocol::Query::LONGITUDE);
    p.dateTaken = value(UploadProtocol::Query::DATE_TAKEN);
    const QString orientation = value(UploadProtocol::Query::ORIENTATION);
    // Starts true because an empty orientation skips the conversion and stands as 0.
    bool ok = true;
    p.orientation = orientation.isEmpty() ? 0 : orientation.toLongLong(&ok);
    if (!ok)
        return UploadAnswer::refused(400, UploadProtocol::Reason::BAD_REQUEST, QStringLiteral("The orientation is not a number"));

    // In lower case, so that a retry sending its id in capitals matches the same upload.
    upload->uploadId = value(UploadProtocol::Query::UPLOAD_ID).toLower();
    // An id that is there but empty is refused by the form below; only a missing one skips the
    // lookup.
    if (query.hasQueryItem(QLatin1String(UploadProtocol::Query::UPLOAD_ID))) {
        static const QRegularExpression form(QStringLiteral("^[0-9a-f]{32}$"));
        if (!form.match(upload->uploadId).hasMatch())
            return UploadAnswer::refused(400, UploadProtocol::Reason::BAD_REQUEST, QStringLiteral("The upload id is not 32 hexadecimal digits"));
        // A retry of an upload that was stored: its answer again, and nothing more is kept.
        bool failed = false;
        // `failed` tells a lookup that broke from an id not seen before; without it a store error
        // would pass for a new upload.
        const QString id = m_store.pictureOfUpload(upload->uploadId, &failed);
        if (failed)
            return UploadAnswer::refused(500, UploadProtocol::Reason::SERVER_ERROR, QStringLiteral("The picture could not be stored"));
        if (!id.isEmpty())
            return UploadAnswer::stored(id);
    }
    return std::nullopt;
}

bool UploadService::tryReserve()
{
    // The count is a plain int without a lock, so reserving and releasing belong on one thread.
    // With 16 allowed, the sixteenth reservation succeeds and the next gets false.
    if (m_receiving >= m_maxUploads)
        return false;
    ++m_receiving;
    return true;
}

void UploadService::release()
{
    --m_receiving;
}

std::unique_ptr<QTemporaryFile> UploadService::newBodyFile() const
{
    auto file = std::make_unique<QTemporaryFile>(m_store.newPartialTemplate());
    // The file exists only once open() has made it, so the claim has to come second.
    if (!file->open() || !PictureStore::claimPartial(*file))
        return nullptr;
    return file;
}

bool UploadService::isJpeg(QIODevice &device)
{
    // Start of image, then a marker; a picture reader must then find a size in it.
    if (!device.seek(0))
        return false;
    // peek() leaves the position at 0, so the reader below sees the picture from its first byte.
    const QByteArray start = device.peek(3);
    if (start.size() < 3 || quint8(start[0]) != 0xFF || quint8(start[1]) != 0xD8 || quint8(start[2]) != 0xFF)
        return false;
    QImageReader reader(&device, "jpeg");
    const bool sized = reader.canRead() && reader.size().isValid() && !reader.size().isEmpty();
    // The reader has moved the position; the device goes back to the start for whoever reads it
    // next.
    device.seek(0);
    return sized;
}

UploadAnswer UploadService::finish(QTemporaryFile &body, const Upload &upload)
{
    // Buffered bytes are written out first, so a full disk shows here, before the store is given
    // the file.
    if (!body.flush())
        return UploadAnswer::refused(500, UploadProtocol::Reason::SERVER_ERROR, QStringLiteral("The picture could not be stored"));
    if (!isJpeg(body))
        return UploadAnswer::refused(415, UploadProtocol::Reason::NOT_JPEG, QStringLiteral("Not a JPEG picture"));
    const QString id = m_store.add(body, upload.details, upload.uploadId);
    if (id.isEmpty())
        return UploadAnswer::refused(500, UploadProtocol::Reason::SERVER_ERROR, QStringLiteral("The picture could not be stored"));
    return UploadAnswer::stored(id);
}
