#pragma once

#include "PictureStore.h"
#include "RequestHead.h"
#include "UploadAnswer.h"
#include "UploadProtocol.h"

#include <QString>

#include <memory>
#include <optional>

class QFile;
class QTemporaryFile;

// The upload address's rules: what a request's head must carry, how many bodies are received at
// once, and what becomes of a body once it is all there.
class UploadService
{
public:
    static constexpr int MAX_CAPTION = 2000;

    struct Upload {
        PictureStore::Picture details;
        QString uploadId; // empty when the app sent none
    };

    UploadService(PictureStore &store, qint64 maxBody, int maxUploads);

    static bool isUpload(const RequestHead &head);
    qint64 maxBody() const { return m_maxBody; }

    // What the head alone decides: a refusal, or the answer an earlier upload with the same id
    // was given; nothing when the body is to be received into `upload`.
    std::optional<UploadAnswer> check(const RequestHead &head, Upload *upload);

    // A place for a body on its way in, or false when --max-uploads are already on their way.
    bool tryReserve();
    void release();

    // A new file for a body, in the store's scratch directory; null when none can be made.
    std::unique_ptr<QTemporaryFile> newBodyFile() const;
    // The answer for a whole body: stored (or found stored under its upload id) or refused.
    UploadAnswer finish(QTemporaryFile &body, const Upload &upload);

    // A JPEG that a picture reader can size.
    static bool isJpeg(QIODevice &device);

private:
    PictureStore &m_store;
    qint64 m_maxBody;
    int m_maxUploads;
    int m_receiving = 0;
};
