/*
 * Sends marked pictures one after another, using the marks on the gallery records as its queue.
 * tryNext takes the first marked record and starts an UploadManager for it; onTryEnded reads the
 * outcome and either starts the timer for another try or clears the mark and calls tryNext again.
 * A set m_manager means that a try is running, while m_active and m_holds bar new ones. Between
 * the start and the end of a try only the url is kept, and the record is looked up again by it,
 * because the picture may have been deleted meanwhile.
 */
#include "WaitingPictureSender.h"

#include "app/ApplicationFacade.h"
#include "app/ApplicationNotification.h"
#include "app/model/proxy/ImagesInfoVo.h"
#include "app/model/proxy/ImagesListModel.h"
#include "app/model/proxy/LanguagesVo.h"
#include "app/model/vo/ImageInfoVo.h"
#include "lib/util/RetryTimer.h"
#include "lib/util/UploadManager.h"
#include "platform/Platform.h"

#include <QNetworkInformation>
#include <QRandomGenerator>

namespace {
WaitingPictureSender *s_instance = nullptr;
}

WaitingPictureSender::WaitingPictureSender(const QUrl &uploadUrl, RetryTimer *timer, Platform *platform, QObject *parent)
    : QObject(parent), m_uploadUrl(uploadUrl), m_timer(timer), m_platform(platform)
{
    s_instance = this;
    m_timer->setParent(this);
    connect(m_timer, &RetryTimer::timeout, this, &WaitingPictureSender::tryNext);
}

WaitingPictureSender::~WaitingPictureSender()
{
    stopSending();
    // Cleared only if it still points here: a sender created later has taken the place and must
    // keep it.
    if (s_instance == this)
        s_instance = nullptr;
}

WaitingPictureSender *WaitingPictureSender::instance()
{
    return s_instance;
}

void WaitingPictureSender::watchNetwork()
{
    // Loaded once something waits: the backend's start is no cost of every start of the app.
    if (m_watchingNetwork)
        return;
    // Set before the backend is tried, so a platform without one is asked only once.
    m_watchingNetwork = true;
    // Where the platform has no backend (or no service behind it answers) the waits alone
    // bring the tries.
    if (!QNetworkInformation::instance() && !QNetworkInformation::load(QNetworkInformation::Feature::Reachability))
        return;
    QNetworkInformation *network = QNetworkInformation::instance();
    connect(network, &QNetworkInformation::reachabilityChanged, this, [this](QNetworkInformation::Reachability reachability) {
        if (reachability == QNetworkInformation::Reachability::Online)
            networkCameBack();
    });
}

QString WaitingPictureSender::newUploadId()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    QString id;
    // Each word is padded to eight digits, so 0x1f becomes "0000001f" and four words give 32
    // digits whatever their values.
    for (quint32 word : words)
        id += QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0'));
    return id;
}

ImagesInfoVo *WaitingPictureSender::images()
{
    ApplicationFacade *facade = ApplicationFacade::getInstance();
    return facade ? facade->retrieveProxy<ImagesInfoVo>(ImagesInfoVo::NAME) : nullptr;
}

ImageInfoVo *WaitingPictureSender::recordWithUrl(const QString &url)
{
    const ImagesInfoVo *list = images();
    if (!list || url.isEmpty())
        return nullptr;
    // Compared in the shown() form, the same one tryNext keeps in m_sendingUrl. If two records
    // share a url, the first is returned.
    for (ImageInfoVo *record : list->imagesList())
        if (shown(record->url()) == url)
            return record;
    return nullptr;
}

void WaitingPictureSender::save()
{
    ApplicationFacade::getInstance()->sendNotification(ApplicationNotification::SAVE_PERSISTED_DATA);
}

QString WaitingPictureSender::label(const QString &key)
{
    ApplicationFacade *facade = ApplicationFacade::getInstance();
    const auto *language = facade ? facade->retrieveProxy<LanguagesVo>(LanguagesVo::NAME) : nullptr;
    return language ? language->label(key) : QString();
}

QString WaitingPictureSender::uploadIdFor(ImageInfoVo *record)
{
    if (!record)
        return {};
    // Replaces an id that isUploadId does not accept, not only a missing one. A valid id is kept
    // across tries.
    if (!UploadManager::isUploadId(record->uploadId())) {
        record->setUploadId(newUploadId());
        // Before the first byte goes out: an app killed during the send keeps the id.
        save();
    }
    return record->uploadId();
}

void WaitingPictureSender::uploadEnded(const QString &url, const UploadOutcome &outcome)
{
    ImageInfoVo *record = recordWithUrl(url);
    if (!record)
        return;
    // Both a success and a final refusal clear the mark; only an outcome worth retrying sets it.
    const bool waiting = outcome.worthRetrying();
    if (record->waitingToSend() != waiting) {
        record->setWaitingToSend(waiting);
        if (ImagesInfoVo *list = images())
            list->imageChanged(record);
        save();
    }
    if (waiting) {
        watchNetwork();
        // Under the upload screen the wait starts when the screen goes (release).
        if (!m_timer->isActive() && !m_manager && m_holds == 0)
            m_timer->start(m_backoff.next());
    }
}

ImageInfoVo *WaitingPictureSender::firstWaiting() const
{
    const ImagesInfoVo *list = images();
    if (!list)
        return nullptr;
    for (ImageInfoVo *record : list->imagesList())
        if (record->waitingToSend())
            return record;
    return nullptr;
}

void WaitingPictureSender::hold()
{
    // Holds are counted, so two holders need two releases. A try dropped here keeps its record's
    // mark and is found again by firstWaiting.
    ++m_holds;
    stopSending();
    m_timer->stop();
}

void WaitingPictureSender::release()
{
    // The count goes down only when it is above zero, so a surplus release has no effect. With two
    // holds the first release stops at 1; the second reaches 0 and starts a wait, not an immediate
    // try.
    if (m_holds > 0 && --m_holds == 0 && m_active && firstWaiting() && !m_timer->isActive())
        m_timer->start(m_backoff.next());
}

void WaitingPictureSender::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    if (!active) {
        // Nothing goes out from the background: the try in progress is dropped, not failed.
        stopSending();
        m_timer->stop();
        return;
    }
    // The backoff is not reset here, so if this try fails the wait goes on from where it had got
    // to.
    tryNext();
}

void WaitingPictureSender::checkNow()
{
    tryNext();
}

void WaitingPictureSender::networkCameBack()
{
    m_backoff.reset();
    tryNext();
}

void WaitingPictureSender::tryNext()
{
    // A manager still in place means a picture is on its way; this check keeps the uploads to one
    // at a time.
    if (!m_active || m_holds > 0 || m_manager)
        return;
    m_timer->stop();
    ImageInfoVo *record = firstWaiting();
    if (!record) {
        m_backoff.reset();
        return;
    }
    watchNetwork();
    // Set up before the upload starts, so that a deletion during the try is noticed.
    watchDeletions();
    UploadItem item = record->uploadItem();
    // The item was built before uploadIdFor may have made a new id, so the id is put into it here.
    item.uploadId = uploadIdFor(record);
    m_sendingUrl = shown(record->url());
    m_manager = new UploadManager(m_uploadUrl, this);
    connect(m_manager, &UploadManager::completed, this, &WaitingPictureSender::onTryEnded);
    connect(m_manager, &UploadManager::failToUpload, this, &WaitingPictureSender::onTryEnded);
    m_manager->startUploading({item});
}

void WaitingPictureSender::onTryEnded()
{
    UploadManager *manager = m_manager;
    // The outcome and the url are copied first, because stopSending lets go of the manager and
    // clears m_sendingUrl.
    const UploadOutcome outcome = manager ? manager->outcome() : UploadOutcome();
    const QString url = m_sendingUrl;
    stopSending();
    ImageInfoVo *record = recordWithUrl(url);
    // The picture was deleted during the try; others may still be waiting, so the timer is started
    // for them.
    if (!record)
        return waitAndTry();
    // The mark stays, and the same record is first in line again when the timer fires.
    if (outcome.worthRetrying()) {
        m_timer->start(m_backoff.next());
        return;
    }
    record->setWaitingToSend(false);
    if (ImagesInfoVo *list = images())
        list->imageChanged(record);
    save();
    if (Platform *platform = m_platform) {
        const QString text = label(outcome.accepted() ? QStringLiteral("pictureSentToPark") : QStringLiteral("waitingPictureRefused"));
        if (!text.isEmpty())
            platform->showToast(text, TOAST_MS, Platform::ToastPosition::Bottom, Platform::ToastScope::App);
    }
    if (outcome.accepted())
        emit pictureSent(url);
    // The next waiting picture goes at once: the connection has just worked.
    m_backoff.reset();
    // This cannot pick the same picture again, as its mark was cleared above.
    tryNext();
}

void WaitingPictureSender::waitAndTry()
{
    if (firstWaiting() && !m_timer->isActive())
        m_timer->start(m_backoff.next());
}

void WaitingPictureSender::stopSending()
{
    if (m_manager) {
        // Disconnected first, so that nothing the manager signals while stopping comes back into
        // onTryEnded. It is deleted later because this may run inside one of its own signals.
        m_manager->disconnect(this);
        m_manager->stopUploading();
        m_manager->deleteLater();
        m_manager = nullptr;
    }
    m_sendingUrl.clear();
}

void WaitingPictureSender::watchDeletions()
{
    ImagesInfoVo *list = images();
    // The connections are made once per list; a second call with the same list would otherwise
    // double them.
    if (!list || list == m_watchedImages)
        return;
    if (m_watchedImages)
        m_watchedImages->imagesModel()->disconnect(this);
    m_watchedImages = list;
    const auto dropIfGone = [this] {
        // Rows of other pictures may go without disturbing the try; it is dropped only when its
        // own url is no longer found.
        if (m_manager && !recordWithUrl(m_sendingUrl)) {
            stopSending();
            waitAndTry();
        }
    };
    connect(list->imagesModel(), &QAbstractItemModel::rowsRemoved, this, dropIfGone);
    connect(list->imagesModel(), &QAbstractItemModel::modelReset, this, dropIfGone);
}

bool WaitingPictureSender::isSending() const
{
    return !m_manager.isNull();
}
