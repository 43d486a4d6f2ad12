/*
 * Runs a site's page: its texts, a swipeable strip of thumbnails, reading aloud, and the button
 * that marks the site complete. Registration takes the site, reward id and arrival flag from the
 * view's data; the first activation releases the thumbnails and with them the strip's height. A
 * press and release on the strip either moves it by one picture or opens the full-screen viewer,
 * with m_swipeInProgress keeping one gesture from doing both. Completing the site leads to the
 * reward screen or back.
 */
#include "SiteViewMediator.h"

#include "app/ApplicationConst.h"
#include "app/ApplicationNotification.h"
#include "app/Vildra.h"
#include "app/component/Toolbar.h"
#include "app/model/DistanceText.h"
#include "app/model/PictureViewerBody.h"
#include "app/model/ReadAloud.h"
#include "app/model/ReadAloudSetting.h"
#include "app/model/RewardViewBody.h"
#include "app/model/SiteViewBody.h"
#include "app/model/proxy/SitesVo.h"
#include "app/model/proxy/ToursVo.h"
#include "app/model/vo/SiteVo.h"
#include "app/renderers/ImageItemRenderer.h"
#include "app/skins/SkinStyle.h"
#include "app/util/ApplicationStateManager.h"
#include "lib/hub/Facade.h"
#include "lib/hub/TypedBody.h"
#include "lib/util/CustomDataGroup.h"
#include "lib/util/TimeScale.h"
#include "lib/view/MediatedView.h"
#include "platform/Platform.h"

#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {
qreal unit()
{
    const Vildra *app = Vildra::instance();
    return app ? app->unit() : 1.0;
}
} // namespace

SiteViewMediator::SiteViewMediator(QQuickItem *view) : ScreenMediator(NAME, view) {}

SiteViewMediator::~SiteViewMediator()
{
    // The strip is the view's and may change size while the bases take the mediator out of
    // the view: no signal of it may reach this part of the mediator once it is gone.
    if (m_group)
        disconnect(m_group, nullptr, this, nullptr);
    // The animation is made without a parent, so one still running when the page goes is deleted
    // here.
    delete m_move;
}

QString SiteViewMediator::subHeading() const
{
    return m_model ? m_model->subHeading().value_or(QString()) : QString();
}

QString SiteViewMediator::siteDescription() const
{
    return m_model ? m_model->description().value_or(QString()) : QString();
}

bool SiteViewMediator::completeVisible() const
{
    return m_model && m_model->visited();
}

int SiteViewMediator::pictureCount() const
{
    return m_model ? int(m_model->images_thumb().size()) : 0;
}

qreal SiteViewMediator::stripWidth() const
{
    return m_group ? m_group->width() : 0;
}

qreal SiteViewMediator::stripHeight() const
{
    // Zero until the first activation has filled the thumbnails, and for a site without pictures.
    if (!m_populated || pictureCount() == 0)
        return 0;
    // Follows m_heightIndex, not the visible index: during a swipe the strip keeps the old
    // picture's height and takes the new one when the move ends.
    return ImageItemRenderer::scaledHeightFor(m_thumbnails.value(m_heightIndex), stripWidth());
}

qreal SiteViewMediator::spacerHeight() const
{
    return 15 * unit();
}

qreal SiteViewMediator::secondarySidePadding() const
{
    return 15 * unit();
}

qreal SiteViewMediator::secondaryTopPadding() const
{
    return (pictureCount() >= 2 ? 10 : 15) * unit();
}

qreal SiteViewMediator::groupPadding() const
{
    return SkinStyle::number(STYLE_NAME, QStringLiteral("groupPadding")) * unit();
}

qreal SiteViewMediator::completeHeight() const
{
    return 45 * unit();
}

void SiteViewMediator::onRegister()
{
    m_backLabel = label(QStringLiteral("backLabel"));
    m_completeLabel = label(QStringLiteral("completeLabel"));
    MediatedView *v = view();
    if (v) {
        const SiteViewBody body = typedBody<SiteViewBody>(v->viewData(), "siteView").value_or(SiteViewBody{});
        // The site is not owned here. It stays null when the view's data is missing or of another
        // type, so the methods reading it test it first.
        m_model = body.site;
        m_rewardId = body.rewardId;
        m_arrived = body.arrived;
        v->setTitle(m_model ? m_model->heading().value_or(QString()) : QString());
        m_group = v->findChild<CustomDataGroup *>(QStringLiteral("imageGroup"));
        if (m_group)
            connect(m_group, &QQuickItem::widthChanged, this, &SiteViewMediator::stripWidthChanged);
    }
    // Only a visited site that is not yet completed can be marked; markSiteComplete() relies on
    // this flag and clears it.
    m_completeEnabled = m_model && m_model->visited() && !m_model->completed();

    Platform *platform = device();
    // Parented to this mediator, which therefore deletes it. Without a device both the speech
    // service and the platform are passed as null.
    m_readAloud = new ReadAloud(platform ? platform->speech() : nullptr, platform, application(),
                                DistanceText::localeNamed(label(QStringLiteral("numberLocale"))),
                                {label(QStringLiteral("listenLabel")), label(QStringLiteral("pauseListeningLabel")),
                                 label(QStringLiteral("resumeListeningLabel"))},
                                this);
    // Read in the order of the page: heading, subheading, description.
    if (m_model)
        m_readAloud->setText(ReadAloud::compose({m_model->heading().value_or(QString()), subHeading(), siteDescription()}));
    attachToView();
}

void SiteViewMediator::stripWidthChanged()
{
    // A new width moves every picture: the one in view stays in view, locked or not.
    if (m_group && !m_move) {
        const bool locked = m_group->locked();
        m_group->setLocked(false);
        // Pictures lie side by side, each as wide as the strip: with picture 2 in view and a new
        // width of 400, the strip moves to 800.
        m_group->setHorizontalScrollPosition(m_currentVisibleIndex * stripWidth());
        m_group->setLocked(locked);
    }
    emit stripHeightChanged();
}

void SiteViewMediator::activated()
{
    // Every button is up: the site page is none of the toolbar's own screens.
    Toolbar::showToolBar();
    if (!m_populated)
        populateImages();
    // "Read aloud when I arrive": once, when "Read more" on arrival opened the page.
    if (!m_activatedOnce && m_arrived && ReadAloudSetting::enabled(facade()))
        m_readAloud->startWhenAvailable();
    // Set at every activation, whether or not the voice started, so coming back from the viewer
    // does not start the reading again.
    m_activatedOnce = true;
    ScreenMediator::activated();
}

void SiteViewMediator::deactivated()
{
    // Left for another screen (the viewer too): the voice stops with the page.
    if (m_readAloud)
        m_readAloud->stop();
}

void SiteViewMediator::populateImages()
{
    // Set before the early return, so a site without pictures is not tried again at each
    // activation.
    m_populated = true;
    if (pictureCount() == 0)
        return;
    m_thumbnails = m_model->images_thumb();
    emit thumbnailsChanged();
    emit stripHeightChanged();
}

void SiteViewMediator::back()
{
    if (m_backPressed)
        return;
    // Latched at the first press; a second one during the transition would otherwise leave two
    // screens.
    m_backPressed = true;
    ApplicationStateManager::getInstance()->performBackOperation();
}

void SiteViewMediator::stripPressed(qreal x, qreal y)
{
    m_pressed = true;
    m_pressedAt = QPointF(x, y);
}

void SiteViewMediator::stripReleased(qreal x, qreal y)
{
    // A release without a press before it is ignored, as m_pressedAt would hold an old position.
    if (!m_pressed)
        return;
    m_pressed = false;
    const qreal dx = x - m_pressedAt.x();
    const qreal dy = y - m_pressedAt.y();
    // Only sideways movements are swipes; an upward or downward one scrolls the page.
    if (pictureCount() >= 2 && std::abs(dx) >= SWIPE_DISTANCE * unit() && std::abs(dx) > std::abs(dy)) {
        // A swipe dropped because the strip is still moving ends in a release all the same,
        // and that release must not open the viewer either.
        if (m_move)
            m_swipeInProgress = true;
        // A finger moving left gives -1, which brings the next picture; moving right gives 1 and
        // the previous one.
        swipeImage(dx < 0 ? -1 : 1);
    }
    // Called after every release. After a swipe it only clears the flag; otherwise it opens the
    // viewer.
    showEnlargedPicture();
}

void SiteViewMediator::swipeImage(int horizontalOffset)
{
    // One move at a time: a second animation would replace the pointer to the running one and
    // fight it over the position.
    if (pictureCount() < 2 || m_move)
        return;
    if (m_group)
        m_group->setLocked(false);
    // Set even when the strip turns out to have nowhere to go, so a swipe past the last picture
    // does not open the viewer.
    m_swipeInProgress = true;
    const int last = pictureCount() - 1;
    // With three pictures, -1 at index 0 gives 1, while -1 at index 2 is held at 2.
    const int target = std::clamp(m_currentVisibleIndex + (horizontalOffset == -1 ? 1 : -1), 0, last);

    const qreal from = m_group ? m_group->horizontalScrollPosition() : 0;
    // Measured from where the strip really is. At position 0 with a width of 320 and target 1 the
    // distance is 320; at an end, with the strip in place, it is 0 and no animation is made.
    const qreal distance = target * stripWidth() - from;
    m_currentVisibleIndex = target;
    emit currentVisibleIndexChanged();
    if (distance == 0 || !m_group)
        return;

    m_move = new QVariantAnimation();
    m_move->setStartValue(from);
    m_move->setEndValue(from + distance);
    m_move->setDuration(TimeScale::ms(STRIP_ANIMATION_MS));
    connect(m_move, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        if (m_group)
            m_group->setHorizontalScrollPosition(value.toReal());
    });
    const qreal end = from + distance;
    // The end position is captured by value, as the local variable is gone when the animation
    // finishes.
    connect(m_move, &QVariantAnimation::finished, this, [this, end] { completeImageSwipe(end); });
    m_move->start();
}

void SiteViewMediator::completeImageSwipe(qreal position)
{
    if (m_group) {
        // Sets the exact end position before locking, whatever value the last animation step
        // delivered.
        m_group->setHorizontalScrollPosition(position);
        m_group->setLocked(true);
    }
    m_heightIndex = m_currentVisibleIndex;
    emit stripHeightChanged();
    // Deleted later because this runs inside the animation's own finished signal. Clearing the
    // pointer is what allows the next swipe.
    m_move->deleteLater();
    m_move = nullptr;
}

void SiteViewMediator::showEnlargedPicture()
{
    if (m_swipeInProgress) {
        m_swipeInProgress = false;
        return;
    }
    if (!m_model || pictureCount() == 0)
        return;
    // The viewer makes records of its own from these addresses: the built-in pictures as the
    // resources they are compiled into.
    PictureViewerBody pictures;
    for (const QString &path : m_model->images())
        pictures.urls.append(QStringLiteral("qrc") + ImageItemRenderer::resourceOf(path));
    // The strip counts in images_thumb() and the viewer in images(), so the two lists must keep
    // the same order for the tapped picture to open.
    pictures.index = m_currentVisibleIndex;
    pictures.disableCommentsUpload = true;
    sendNotification(ApplicationNotification::CHANGE_VIEW, QVariant::fromValue(pictures), ApplicationConst::VIEW_FULLSCREEN);
}

void SiteViewMediator::markSiteComplete()
{
    if (!m_model || !m_completeEnabled)
        return;
    m_model->setCompleted(true);
    // Cleared before anything is sent, so a repeated press finds the button disabled and does not
    // save or navigate twice.
    m_completeEnabled = false;
    emit completeEnabledChanged();
    // Saved at once: a completion must survive the app being stopped right after it.
    sendNotification(ApplicationNotification::SAVE_PERSISTED_DATA);
    processForReward();
}

// Makes exactly one move away from the page: to the reward screen when the reward id leads to a
// tour and the sites proxy reports all of that tour's sites visited, otherwise back. A page opened
// without a reward id always goes back.
void SiteViewMediator::processForReward()
{
    if (!m_rewardId.isEmpty() && facade()) {
        const auto *tours = facade()->retrieveProxy<ToursVo>(ToursVo::NAME);
        const auto *sites = facade()->retrieveProxy<SitesVo>(SitesVo::NAME);
        const TourVo *tour = tours ? tours->getTourVoByRewardId(m_rewardId) : nullptr;
        if (tour && sites && sites->isAllTourSiteVisited(tour->sites())) {
            sendNotification(ApplicationNotification::CHANGE_VIEW, QVariant::fromValue(RewardViewBody{m_rewardId}),
                             ApplicationConst::VIEW_REWARDS);
            // Without this return the back operation below would follow the change to the reward
            // screen.
            return;
        }
    }
    ApplicationStateManager::getInstance()->performBackOperation();
}
