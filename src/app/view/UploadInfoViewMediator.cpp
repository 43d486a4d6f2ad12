/*
 * Takes one upload from the terms to its result. Continue switches the state and queues the start,
 * which gathers the items, holds the waiting pictures' sender and hands the list to the upload
 * manager. The manager's signals move the bar and end in the result window, whose closing leads
 * back. Leaving is marked by one flag, so that the window's answer, its closing and the back
 * button together go back only once. The clean-up runs from several places, so it has to bear
 * being called repeatedly.
 */
#include "UploadInfoViewMediator.h"

#include "app/ApplicationConst.h"
#include "app/Vildra.h"
#include "app/component/Toolbar.h"
#include "app/model/vo/ImageInfoVo.h"
#include "app/util/ApplicationStateManager.h"
#include "app/util/WaitingPictureSender.h"
#include "lib/hub/Facade.h"
#include "lib/hub/Proxy.h"
#include "lib/util/PopUpUtil.h"
#include "lib/util/UploadManager.h"
#include "lib/util/UploadProtocol.h"
#include "lib/view/MediatedView.h"
#include "lib/view/ViewNavigator.h"

UploadInfoViewMediator::UploadInfoViewMediator(QQuickItem *view) : ScreenMediator(NAME, view)
{
}

UploadInfoViewMediator::~UploadInfoViewMediator()
{
    stop();
}

qreal UploadInfoViewMediator::loaderWidth() const
{
    const Vildra *app = application();
    const MediatedView *v = view();
    // Until the view has a width, the window's width is used. A width of 360 gives a track of 300,
    // and anything under 60 gives 0 rather than a negative width.
    const qreal width = v && v->width() > 0 ? v->width() : (app ? app->windowWidth() : 0);
    return qMax<qreal>(0, width - 60);
}

qreal UploadInfoViewMediator::loaderHeight() const
{
    const Vildra *app = application();
    return 25 * (app ? app->unit() : 1.0);
}

qreal UploadInfoViewMediator::progressBarHeight() const
{
    const Vildra *app = application();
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
    // Only the first activation sets the screen up; a later one would put the bar back to 0.
    if (m_activated)
        return;
    m_activated = true;
    Toolbar::hideToolBar();
    ScreenMediator::activated();
    m_barWidth = 0;
    m_statusMessage = label(QStringLiteral("uploadingStatus"));
    emit barChanged();
}

void UploadInfoViewMediator::deactivated()
{
    stop();
}

void UploadInfoViewMediator::onRemove()
{
    stop();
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

void UploadInfoViewMediator::beginUpload()
{
    // The screen may have been left between the press on Continue and this queued call.
    if (m_leaving || !facade())
        return;
    const Proxy *items = facade()->retrieveProxy<Proxy>(ApplicationConst::PROXY_UPLOAD_IMAGE_DATA);
    QList<UploadItem> list;
    // Entries that are not upload items are passed over, and without the proxy the list is simply
    // empty.
    for (const QVariant &item : items ? items->getData().toList() : QVariantList())
        if (item.canConvert<UploadItem>())
            list.append(item.value<UploadItem>());
    if (WaitingPictureSender *sender = WaitingPictureSender::instance()) {
        // Paired with the release in stop(); the flag makes sure that each hold is released once.
        sender->hold();
        m_holdingSender = true;
    }
    if (!list.isEmpty()) {
        // A reference, so the id set below is in the list that goes to the manager.
        UploadItem &item = list.first();
        m_url = item.url;
        // The picture keeps one id however often it is sent; it is saved before the first send.
        if (ImageInfoVo *record = WaitingPictureSender::recordWithUrl(m_url))
            item.uploadId = WaitingPictureSender::uploadIdFor(record);
    }
    m_uploadManager = new UploadManager(ApplicationConst::UPLOAD_URL(), this);
    connect(m_uploadManager, &UploadManager::completed, this, &UploadInfoViewMediator::completeHandler);
    connect(m_uploadManager, &UploadManager::failToUpload, this, &UploadInfoViewMediator::uploadFail);
    connect(m_uploadManager, &UploadManager::progress, this, &UploadInfoViewMediator::onProgress);
    m_uploadManager->startUploading(list);
}

void UploadInfoViewMediator::onProgress(qint64 sent, qint64 total)
{
    // Without a known total there is no share to work out, and a zero would be divided by.
    if (total <= 0)
        return;
    // Never back: a body sent again from its start would not undo what the visitor saw.
    const qreal width = loaderWidth() * BODY_SHARE * qBound(0.0, qreal(sent) / qreal(total), 1.0);
    // On a track of 300, half the bytes give 142.5 and all of them 285; the last 15 are filled by
    // completeHandler().
    if (width > m_barWidth) {
        m_barWidth = width;
        emit barChanged();
    }
}

void UploadInfoViewMediator::completeHandler()
{
    showResult(UploadOutcome(UploadOutcome::Kind::Accepted), loaderWidth());
}

void UploadInfoViewMediator::uploadFail()
{
    // The manager is held by a guarded pointer; if it is gone, a default outcome is shown. The bar
    // goes back to 0.
    showResult(m_uploadManager ? m_uploadManager->outcome() : UploadOutcome(), 0);
}

QString UploadInfoViewMediator::messageKey(const UploadOutcome &outcome)
{
    switch (outcome.kind()) {
    case UploadOutcome::Kind::Accepted:
        return QStringLiteral("pictureUploaded");
    case UploadOutcome::Kind::Refused:
        if (outcome.reason() == QLatin1String(UploadProtocol::Reason::TOO_LARGE))
            return QStringLiteral("pictureRefusedTooLarge");
        if (outcome.reason() == QLatin1String(UploadProtocol::Reason::NOT_JPEG))
            return QStringLiteral("pictureRefusedNotJpeg");
        // Any other reason for a refusal gets the general message.
        return QStringLiteral("pictureRefused");
    case UploadOutcome::Kind::ServerError:
        return QStringLiteral("pictureUploadServerError");
    case UploadOutcome::Kind::Unreadable:
        return QStringLiteral("pictureUnreadable");
    case UploadOutcome::Kind::NoConnection:
        break;
    }
    return QStringLiteral("pictureUploadedError");
}

void UploadInfoViewMediator::showResult(const UploadOutcome &outcome, qreal finalWidth)
{
    // Cut off first, so that a later signal of the same manager cannot bring up a second result.
    if (m_uploadManager)
        m_uploadManager->disconnect(this);
    m_barWidth = finalWidth;
    emit barChanged();
    // Told before the check for leaving, so the sender learns the outcome even when no window is
    // opened.
    if (WaitingPictureSender *sender = WaitingPictureSender::instance())
        sender->uploadEnded(m_url, outcome);
    if (m_leaving)
        return;
    // The window keeps this callback and may outlive the mediator; the guarded pointer is then
    // null and nothing is called.
    QPointer<UploadInfoViewMediator> self(this);
    PopUpUtil *popUp = PopUpUtil::getInstance();
    popUp->showPopup(QString(), label(messageKey(outcome)), [self](int) {
        if (self)
            self->leave();
    }, {label(QStringLiteral("closeLabel"))});
    // The back key closes the window without an answer: it leaves the finished screen too.
    connect(popUp, &PopUpUtil::openChanged, this, [this, popUp] {
        if (!popUp->isOpen()) {
            // Disconnected first so that one closing queues one call, and queued so that the
            // screen is left only after the window has finished sending its signal.
            popUp->disconnect(this);
            QMetaObject::invokeMethod(this, &UploadInfoViewMediator::leave, Qt::QueuedConnection);
        }
    });
}

void UploadInfoViewMediator::leave()
{
    if (m_leaving)
        return;
    m_leaving = true;
    ApplicationStateManager::getInstance()->performBackOperation();
}

void UploadInfoViewMediator::back()
{
    stop();
    // A press while the screen slides out must not go back a second time.
    const Vildra *app = application();
    if (m_leaving || (app && app->navigator() && app->navigator()->isMoving()))
        return;
    // Set before going back, so that a start still in the queue or a late answer from the window
    // finds it and does nothing.
    m_leaving = true;
    ApplicationStateManager::getInstance()->performBackOperation();
}

void UploadInfoViewMediator::stop()
{
    if (m_uploadManager) {
        // Disconnected before stopping, so that nothing the manager signals while it stops reaches
        // the result window.
        m_uploadManager->disconnect(this);
        m_uploadManager->stopUploading();
    }
    // Drops the listener on the window's closing, which would otherwise still lead to leave().
    PopUpUtil::getInstance()->disconnect(this);
    if (m_holdingSender) {
        m_holdingSender = false;
        if (WaitingPictureSender *sender = WaitingPictureSender::instance())
            sender->release();
    }
}
