#pragma once

#include "ScreenMediator.h"
#include "app/view/ViewCatalog.h"

#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

class RewardVo;
class SocialClient;

// The reward screen's mediator: the tour's title, award and completion text, "Continue" to
// the tours list, and the share, which signs in to the social service when needed and posts the
// tour's text with the visitor's first name.
class RewardViewMediator : public ScreenMediator
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the reward screen")
    Q_PROPERTY(QString heading READ heading NOTIFY filled)
    Q_PROPERTY(QString tourStatus READ tourStatus NOTIFY filled)
    Q_PROPERTY(QUrl rewardImage READ rewardImage NOTIFY filled)
    Q_PROPERTY(QString shareLabel READ shareLabel NOTIFY filled)
    Q_PROPERTY(QString continueLabel READ continueLabel NOTIFY filled)
    Q_PROPERTY(qreal buttonSidePadding READ buttonSidePadding CONSTANT)
    Q_PROPERTY(qreal continueHeight READ continueHeight CONSTANT)
public:
    static inline const QString NAME = QLatin1String(ViewCatalog::REWARD.mediator);
    static inline const QString STYLE_NAME = QStringLiteral(".rewardImage");
    static inline const QString NAME_PLACEHOLDER = QStringLiteral("[YOUR NAME]");
    static inline const QString FEED_PATH = QStringLiteral("/me/feed");
    static inline const QStringList PERMISSIONS = {QStringLiteral("user_birthday"), QStringLiteral("read_stream"),
                                                   QStringLiteral("publish_stream")};

    explicit RewardViewMediator(QQuickItem *view);
    ~RewardViewMediator() override;

    QString heading() const { return m_heading; }
    QString tourStatus() const { return m_tourStatus; }
    QUrl rewardImage() const { return m_rewardImage; }
    QString shareLabel() const { return m_shareLabel; }
    QString continueLabel() const { return m_continueLabel; }
    // 10 and 45 pixels at 160 DPI, in the window's logical pixels.
    qreal buttonSidePadding() const;
    qreal continueHeight() const;

    bool isFBLogin() const { return m_isFBLogin; }
    QString userName() const { return m_userName; }

    // "Continue": the tours list.
    Q_INVOKABLE void continueWithTour();
    // "Share": posts at once when a sign-in was found at set-up, else signs in first.
    Q_INVOKABLE void postOnFacebook();

    void onRegister() override;

signals:
    void filled();

private:
    void activated() override;
    void login();
    void onLogin(bool ok, const QVariantMap &user);
    void doPostOnFacebook();
    void submitPostHandler(bool ok);
    void showResult(const QString &titleKey, const QString &messageKey);

    std::unique_ptr<SocialClient> m_client;
    RewardVo *m_rewardVo = nullptr;
    bool m_isFBLogin = false;
    QString m_userName;
    QString m_heading;
    QString m_tourStatus;
    QUrl m_rewardImage;
    QString m_shareLabel;
    QString m_continueLabel;
};
