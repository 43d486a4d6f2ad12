#pragma once

#include "lib/util/RetryBackoff.h"
#include "lib/util/UploadOutcome.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class ImageInfoVo;
class ImagesInfoVo;
class Platform;
class QNetworkInformation;
class RetryTimer;
class UploadManager;

// Pictures whose upload failed for want of a connection or of a working server are marked
// "waiting to send" in their records (and so in data.json); this sends them by itself, one at a
// time in gallery order, while the app is in the foreground: when the platform reports the
// network back, and otherwise after waits of RetryBackoff. A picture that arrives loses its
// mark and the visitor hears of it in a toast; one the park refuses loses its mark too. A
// picture deleted meanwhile is not sent, and while the upload screen is open this waits.
//
// It also gives each picture its upload id before its first send, saved at once, so that the
// park can tell a retry from a new picture whatever happens to the app in between.
class WaitingPictureSender : public QObject
{
    Q_OBJECT
public:
    static constexpr int TOAST_MS = 3500;

    // `timer` is adopted; `platform` (may be null) shows the toasts of what was sent.
    WaitingPictureSender(const QUrl &uploadUrl, RetryTimer *timer, Platform *platform, QObject *parent = nullptr);
    ~WaitingPictureSender() override;

    static WaitingPictureSender *instance();

    // The record in the gallery with this url, if any.
    static ImageInfoVo *recordWithUrl(const QString &url);
    // The picture's upload id, made and saved now when it has none yet.
    static QString uploadIdFor(ImageInfoVo *record);
    // What an upload of the picture at `url` ended in: marks or clears the record, saves when
    // that changed anything, and waits to try when it is now waiting.
    void uploadEnded(const QString &url, const UploadOutcome &outcome);

    // The upload screen is open: no try of its own until released.
    void hold();
    void release();
    void setActive(bool active);
    // After data.json is loaded: waiting pictures are tried now.
    void checkNow();
    // The network is back: the waits start again from the shortest, with a try now.
    void networkCameBack();

    bool isSending() const;
    QString sendingUrl() const { return m_sendingUrl; }

    // A fresh random id: 128 bits from the system's generator, as 32 lowercase hex digits.
    static QString newUploadId();

signals:
    // A waiting picture has arrived at the park.
    void pictureSent(const QString &url);

private:
    static ImagesInfoVo *images();
    static void save();
    static QString label(const QString &key);
    ImageInfoVo *firstWaiting() const;
    void tryNext();
    void waitAndTry();
    void onTryEnded();
    void stopSending();
    void watchNetwork();
    void watchDeletions();

    QUrl m_uploadUrl;
    RetryTimer *m_timer;
    Platform *m_platform;
    RetryBackoff m_backoff;
    QPointer<UploadManager> m_manager;
    QString m_sendingUrl;
    QPointer<ImagesInfoVo> m_watchedImages;
    bool m_active = true;
    bool m_watchingNetwork = false;
    int m_holds = 0;
};
