#pragma once

#include "ScreenMediator.h"
#include "app/view/ViewCatalog.h"

#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class UploadManager;
class UploadOutcome;

// The upload screen's mediator: the terms and Continue ("uploadInfo"), then the bar of the
// bytes sent while the picture of "uploadImageData" goes to the park's server ("uploading"),
// and the result in the message window, one message for each way an upload can end; its Close,
// or the back key, leads back to the viewer. Going back stops the upload; no message follows a
// stopped one. While the screen is up the waiting pictures are not sent by themselves.
class UploadInfoViewMediator : public ScreenMediator
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the upload screen")
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString terms READ terms CONSTANT)
    Q_PROPERTY(QString continueLabel READ continueLabel CONSTANT)
    Q_PROPERTY(QString backLabel READ backLabel CONSTANT)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY barChanged)
    Q_PROPERTY(qreal loaderWidth READ loaderWidth CONSTANT)
    Q_PROPERTY(qreal loaderHeight READ loaderHeight CONSTANT)
    Q_PROPERTY(qreal progressBarHeight READ progressBarHeight CONSTANT)
    Q_PROPERTY(qreal barWidth READ barWidth NOTIFY barChanged)
public:
    static inline const QString NAME = QLatin1String(ViewCatalog::UPLOADINFO.mediator);
    static inline const QString STATE_UPLOAD_INFO = QStringLiteral("uploadInfo");
    static inline const QString STATE_UPLOADING = QStringLiteral("uploading");
    // The share of the track the body's bytes fill; the rest fills with the park's answer.
    static constexpr qreal BODY_SHARE = 0.95;

    explicit UploadInfoViewMediator(QQuickItem *view);
    ~UploadInfoViewMediator() override;

    QString state() const { return m_state; }
    QString terms() const { return m_terms; }
    QString continueLabel() const { return m_continueLabel; }
    QString backLabel() const { return m_backLabel; }
    QString statusMessage() const { return m_statusMessage; }
    // The track: the application's width less 60, and 25 at DPI 160.
    qreal loaderWidth() const;
    qreal loaderHeight() const;
    qreal progressBarHeight() const;
    qreal barWidth() const { return m_barWidth; }
    // The message key of the result window for an outcome.
    static QString messageKey(const UploadOutcome &outcome);

    // Continue: the progress shows, and the upload starts on the next frame.
    Q_INVOKABLE void startUploading();
    // The top bar's back button: stops the upload, then goes back once.
    Q_INVOKABLE void back();

    void onRegister() override;
    void onRemove() override;

private:
    void activated() override;
    void deactivated() override;
    void beginUpload();
    void onProgress(qint64 sent, qint64 total);
    void completeHandler();
    void uploadFail();
    void showResult(const UploadOutcome &outcome, qreal finalWidth);
    void leave();
    void stop();

    QString m_state = STATE_UPLOAD_INFO;
    QString m_terms;
    QString m_continueLabel;
    QString m_backLabel;
    QString m_statusMessage;
    qreal m_barWidth = 0;
    QPointer<UploadManager> m_uploadManager;
    QString m_url;
    bool m_holdingSender = false;
    bool m_activated = false;
    bool m_started = false;
    bool m_leaving = false;

signals:
    void stateChanged();
    void barChanged();
};
