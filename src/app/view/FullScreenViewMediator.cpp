/*
 * Shows a list of pictures one at a time in three containers that trade the roles of previous,
 * current and next. The first activation takes the list and the index from the view's body, and
 * renderFirstTime fills the current container and its neighbours. A swipe rotates the three
 * pointers, gives the freed container the next neighbour and slides two containers with a pair of
 * animations, after which moveEnded settles positions and title. Deleting, uploading and
 * commenting act on the record at m_currentImageIndex, which is -1 once the last picture has been
 * deleted.
 */
#include "FullScreenViewMediator.h"

#include "app/ApplicationConst.h"
#include "app/ApplicationNotification.h"
#include "app/Vildra.h"
#include "app/component/ImageContainer.h"
#include "app/component/Toolbar.h"
#include "app/model/DeletePictureBody.h"
#include "app/model/proxy/ImagesInfoVo.h"
#include "app/model/vo/ImageInfoVo.h"
#include "app/util/ApplicationStateManager.h"
#include "app/view/ViewCatalog.h"
#include "lib/hub/Facade.h"
#include "lib/hub/TypedBody.h"
#include "lib/hub/Proxy.h"
#include "lib/util/IndicatorManager.h"
#include "lib/util/PopUpUtil.h"
#include "lib/util/TimeScale.h"
#include "lib/view/MediatedView.h"
#include "lib/view/SwipeArea.h"
#include "platform/Platform.h"

#include <QFile>
#include <QGuiApplication>
#include <QInputMethod>
#include <QPropertyAnimation>
#include <QTimer>

#include <cmath>

using C = ApplicationConst;
using N = ApplicationNotification;

namespace {
double rounded3(double value)
{
    // Rounds to three places, so 0.50004 and 0.5 compare as equal. Scales that differ only by such
    // a trace do not count as zoomed in.
    return std::round(value * 1000.0) / 1000.0;
}
} // namespace

FullScreenViewMediator::FullScreenViewMediator(QQuickItem *view) : ScreenMediator(NAME, view)
{
    // Having the group as parent puts both animations into it and leaves their deletion to it.
    m_currentTransition = new QPropertyAnimation(&m_transitionGroup);
    m_otherTransition = new QPropertyAnimation(&m_transitionGroup);
    for (QPropertyAnimation *a : {m_currentTransition, m_otherTransition}) {
        a->setPropertyName("x");
        a->setEasingCurve(QEasingCurve::OutCubic);
    }
    // The roles have already changed when a slide starts; this end signal brings positions,
    // visibility and title into line with them.
    connect(&m_transitionGroup, &QAbstractAnimation::finished, this, &FullScreenViewMediator::moveEnded);
}

FullScreenViewMediator::~FullScreenViewMediator()
{
    listenToKeyboard(false);
}

void FullScreenViewMediator::onRegister()
{
    MediatedView *v = view();
    if (v) {
        m_current = v->findChild<ImageContainer *>(QStringLiteral("imageContainer2"));
        m_previous = v->findChild<ImageContainer *>(QStringLiteral("imageContainer1"));
        m_next = v->findChild<ImageContainer *>(QStringLiteral("imageContainer3"));
    }
    m_ofLabel = label(QStringLiteral("ofLabel"));
    m_backLabel = label(QStringLiteral("backLabel"));
    m_saveLabel = label(QStringLiteral("saveLabel"));
    m_deleteLabel = label(QStringLiteral("deleteLabel"));
    m_uploadLabel = label(QStringLiteral("uploadLabel"));
    m_commentLabel = label(QStringLiteral("viewComment"));
    m_commentHint = label(QStringLiteral("commentLabel"));
    m_waitingLabel = label(QStringLiteral("waitingToSend"));
    emit labelsChanged();
    // A picture marked or sent meanwhile, whatever list the viewer was given.
    if (const auto *images = facade() ? facade()->retrieveProxy<ImagesInfoVo>(ImagesInfoVo::NAME) : nullptr)
        connect(images->imagesModel(), &QAbstractItemModel::dataChanged, this, &FullScreenViewMediator::waitingChanged);
    attachToView();
}

bool FullScreenViewMediator::deleteShown() const
{
    const Platform *platform = device();
    return platform && platform->profile().isIphone();
}

bool FullScreenViewMediator::uploadShown() const
{
    const QUrl screen = ViewCatalog::url(ViewCatalog::UPLOADINFO_VIEW);
    // A qrc url is looked up as a resource file: qrc:/a/b.qml becomes ":/a/b.qml", which QFile
    // understands. For another scheme only the form of the url is checked, not whether anything is
    // there.
    return screen.scheme() == QLatin1String("qrc") ? QFile::exists(QLatin1Char(':') + screen.path()) : screen.isValid();
}

qreal FullScreenViewMediator::captionHeight() const
{
    const Vildra *app = application();
    return CAPTION_HEIGHT * (app ? app->unit() : 1.0);
}

qreal FullScreenViewMediator::toolbarHeight() const
{
    const Vildra *app = application();
    return TOOLBAR_HEIGHT * (app ? app->unit() : 1.0);
}

void FullScreenViewMediator::setState(bool *field, bool value)
{
    // Taking the field by pointer lets several flags share one change check and one signal.
    if (*field == value)
        return;
    *field = value;
    emit stateChanged();
}

void FullScreenViewMediator::setCaption(const QString &text)
{
    if (text == m_caption)
        return;
    m_caption = text;
    emit captionChanged();
}

// --- The list ---------------------------------------------------------------------------

void FullScreenViewMediator::takeList(const PictureViewerBody &body)
{
    // A live list wins: the records and urls of the body are then ignored, and length() and
    // recordAt() follow the list as it changes.
    m_liveList = body.liveList.data();
    if (m_liveList)
        return;
    for (ImageInfoVo *record : body.records) {
        if (record)
            m_fixedList.append(record);
    }
    for (const QString &url : body.urls) {
        // A site's pictures come as bare addresses: records of our own hold them.
        auto record = std::make_unique<ImageInfoVo>();
        record->setUrl(url);
        // m_fixedList holds plain pointers, while m_ownedRecords keeps these records alive.
        // Records that came ready-made in the body are not owned here.
        m_fixedList.append(record.get());
        m_ownedRecords.push_back(std::move(record));
    }
}

int FullScreenViewMediator::length() const
{
    return m_liveList ? m_liveList->rowCount() : int(m_fixedList.size());
}

ImageInfoVo *FullScreenViewMediator::recordAt(int index) const
{
    // An index outside the list gives null, and so does the -1 left after the last deletion;
    // callers rely on this instead of checking the range themselves.
    if (index < 0 || index >= length())
        return nullptr;
    return m_liveList ? m_liveList->recordAt(index) : m_fixedList.at(index);
}

// --- Activation ---------------------------------------------------------------------------

void FullScreenViewMediator::activated()
{
    Toolbar::hideToolBar();
    listenToKeyboard(true);
    if (m_viewInitialized) {
        // Back from the upload screen: the same picture, nothing to load.
        IndicatorManager::removeBusyIndicator();
        return;
    }
    m_viewInitialized = true;
    setState(&m_gesturesEnabled, true);
    MediatedView *v = view();
    // A missing body, or one of another type, becomes an empty one and so an empty list.
    const PictureViewerBody body =
        v ? typedBody<PictureViewerBody>(v->viewData(), "FullScreenView").value_or(PictureViewerBody{}) : PictureViewerBody{};
    takeList(body);
    // An index of 7 in a list of 3 becomes 2. For an empty list the upper bound is held at 0,
    // since std::clamp needs a lower bound no greater than the upper one.
    m_currentImageIndex = std::clamp(body.index, 0, std::max(0, length() - 1));
    // A list of one never swipes, even when pictures are added to it later.
    if (length() > 1) {
        m_swipes = true;
        if (auto *area = v ? v->findChild<SwipeArea *>(QStringLiteral("swipeArea")) : nullptr)
            m_swipeConnection = connect(area, &SwipeArea::swiped, this, &FullScreenViewMediator::handleImageSwipe);
    }
    // Without all three containers there is nothing to lay out, and the busy indicator must not
    // stay up.
    if (!m_current || !m_previous || !m_next) {
        IndicatorManager::removeBusyIndicator();
        return;
    }
    // The bar first: the pictures are fitted into what it leaves of the screen, and a frame
    // taken before it showed would cut off the bottom of a tall picture.
    setState(&m_actionBarShown, !body.disableCommentsUpload);
    renderFirstTime();
    setViewTitle();
}

void FullScreenViewMediator::deactivated()
{
    listenToKeyboard(false);
    MediatedView *v = view();
    if (v && v->destructionPolicy() == NavigatorView::Never)
        return; // the upload screen lies over the viewer: it comes back as it was
    // Here the viewer is really being left: an open editor is closed without storing what was
    // typed.
    closeComments();
    disconnect(m_swipeConnection);
    m_swipes = false;
}

void FullScreenViewMediator::listenToKeyboard(bool on)
{
    // The old connections always go first. Each activation calls this with true, and they would
    // otherwise pile up.
    for (const auto &c : std::as_const(m_keyboardConnections))
        disconnect(c);
    m_keyboardConnections.clear();
    QInputMethod *input = QGuiApplication::inputMethod();
    if (!on || !input)
        return;
    // A hidden keyboard counts as height 0, whatever rectangle the input method still reports.
    auto changed = [this, input] {
        if (m_editorOpen)
            handleSoftkeyboardEvent(input->isVisible() ? input->keyboardRectangle().height() : 0);
    };
    m_keyboardConnections.append(connect(input, &QInputMethod::visibleChanged, this, changed));
    m_keyboardConnections.append(connect(input, &QInputMethod::keyboardRectangleChanged, this, changed));
}

// --- Laying out and moving the pictures --------------------------------------------------------

void FullScreenViewMediator::show(ImageContainer *container, bool shown)
{
    container->setVisible(shown);
}

void FullScreenViewMediator::waitForReady(ImageContainer *container)
{
    // Only one container is waited for at a time; a late signal from an earlier one must not take
    // the indicator down.
    disconnect(m_readyConnection);
    // A container that holds its picture already has nothing more to announce.
    if (container->isLoaded() || !container->isLoading()) {
        if (!container->isLoading())
            IndicatorManager::removeBusyIndicator();
        return;
    }
    // Serves once: the connection removes itself at the first signal, so a later load of the same
    // container does not touch the indicator.
    m_readyConnection = connect(container, &ImageContainer::ready, this, [this] {
        disconnect(m_readyConnection);
        IndicatorManager::removeBusyIndicator();
    });
}

void FullScreenViewMediator::renderFirstTime()
{
    IndicatorManager::showBusyIndicator(true, true);
    // Every layout starts from the same roles.
    MediatedView *v = view();
    // After swipes any of the three may be the current one, so the pointers are set back to 2, 1
    // and 3 before the layout.
    m_current = v->findChild<ImageContainer *>(QStringLiteral("imageContainer2"));
    m_previous = v->findChild<ImageContainer *>(QStringLiteral("imageContainer1"));
    m_next = v->findChild<ImageContainer *>(QStringLiteral("imageContainer3"));
    m_current->setX(0);
    show(m_current, true);
    show(m_previous, false);
    show(m_next, false);

    // The hidden containers get the size of the current one too, so that their pictures are fitted
    // before they slide in.
    for (ImageContainer *c : {m_current, m_previous, m_next}) {
        c->setContainerWidth(m_current->width());
        c->setContainerHeight(m_current->height());
    }
    m_imageInfoVo = recordAt(m_currentImageIndex);
    m_current->setImageInfo(m_imageInfoVo);
    // Asked only after the picture has been set, because it goes by the container's loading state.
    waitForReady(m_current);
    // At either end of the list there is no neighbour, and the container on that side is left
    // alone; the swipe handlers stop at the same ends.
    if (m_currentImageIndex > 0)
        m_previous->setImageInfo(recordAt(m_currentImageIndex - 1));
    if (m_currentImageIndex < length() - 1)
        m_next->setImageInfo(recordAt(m_currentImageIndex + 1));
}

void FullScreenViewMediator::handleImageSwipe(int horizontal)
{
    // A swipe during a slide is ignored; rotating the roles again would pull the containers away
    // from the running animations.
    if (!m_swipes || !m_current || moving() || m_currentImageIndex < 0)
        return;
    if (rounded3(m_current->contentScale()) > rounded3(m_current->minimumScale()))
        return; // zoomed in: the swipe belongs to the picture
    // -1 leads to the next picture; any other value leads to the previous one.
    if (horizontal == -1)
        replaceCurrentWithNext();
    else
        replaceCurrentWithPrevious();
}

void FullScreenViewMediator::replaceCurrentWithNext()
{
    if (m_currentImageIndex >= length() - 1)
        return;
    IndicatorManager::showBusyIndicator(true, true);
    ++m_currentImageIndex;
    // With containers A, B, C holding pictures 3, 4, 5 as previous, current and next, this makes B
    // previous, C current and A next. Only A needs a new picture, number 6; C was given its own
    // beforehand.
    ImageContainer *oldPrevious = m_previous;
    m_previous = m_current;
    m_current = m_next;
    m_next = oldPrevious;
    if (m_currentImageIndex + 1 < length())
        m_next->setImageInfo(recordAt(m_currentImageIndex + 1));
    // The old picture leaves to the left while the new one comes in from the right, one container
    // width away.
    const double w = m_current->containerWidth();
    move(m_previous, -w, m_current, w);
}

void FullScreenViewMediator::replaceCurrentWithPrevious()
{
    if (m_currentImageIndex <= 0)
        return;
    IndicatorManager::showBusyIndicator(true, true);
    --m_currentImageIndex;
    // The mirror of the step forward: A, B, C holding 3, 4, 5 become C, A, B, and C is given
    // picture 2.
    ImageContainer *oldNext = m_next;
    m_next = m_current;
    m_current = m_previous;
    m_previous = oldNext;
    if (m_currentImageIndex > 0)
        m_previous->setImageInfo(recordAt(m_currentImageIndex - 1));
    const double w = m_current->containerWidth();
    move(m_next, w, m_current, -w);
}

void FullScreenViewMediator::move(ImageContainer *leaving, double leavingTo, ImageContainer *coming, double comingFrom)
{
    m_currentTransition->setTargetObject(leaving);
    m_currentTransition->setStartValue(leaving->x());
    m_currentTransition->setEndValue(leavingTo);
    m_otherTransition->setTargetObject(coming);
    m_otherTransition->setStartValue(comingFrom);
    m_otherTransition->setEndValue(0.0);
    // Placed at its starting point before it is made visible; it would otherwise flash up wherever
    // it last stood.
    coming->setX(comingFrom);
    show(coming, true);
    waitForReady(coming);
    // At least 1 ms, so that timers scaled to zero still leave an animation with a length. Both
    // get the same duration and so arrive together.
    const int ms = std::max(1, TimeScale::ms(MOVE_MS));
    m_currentTransition->setDuration(ms);
    m_otherTransition->setDuration(ms);
    m_transitionGroup.start();
}

void FullScreenViewMediator::finishMove()
{
    // Jumping to the end finishes the group, so moveEnded runs just as after a full slide.
    if (moving())
        m_transitionGroup.setCurrentTime(m_transitionGroup.duration());
}

void FullScreenViewMediator::moveEnded()
{
    show(m_current, true);
    m_current->setX(0);
    show(m_previous, false);
    show(m_next, false);
    // The record follows the index only now, at the end of the slide, while m_currentImageIndex
    // changed at its start.
    m_imageInfoVo = recordAt(m_currentImageIndex);
    setViewTitle();
}

void FullScreenViewMediator::setViewTitle()
{
    // Index 2 in a list of 10 reads as 3 and 10 around the label. After the last deletion the
    // index of -1 gives 0 and 0.
    if (MediatedView *v = view())
        v->setTitle(QStringLiteral("%1 %2 %3").arg(m_currentImageIndex + 1).arg(m_ofLabel).arg(length()));
    // Another picture may now be the current one, and its mark can differ from the last one's.
    emit waitingChanged();
}

bool FullScreenViewMediator::currentWaiting() const
{
    const ImageInfoVo *record = recordAt(m_currentImageIndex);
    return record && record->waitingToSend();
}

// --- The top bar and the action bar -------------------------------------------------------------

void FullScreenViewMediator::back()
{
    // A press while the screen slides out must not go back a second time.
    const Vildra *app = application();
    if (app && app->navigator() && app->navigator()->isMoving())
        return;
    ApplicationStateManager::getInstance()->performBackOperation();
}

void FullScreenViewMediator::seekDeleteConfirmation()
{
    if (!m_actionBarEnabled)
        return;
    // The answer may come after the viewer has gone, so the callback holds a guarded pointer.
    // Button 1 is taken as the first label, the confirming one.
    QPointer<FullScreenViewMediator> self(this);
    PopUpUtil::getInstance()->showPopup(QString(), label(QStringLiteral("pictureDeleteMsg")), [self](int button) {
        if (self && button == 1)
            self->deleteImage();
    }, {label(QStringLiteral("okLabel")), label(QStringLiteral("cancelLabel"))});
}

void FullScreenViewMediator::deleteImage()
{
    if (length() == 0 || m_currentImageIndex < 0)
        return;
    ImageInfoVo *record = recordAt(m_currentImageIndex);
    if (!record)
        return;
    // The url is read before the notification is sent. Afterwards the record may no longer exist,
    // and its pointer serves only as a value to look for in the fixed list.
    sendNotification(N::DELETE_PICTURE, QVariant::fromValue(DeletePictureBody{shown(record->url())}));
    // A list of our own loses the picture too; the live list has lost it already.
    m_fixedList.removeOne(record);
    // No container may keep the gone record: its address can come back for another one.
    for (ImageContainer *c : {m_current, m_previous, m_next})
        c->removeSource();
    m_imageInfoVo = nullptr;
    if (length() == 0) {
        setState(&m_actionBarEnabled, false);
        // With -1 recordAt gives null, so uploading and commenting have nothing to act on, and
        // swipes are turned away.
        m_currentImageIndex = -1;
        closeComments();
    } else {
        // Moves to the picture before the deleted one: deleting index 3 shows index 2. Deleting
        // index 0 stays at 0, which is now the following picture.
        if (m_currentImageIndex > 0)
            --m_currentImageIndex;
        m_currentImageIndex = std::min(m_currentImageIndex, length() - 1);
        renderFirstTime();
    }
    setViewTitle();
}

void FullScreenViewMediator::uploadImage()
{
    ImageInfoVo *record = recordAt(m_currentImageIndex);
    if (!record || !m_actionBarEnabled || !uploadShown())
        return;
    IndicatorManager::showBusyIndicator(false, false);
    const QVariant item = QVariant::fromValue(record->uploadItem());
    // An entry left from an earlier upload goes first, so the upload screen finds only this
    // picture under the name.
    if (facade()->hasProxy(C::PROXY_UPLOAD_IMAGE_DATA))
        facade()->removeProxy(C::PROXY_UPLOAD_IMAGE_DATA);
    facade()->registerProxy(new Proxy(C::PROXY_UPLOAD_IMAGE_DATA, QVariantList{item}));
    sendNotification(N::CHANGE_VIEW, item, C::VIEW_UPLOADINFO);
}

// --- The comment editor ---------------------------------------------------------------------

void FullScreenViewMediator::viewComment()
{
    ImageInfoVo *record = recordAt(m_currentImageIndex);
    if (!record || !m_actionBarEnabled)
        return;
    // Opening again drops what was typed and shows the stored comment.
    m_caption.clear();
    setCaption(shown(record->comments()));
    // Needed when the stored comment is empty: m_caption was just cleared, so setCaption sees no
    // change and stays silent, and the field would keep the typed text.
    emit captionChanged();
    setState(&m_editorOpen, true);
    setState(&m_saveShown, true);
    setState(&m_gesturesEnabled, false);
    if (m_current)
        m_current->setEnabled(false);
    // Puts the editor at the bottom edge at first; the keyboard signals move it up from there.
    handleSoftkeyboardEvent(0);
}

void FullScreenViewMediator::handleSoftkeyboardEvent(qreal keyboardHeight)
{
    const MediatedView *v = view();
    if (!v)
        return;
    // In a view 800 high with a caption of 60, a keyboard of 300 puts the editor at 440; without a
    // keyboard it sits at 740.
    m_editorY = v->height() - (keyboardHeight + captionHeight());
    emit stateChanged();
}

void FullScreenViewMediator::saveComments()
{
    if (!m_editorOpen)
        return;
    if (ImageInfoVo *record = recordAt(m_currentImageIndex)) {
        // The record is changed first, then the list is told and the save is asked for, so both
        // work with the new comment.
        record->setComments(m_caption);
        if (auto *images = facade()->retrieveProxy<ImagesInfoVo>(ImagesInfoVo::NAME))
            images->imageChanged(record);
        sendNotification(N::SAVE_PERSISTED_DATA);
    }
    closeComments();
}

void FullScreenViewMediator::closeComments()
{
    if (!m_editorOpen)
        return;
    setState(&m_editorOpen, false);
    setState(&m_gesturesEnabled, true);
    if (m_current)
        m_current->setEnabled(true);
    QPointer<FullScreenViewMediator> self(this);
    // The save button goes one turn of the event loop after the editor. If the editor has been
    // opened again by then, the check leaves the button in place.
    QTimer::singleShot(0, this, [self] {
        if (self && !self->m_editorOpen)
            self->setState(&self->m_saveShown, false);
    });
}
