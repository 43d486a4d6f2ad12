#pragma once

#include "ScreenMediator.h"
#include "app/view/ViewCatalog.h"
#include "lib/util/DataStorage.h"

#include <QImage>
#include <QMetaObject>
#include <QPointer>
#include <QSize>
#include <QtQml/qqmlregistration.h>

class CameraFrameSource;
class FrameDisplay;

// The in-app camera: the live picture in `camUI` ("camera"), frozen on capture into a still
// shown in `imageUI` ("imageCaptured"); cancel goes back to the live picture, save stores the
// still as a JPEG in the public directory, adds its record to the picture list and asks for the
// gallery: on an iPhone the gallery opens; elsewhere the photo library is offered and the
// camera is live again beneath it. Without a camera the live area stays empty and capture does
// nothing; a save that fails says why in the message window and leaves the still on screen.
class CameraViewMediator : public ScreenMediator
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the camera screen")
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool cameraAvailable READ cameraAvailable CONSTANT)
    Q_PROPERTY(QString captureLabel READ captureLabel CONSTANT)
    Q_PROPERTY(QString saveLabel READ saveLabel CONSTANT)
    Q_PROPERTY(QString cancelLabel READ cancelLabel CONSTANT)
    Q_PROPERTY(QString backLabel READ backLabel CONSTANT)
public:
    static inline const QString NAME = QLatin1String(ViewCatalog::CAMERA.mediator);
    static inline const QString STATE_CAMERA = QStringLiteral("camera");
    static inline const QString STATE_IMAGE_CAPTURED = QStringLiteral("imageCaptured");
    // The same in both languages.
    static inline const QString TITLE = QStringLiteral("Take Picture");
    static constexpr int FRAMES_PER_SECOND = 10;
    static constexpr int JPEG_QUALITY = 50;
    // Stage pixels below the live picture, for the buttons.
    static constexpr int BUTTON_ROW = 100;
    static constexpr int SAVED_TOAST_MS = 2000;

    explicit CameraViewMediator(QQuickItem *view);
    ~CameraViewMediator() override;

    QString state() const { return m_state; }
    bool cameraAvailable() const;
    QString captureLabel() const { return m_captureLabel; }
    QString saveLabel() const { return m_saveLabel; }
    QString cancelLabel() const { return m_cancelLabel; }
    QString backLabel() const { return m_backLabel; }

    // The stage in device pixels, and the live picture's and the still's size on it.
    QSize stageSize() const;
    QSize pictureSize() const;
    const QImage &still() const { return m_still; }

    Q_INVOKABLE void captureImage();
    Q_INVOKABLE void cancleImage();
    Q_INVOKABLE void saveImage();
    Q_INVOKABLE void back();

    // The still: an opaque picture of pictureSize(), red first, with the live picture over it.
    QImage takeSnapShot() const;
    QImage getCameraImage() const { return m_still; }

    void onRegister() override;
    void onRemove() override;

signals:
    void stateChanged();

private:
    void activated() override;
    void initCamera();
    void feedDisplay(bool on);
    void showCapturedImage();
    void setState(const QString &state);
    void releaseCamera();
    // The message window says why the still was not kept.
    void tellSaveFailed(DataStorage::WriteOutcome outcome);
    FrameDisplay *display(const char *name) const;

    QString m_state = STATE_CAMERA;
    QString m_captureLabel;
    QString m_saveLabel;
    QString m_cancelLabel;
    QString m_backLabel;
    QPointer<CameraFrameSource> m_camera;
    QMetaObject::Connection m_feed;
    QImage m_still;
    bool m_activated = false;
    bool m_leaving = false;
};
