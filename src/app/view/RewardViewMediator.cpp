/*
 * Fills the reward screen from the reward named in the view's data and shares its message through
 * the social client. Registration creates the client and looks for an existing sign-in; each
 * activation reads the reward and the labels afresh and announces them with one signal. A share
 * runs from postOnFacebook(), through login() when no sign-in was found at set-up, to
 * doPostOnFacebook(), and ends in a pop-up telling success or failure.
 */
#include "RewardViewMediator.h"

#include "app/ApplicationConst.h"
#include "app/ApplicationNotification.h"
#include "app/Vildra.h"
#include "app/component/Toolbar.h"
#include "app/model/RewardViewBody.h"
#include "app/model/proxy/RewardsVo.h"
#include "app/util/SocialService.h"
#include "lib/hub/Facade.h"
#include "lib/hub/TypedBody.h"
#include "lib/social/SocialClient.h"
#include "lib/util/PopUpUtil.h"
#include "lib/view/MediatedView.h"
#include "lib/view/StyleSheet.h"

#include <QPointer>

namespace {
qreal unit()
{
    const Vildra *app = Vildra::instance();
    return app ? app->unit() : 1.0;
}
} // namespace

RewardViewMediator::RewardViewMediator(QQuickItem *view) : ScreenMediator(NAME, view) {}

// Defined here because the header only declares SocialClient, and the unique_ptr needs the
// complete type to delete it.
RewardViewMediator::~RewardViewMediator() = default;

qreal RewardViewMediator::buttonSidePadding() const
{
    return 10 * unit();
}

qreal RewardViewMediator::continueHeight() const
{
    return 45 * unit();
}

void RewardViewMediator::onRegister()
{
    if (MediatedView *v = view())
        v->setActionBarVisible(false);
    // Must be set before the view is attached: login() and doPostOnFacebook() use the client
    // without a null check.
    m_client = SocialService::createClient();
    // The client's answer may come after the screen has gone, so the callbacks hold a guarded
    // pointer and do nothing once it is null.
    QPointer<RewardViewMediator> self(this);
    m_client->init([self](bool ok, const QVariantMap &user) {
        // A sign-in found on this device; without one nothing changes and "Share" signs in.
        if (!self || !ok)
            return;
        self->m_isFBLogin = true;
        self->m_userName = user.value(QStringLiteral("first_name")).toString();
    });
    attachToView();
}

void RewardViewMediator::activated()
{
    Toolbar::hideToolBar();
    const auto *rewards = facade() ? facade()->retrieveProxy<RewardsVo>(RewardsVo::NAME) : nullptr;
    const MediatedView *v = view();
    // Missing or differently typed view data gives an empty id, the same as having no view.
    const QString id = v ? typedBody<RewardViewBody>(v->viewData(), "rewardsView").value_or(RewardViewBody{}).rewardId : QString();
    m_rewardVo = rewards ? rewards->getRewardData(id) : nullptr;
    m_heading = m_rewardVo ? m_rewardVo->title().value_or(QString()) : QString();
    m_tourStatus = m_rewardVo ? m_rewardVo->completeMessage().value_or(QString()) : QString();
    m_rewardImage = StyleSheet::instance()->image(STYLE_NAME, QStringLiteral("icon"));
    m_shareLabel = label(QStringLiteral("shareToLabel"));
    m_continueLabel = label(QStringLiteral("continueLabel"));
    // Sent once all the fields are set, since every text and the image share this signal; the busy
    // indicator goes only afterwards.
    emit filled();
    ScreenMediator::activated();
}

void RewardViewMediator::continueWithTour()
{
    sendNotification(ApplicationNotification::CHANGE_VIEW, QVariantMap(), ApplicationConst::VIEW_TOURS);
}

void RewardViewMediator::postOnFacebook()
{
    // Without a reward there is no message to post, so the press does not even start a sign-in.
    if (!m_rewardVo)
        return;
    if (m_isFBLogin)
        doPostOnFacebook();
    else
        login();
}

void RewardViewMediator::login()
{
    QPointer<RewardViewMediator> self(this);
    m_client->login(PERMISSIONS, [self](bool ok, const QVariantMap &user) {
        if (self)
            self->onLogin(ok, user);
    });
}

void RewardViewMediator::onLogin(bool ok, const QVariantMap &user)
{
    if (!ok) {
        // A refused or failed sign-in ends the share with the same pop-up as a failed post.
        showResult(QStringLiteral("failLabel"), QStringLiteral("failMessage"));
        return;
    }
    // A fresh sign-in serves this post only: the next press signs in again.
    m_userName = user.value(QStringLiteral("first_name")).toString();
    doPostOnFacebook();
}

void RewardViewMediator::doPostOnFacebook()
{
    QString message = m_rewardVo ? m_rewardVo->facebookMessage().value_or(QString()) : QString();
    // Every occurrence of the placeholder is replaced; when the service gave no first name, it is
    // replaced by nothing.
    message.replace(NAME_PLACEHOLDER, m_userName);
    const QVariantMap parameters{{QStringLiteral("message"), message},
                                 {QStringLiteral("picture"), ApplicationConst::AWARD_IMAGE().toString()}};
    QPointer<RewardViewMediator> self(this);
    m_client->api(FEED_PATH, "POST", parameters, [self](bool ok, const QJsonObject &) {
        if (self)
            self->submitPostHandler(ok);
    });
}

void RewardViewMediator::submitPostHandler(bool ok)
{
    if (ok)
        showResult(QStringLiteral("successLabel"), QStringLiteral("successMessage"));
    else
        showResult(QStringLiteral("failLabel"), QStringLiteral("failMessage"));
}

void RewardViewMediator::showResult(const QString &titleKey, const QString &messageKey)
{
    PopUpUtil::getInstance()->showPopup(label(titleKey), label(messageKey), {}, {label(QStringLiteral("closeLabel"))});
}
