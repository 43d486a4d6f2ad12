#pragma once

#include "ScreenMediator.h"
#include "app/view/ViewCatalog.h"

#include <QPointer>
#include <QPointF>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class CustomDataGroup;
class ReadAloud;
class QVariantAnimation;
class SiteVo;

// The site page's mediator: the site's texts, the strip of its pictures with the page dots,
// the complete button of a visited site, and the way to the full-screen viewer. Completing the
// last open site of the tour whose map opened the page leads to the tour's reward; any other
// completion goes back to the map.
class SiteViewMediator : public ScreenMediator
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the site screen")
    Q_PROPERTY(QString backLabel READ backLabel CONSTANT)
    Q_PROPERTY(QString subHeading READ subHeading CONSTANT)
    Q_PROPERTY(QString siteDescription READ siteDescription CONSTANT)
    Q_PROPERTY(QString completeLabel READ completeLabel CONSTANT)
    Q_PROPERTY(bool completeVisible READ completeVisible CONSTANT)
    Q_PROPERTY(bool completeEnabled READ completeEnabled NOTIFY completeEnabledChanged)
    Q_PROPERTY(int pictureCount READ pictureCount CONSTANT)
    Q_PROPERTY(QStringList thumbnails READ thumbnails NOTIFY thumbnailsChanged)
    Q_PROPERTY(int currentVisibleIndex READ currentVisibleIndex NOTIFY currentVisibleIndexChanged)
    Q_PROPERTY(qreal stripHeight READ stripHeight NOTIFY stripHeightChanged)
    Q_PROPERTY(qreal spacerHeight READ spacerHeight CONSTANT)
    Q_PROPERTY(qreal secondarySidePadding READ secondarySidePadding CONSTANT)
    Q_PROPERTY(qreal secondaryTopPadding READ secondaryTopPadding CONSTANT)
    Q_PROPERTY(qreal groupPadding READ groupPadding CONSTANT)
    Q_PROPERTY(qreal completeHeight READ completeHeight CONSTANT)
    // The "Listen" control: reads the page aloud where the device has a voice for the language.
    Q_PROPERTY(ReadAloud *readAloud READ readAloud CONSTANT)
public:
    static inline const QString NAME = QLatin1String(ViewCatalog::SITE.mediator);
    static inline const QString STYLE_NAME = QStringLiteral(".siteView");
    static constexpr int STRIP_ANIMATION_MS = 150;
    // A horizontal movement of at least this much (160-DPI pixels) on the strip is a swipe.
    static constexpr qreal SWIPE_DISTANCE = 30;

    explicit SiteViewMediator(QQuickItem *view);
    ~SiteViewMediator() override;

    QString backLabel() const { return m_backLabel; }
    QString subHeading() const;
    QString siteDescription() const;
    QString completeLabel() const { return m_completeLabel; }
    bool completeVisible() const;
    bool completeEnabled() const { return m_completeEnabled; }
    int pictureCount() const;
    QStringList thumbnails() const { return m_thumbnails; }
    int currentVisibleIndex() const { return m_currentVisibleIndex; }
    qreal stripHeight() const;
    qreal spacerHeight() const;
    qreal secondarySidePadding() const;
    qreal secondaryTopPadding() const;
    qreal groupPadding() const;
    qreal completeHeight() const;

    SiteVo *model() const { return m_model; }
    ReadAloud *readAloud() const { return m_readAloud; }
    // Opened by "Read more" on arriving at the site.
    bool openedOnArrival() const { return m_arrived; }
    bool swipeInProgress() const { return m_swipeInProgress; }
    bool isMoving() const { return m_move != nullptr; }

    // The back button: goes back once, as the device's back key does.
    Q_INVOKABLE void back();
    // The complete button.
    Q_INVOKABLE void markSiteComplete();
    // A touch on the strip went down / came up, in the strip's pixels. The release ends a
    // swipe when it moved far enough sideways, and then goes to the enlarge rule.
    Q_INVOKABLE void stripPressed(qreal x, qreal y);
    Q_INVOKABLE void stripReleased(qreal x, qreal y);

    // A swipe on the strip: -1 to the left (the next picture), anything else back.
    void swipeImage(int horizontalOffset);
    // A release on the strip.
    void showEnlargedPicture();

    void onRegister() override;

signals:
    void completeEnabledChanged();
    void thumbnailsChanged();
    void currentVisibleIndexChanged();
    void stripHeightChanged();

private:
    void activated() override;
    void deactivated() override;
    void populateImages();
    void processForReward();
    void completeImageSwipe(qreal position);
    void stripWidthChanged();
    qreal stripWidth() const;

    SiteVo *m_model = nullptr;
    QString m_rewardId;
    ReadAloud *m_readAloud = nullptr;
    bool m_arrived = false;
    bool m_activatedOnce = false;
    QString m_backLabel;
    QString m_completeLabel;
    bool m_completeEnabled = false;
    bool m_backPressed = false;
    bool m_populated = false;
    QStringList m_thumbnails;
    int m_currentVisibleIndex = 0;
    // The picture whose height the strip takes: the first, then the one each swipe ends on.
    int m_heightIndex = 0;
    bool m_swipeInProgress = true;
    QPointer<CustomDataGroup> m_group;
    QVariantAnimation *m_move = nullptr;
    QPointF m_pressedAt;
    bool m_pressed = false;
};
