/*
 * Passes camera frames to the live display and turns one of them into a stored picture. The first
 * activation starts the source; captureImage copies the live frame into m_still and cuts the feed,
 * after which cancleImage resumes it or saveImage encodes, stores and records the still and then
 * asks for the gallery. m_state decides which of these steps may act, and m_leaving blocks them
 * once the screen is on its way out. The source comes from the platform and is only started and
 * stopped here, not deleted.
 */
#include "CameraViewMediator.h"

#include "app/ApplicationConst.h"
#include "app/ApplicationNotification.h"
#include "app/Vildra.h"
#include "app/component/FrameDisplay.h"
#include "app/component/Toolbar.h"
#include "app/model/PictureIntake.h"
#include "app/model/proxy/ImagesInfoVo.h"
#include "app/model/vo/ImageInfoVo.h"
#include "app/util/ApplicationStateManager.h"
#include "lib/hub/Facade.h"
#include "lib/interfaces/IIterator.h"
#include "lib/util/DataStorage.h"
#include "lib/util/PopUpUtil.h"
#include "lib/view/MediatedView.h"
#include "lib/view/ViewNavigator.h"
#include "platform/Platform.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QQuickWindow>
#include <QTimer>

CameraViewMediator::CameraViewMediator(QQuickItem *view) : ScreenMediator(NAME, view) {}

CameraViewMediator::~CameraViewMediator()
{
    // Covers a mediator destroyed without onRemove; after onRemove m_camera is already null and
    // nothing is stopped twice.
    releaseCamera();
}

bool CameraViewMediator::cameraAvailable() const
{
    const Platform *platform = device();
    const CameraFrameSource *source = platform ? platform->cameraFrames() : nullptr;
    return source && source->isAvailable();
}

QSize CameraViewMediator::stageSize() const
{
    const MediatedView *v = view();
    if (const QQuickWindow *window = v ? v->window() : nullptr) {
        // The window measures in logical pixels: 400 by 800 at a ratio of 2.5 gives a stage of
        // 1000 by 2000.
        const qreal ratio = window->effectiveDevicePixelRatio();
        return QSize(qRound(window->width() * ratio), qRound(window->height() * ratio));
    }
    return {};
}

QSize CameraViewMediator::pictureSize() const
{
    const QSize stage = stageSize();
    // A stage of 1000 by 2000 leaves 1000 by 1900 for the picture. On a stage no higher than the
    // button row the height stays at 1 instead of falling to zero or below.
    return QSize(stage.width(), qMax(1, stage.height() - BUTTON_ROW));
}

FrameDisplay *CameraViewMediator::display(const char *name) const
{
    MediatedView *v = view();
    return v ? v->findChild<FrameDisplay *>(QLatin1String(name)) : nullptr;
}

void CameraViewMediator::onRegister()
{
    m_captureLabel = label(QStringLiteral("takePictureLabel"));
    m_saveLabel = label(QStringLiteral("saveLabel"));
    m_cancelLabel = label(QStringLiteral("cancelLabel"));
    m_backLabel = label(QStringLiteral("backLabel"));
    if (MediatedView *v = view())
        v->setTitle(TITLE);
    attachToView();
}

void CameraViewMediator::activated()
{
    // The camera has the whole screen, as a phone's camera does; its own Back leads away.
    Toolbar::hideToolBar();
    ScreenMediator::activated();
    // The screen can become active more than once, but the camera is started only the first time.
    if (m_activated)
        return;
    m_activated = true;
    initCamera();
}

void CameraViewMediator::onRemove()
{
    m_leaving = true;
    releaseCamera();
}

void CameraViewMediator::initCamera()
{
    if (!cameraAvailable())
        return;
    m_camera = device()->cameraFrames();
    // Connected before the start, so that the first frame already reaches the display.
    feedDisplay(true);
    m_camera->start(pictureSize(), FRAMES_PER_SECOND);
}

void CameraViewMediator::feedDisplay(bool on)
{
    // The old connection goes first, so switching the feed on twice still delivers each frame
    // once.
    disconnect(m_feed);
    FrameDisplay *live = display("camUI");
    if (on && m_camera && live)
        m_feed = connect(m_camera, &CameraFrameSource::frameChanged, live, &FrameDisplay::setFrame);
}

void CameraViewMediator::releaseCamera()
{
    disconnect(m_feed);
    if (m_camera)
        m_camera->stop();
    m_camera = nullptr;
}

void CameraViewMediator::setState(const QString &state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

QImage CameraViewMediator::takeSnapShot() const
{
    QImage still(pictureSize(), QImage::Format_RGB32);
    // The still has the size of the picture area, not of the camera's frame. Without a live
    // display it stays plain red.
    still.fill(QColor(0xFF, 0x00, 0x00));
    if (const FrameDisplay *live = display("camUI")) {
        QPainter painter(&still);
        FrameDisplay::drawCovering(painter, QRectF(QPointF(0, 0), QSizeF(still.size())), live->frame());
    }
    return still;
}

void CameraViewMediator::captureImage()
{
    if (!m_camera || m_state != STATE_CAMERA || m_leaving)
        return;
    m_still = takeSnapShot();
    feedDisplay(false);
    setState(STATE_IMAGE_CAPTURED);
    // The still is set in a later turn of the event loop, after the listeners of the state change
    // have run.
    QTimer::singleShot(0, this, &CameraViewMediator::showCapturedImage);
}

void CameraViewMediator::showCapturedImage()
{
    // Cancel may have come before this call; the still must not then appear in the area that
    // cancleImage has cleared.
    if (m_state != STATE_IMAGE_CAPTURED)
        return;
    if (FrameDisplay *stillArea = display("imageUI"))
        stillArea->setFrame(m_still);
}

void CameraViewMediator::cancleImage()
{
    if (m_state != STATE_IMAGE_CAPTURED || m_leaving)
        return;
    setState(STATE_CAMERA);
    if (FrameDisplay *stillArea = display("imageUI"))
        stillArea->clear();
    feedDisplay(true);
}

void CameraViewMediator::saveImage()
{
    if (m_state != STATE_IMAGE_CAPTURED || m_still.isNull() || m_leaving)
        return;
    QByteArray bytes;
    // Encoded in memory first, so a failed encoding leaves no file behind.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(JPEG_QUALITY);
    if (!writer.write(m_still)) {
        tellSaveFailed(DataStorage::WriteOutcome::Failed);
        return;
    }
    const PictureIntake::Stored stored = PictureIntake::store(DataStorage::filePublic(), bytes);
    if (!stored.ok()) {
        // The still stays: the visitor may free some room and save again.
        tellSaveFailed(stored.outcome);
        return;
    }

    auto *images = facade() ? facade()->retrieveProxy<ImagesInfoVo>(ImagesInfoVo::NAME) : nullptr;
    if (!images)
        return;
    ImageInfoVo *record = PictureIntake::makeRecord(stored.url(), QFileInfo(stored.file).fileName());
    // When the list does not take the record it is still ours to delete.
    if (!images->getImagesIterator()->addItem(QVariant::fromValue(record))) {
        delete record;
        return;
    }
    // Set before the notification, because the screen may change while it is being handled and a
    // second press must not save the still again.
    m_leaving = true;
    sendNotification(ApplicationNotification::CHANGE_VIEW, {}, ApplicationConst::VIEW_PICTURE);
    // On an iPhone the gallery has taken the screen. Elsewhere the photo library was offered
    // over it, and whoever comes back from there finds the camera live again.
    const Vildra *app = application();
    const ViewNavigator *navigator = app ? app->navigator() : nullptr;
    // The top view tells which way it went: if it is another view the camera is released, and
    // m_leaving stays set so that late presses do nothing.
    if (navigator && navigator->topView() != view()) {
        releaseCamera();
        return;
    }
    // The gallery shows the new picture; over the library a toast says it was kept.
    if (Platform *platform = device())
        platform->showToast(label(QStringLiteral("pictureSavedMsg")), SAVED_TOAST_MS, Platform::ToastPosition::Bottom);
    // The screen stays in use, so it is put back as it was before the capture: presses allowed, no
    // still held and the feed on.
    m_leaving = false;
    m_still = QImage();
    setState(STATE_CAMERA);
    if (FrameDisplay *stillArea = display("imageUI"))
        stillArea->clear();
    feedDisplay(true);
}

void CameraViewMediator::tellSaveFailed(DataStorage::WriteOutcome outcome)
{
    const QString text = label(PictureIntake::failureMessageKey(outcome));
    PopUpUtil::getInstance()->showPopup(QString(), text, {}, {label(QStringLiteral("okLabel"))});
}

void CameraViewMediator::back()
{
    // A press while the screen slides out must not go back a second time.
    const Vildra *app = application();
    if (m_leaving || (app && app->navigator() && app->navigator()->isMoving()))
        return;
    ApplicationStateManager::getInstance()->performBackOperation();
}
