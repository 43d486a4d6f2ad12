/*
 * Runs one upload of the waiting pictures: start, moving bar, result pop-up, way back. The bar is
 * moved by a timer and does not measure real progress. m_started admits one upload, and m_leaving
 * prevents a second step back, whether it comes from the back button or from closing the pop-up.
 * stop() ends the timer and the upload on deactivation, removal, back and destruction, so it has
 * to bear repeated calls.
 */
#include "UploadInfoViewMediator.h"

#include "app/ApplicationConst.h"
#include "app/Vildra.h"
#include "app/component/Toolbar.h"
#include "app/util/ApplicationStateManager.h"
#include "lib/hub/Facade.h"
#include "lib/hub/Proxy.h"
#include "lib/util/PopUpUtil.h"
#include "lib/util/UploadManager.h"
#include "lib/view/MediatedView.h"
#include "lib/view/ViewNavigator.h"

UploadInfoViewMediator::UploadInfoViewMediator(QQuickItem *view) : ScreenMediator(NAME, view)
{
    m_frames.setInterval(FRAME_MS);
    connect(&m_frames, &QTimer::timeout, this, &UploadInfoViewMediator::advanceBar);
}

UploadInfoViewMediator::~UploadInfoViewMediator()
{
    stop();
}

qreal UploadInfoViewMediator::loaderWidth() const
{
    const Vildra *app = Vildra::instance();
    const MediatedView *v = view();
    // A view without a width yet falls back to the window's. A width of 360 gives 300, and
    // anything up to 60 gives 0.
    const qreal width = v && v->width() > 0 ? v->width() : (app ? app->windowWidth() : 0);
    return qMax<qreal>(0, width - 60);
}

qreal UploadInfoViewMediator::loaderHeight() const
{
    const Vildra *app = Vildra::instance();
    return 25 * (app ? app->unit() : 1.0);
}

qreal UploadInfoViewMediator::progressBarHeight() const
{
    const Vildra *app = Vildra::instance();
    return 30 * (app ? app->unit() : 1.0);
}

void UploadInfoViewMediator::onRegister()
{
    m_terms = label(QStringLiteral("uploadInfo"));
    m_continueLabel = label(QStringLiteral("continueLabel"));
    m_backLabel = label(QStringLiteral("cancelLabel"));
    if (MediatedView *v = view())
        v->setTitle(label(QStringLiteral("uploadLabel")));
    attachToView();
}

void UploadInfoViewMediator::activated()
{
    // A later activation must not restart the bar once showResult() has set its final width.
    if (m_activated)
        return;
    m_activated = true;
    Toolbar::hideToolBar();
    ScreenMediator::activated();
    // The bar sweeps from the start on, though it shows only while uploading.
    m_barWidth = BAR_START;
    m_statusMessage = label(QStringLiteral("uploadingStatus"));
    emit barChanged();
    m_frames.start();
}

void UploadInfoViewMediator::deactivated()
{
    stop();
}

void UploadInfoViewMediator::onRemove()
{
    stop();
}

void UploadInfoViewMediator::advanceBar()
{
    // A step that would pass the full width starts the sweep over at one step; the loader width is
    // read anew, so a changed view width is respected.
    const qreal next = m_barWidth + BAR_STEP;
    m_barWidth = next > loaderWidth() ? BAR_STEP : next;
    emit barChanged();
}

void UploadInfoViewMediator::startUploading()
{
    if (m_started || m_leaving)
        return;
    m_started = true;
    m_state = STATE_UPLOADING;
    emit stateChanged();
    // The progress is drawn before the work starts.
    QTimer::singleShot(0, this, &UploadInfoViewMediator::beginUpload);
}

// Runs on a later turn of the event loop than the button press, so back() may have been used in
// between and m_leaving is checked again. Without the proxy an empty list is handed over.
void UploadInfoViewMediator::beginUpload()
{
    if (m_leaving || !facade())
        return;
    const Proxy *items = facade()->retrieveProxy<Proxy>(ApplicationConst::PROXY_UPLOAD_IMAGE_DATA);
    m_uploadManager = new UploadManager(ApplicationConst::UPLOAD_URL(), this);
    connect(m_uploadManager, &UploadManager::completed, this, &UploadInfoViewMediator::completeHandler);
    connect(m_uploadManager, &UploadManager::failToUpload, this, &UploadInfoViewMediator::uploadFail);
    m_uploadManager->startUploading(items ? items->getData().toList() : QVariantList());
}

void UploadInfoViewMediator::completeHandler()
{
    showResult(QStringLiteral("pictureUploaded"), loaderWidth());
}

void UploadInfoViewMediator::uploadFail()
{
    showResult(QStringLiteral("pictureUploadedError"), 0);
}

void UploadInfoViewMediator::showResult(const QString &messageKey, qreal finalWidth)
{
    // Cuts the signals first, so one upload can report just one result.
    if (m_uploadManager)
        m_uploadManager->disconnect(this);
    m_frames.stop();
    m_barWidth = finalWidth;
    emit barChanged();
    if (m_leaving)
        return;
    // The pop-up may outlive the mediator, or back() may have been used while it was open; either
    // way closing it must not navigate again.
    QPointer<UploadInfoViewMediator> self(this);
    PopUpUtil::getInstance()->showPopup(QString(), label(messageKey), [self](int) {
        if (self && !self->m_leaving) {
            self->m_leaving = true;
            ApplicationStateManager::getInstance()->performBackOperation();
        }
    }, {label(QStringLiteral("closeLabel"))});
}

void UploadInfoViewMediator::back()
{
    stop();
    // A press while the screen slides out must not go back a second time.
    const Vildra *app = Vildra::instance();
    if (m_leaving || (app && app->navigator() && app->navigator()->isMoving()))
        return;
    m_leaving = true;
    ApplicationStateManager::getInstance()->performBackOperation();
}

void UploadInfoViewMediator::stop()
{
    m_frames.stop();
    if (m_uploadManager) {
        // Disconnected before stopping, so nothing the manager signals while it stops can open a
        // result pop-up.
        m_uploadManager->disconnect(this);
        m_uploadManager->stopUploading();
    }
}
