#pragma once

#include "MarkerHitTest.h"
#include "MarkerSprite.h"
#include "app/model/vo/SiteVo.h"

#include <QPointer>
#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class SiteVo;

// One marker on the map: a site, drawn with its theme's symbol (the check once the site is
// completed), or the visitor's avatar. Its origin, the centre of the item, sits on the record's
// locationPoint in map pixels. The map scales it so that the symbol keeps its size on screen.
//
// Presses reach it through its layer (WayPointLayer), which chooses one marker for each: a
// pressed marker draws a translucent blue disc beneath the symbol until the touch is released.
// The symbol is drawn once per picture into a
// small shared image at its own size in pixels (the map's scaling makes one unit one device
// pixel), and shown through the scene graph: no painted texture per marker. A site marker in a
// WayPointLayer is drawn by the layer, with all its others, as one node (a node per marker cost
// the software renderer more than the map picture itself while the map moved); the avatar,
// which moves with every fix, and a marker elsewhere draw themselves.
class WayPoint : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the map")
    Q_PROPERTY(bool pressed READ isPressed NOTIFY pressedChanged)
    Q_PROPERTY(QString iconPath READ iconPath NOTIFY iconChanged)
public:
    static inline const QString STYLE_NAME = QStringLiteral(".wayPoint");
    static inline const QString AVATAR_THEME = QStringLiteral("avatar");
    static constexpr double HIGHLIGHT_OPACITY = 0.5;
    static constexpr unsigned HIGHLIGHT_COLOR = 0x000099;

    explicit WayPoint(QQuickItem *parent = nullptr);
    ~WayPoint() override;

    SiteVo *model() const { return m_model; }
    // Keeps the record and follows its "complete".
    void setModel(SiteVo *model);
    void setStyleName(const QString &styleName) { m_styleName = styleName; }
    const QString &styleName() const { return m_styleName; }
    bool isAvatar() const;

    // The smallest square, in the marker's own units, that takes a touch; the map sets it so
    // that a press target is at least 44 points on screen.
    void setTouchSize(double size);
    double touchSize() const { return m_touchSize; }
    // The square that takes a press, in the layer's map pixels: the touch size or the symbol,
    // whichever is larger, at the marker's scale, centred on the symbol.
    MarkerHitTest::Target touchTarget() const;
    // A site marker with a symbol; the avatar and a marker without a symbol take no press.
    bool takesPresses() const { return !m_iconImage.isNull() && !isAvatar(); }

    // Chooses the symbol, centres it and moves the marker to its position.
    void draw();
    // Centres the symbol (and the item around it) on the origin.
    void resetPosition();
    // Moves the origin to the record's locationPoint.
    void placeAtLocation();
    QPointF getLocationPoint() const;

    bool hasIcon() const { return !m_iconImage.isNull(); }
    // Whether its layer draws it (a site marker in a WayPointLayer) rather than its own node.
    bool drawnByLayer() const;
    // What it shows, for its layer to draw.
    MarkerSprite sprite() const;
    // The press disc at that diameter, drawn once: HIGHLIGHT_COLOR at HIGHLIGHT_OPACITY.
    static QImage discImage(int diameter);
    // The symbol drawn at its own size, for every marker of that picture alike.
    static QImage iconImage(const QString &path);
    QString iconPath() const { return m_iconPath; }
    QSizeF iconSize() const { return m_iconImage.size(); }
    bool isPressed() const { return m_pressed; }
    void setPressed(bool pressed);
    // Shows the symbol in grey (the avatar of a stale position) or in its own colours.
    void setGreyed(bool greyed);
    bool isGreyed() const { return m_greyed; }


signals:
    void pressedChanged();
    // A screen reader's press on the marker (its touch goes through the layer).
    void pressedByScreenReader(WayPoint *wayPoint);
    void iconChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    // Names the marker after its site for a screen reader.
    void nameForScreenReader();
    Q_SLOT void onAccessiblePress();

private:
    // Its look or place changed: drawn again, by itself or by its layer.
    void redraw();
    void setIcon(const QString &property);
    void onComplete();

    QPointer<SiteVo> m_model;
    QString m_styleName = STYLE_NAME;
    QString m_iconPath;
    QImage m_iconImage; // the symbol at its own size, shared by every marker of that picture
    bool m_iconChanged = false;
    double m_touchSize = 0;
    bool m_pressed = false;
    bool m_greyed = false;
    bool m_accessibleWired = false;
};
