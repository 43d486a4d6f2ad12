#pragma once

#include "SkinImage.h"

#include <QFuture>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include "app/component/Toolbar.h"
class ToolbarEvent;

// The skin of the application window: the tiled background beneath everything, the view area
// at the top left and, below it, the one bottom toolbar, which it slides in and out when a
// screen asks (ToolbarEvent). The view area loses the toolbar's height while the toolbar is
// wanted, and regains it at once when it is not. The tiles are scene-graph nodes over one
// texture of the tile picture (BackgroundTilesNode), not a painted picture of the window.
class ApplicationSkin : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Toolbar *toolBar READ toolBar WRITE setToolBar NOTIFY toolBarChanged)
    Q_PROPERTY(int applicationDpi READ applicationDpi WRITE setApplicationDpi NOTIFY metricsChanged)
    Q_PROPERTY(double densityFactor READ densityFactor WRITE setDensityFactor NOTIFY metricsChanged)
    Q_PROPERTY(qreal toolBarHeight READ toolBarHeight NOTIFY metricsChanged)
    Q_PROPERTY(qreal viewAreaHeight READ viewAreaHeight NOTIFY viewAreaChanged)
    Q_PROPERTY(bool showToolBar READ isToolBarWanted NOTIFY viewAreaChanged)
    Q_PROPERTY(bool sliding READ isSliding NOTIFY slidingChanged)
public:
    static inline const QString STYLE_NAME = QStringLiteral(".application");
    static inline const QString BACKGROUND_PROPERTY = QStringLiteral("backgroundImage");
    static constexpr int FRAME_MS = 16;

    explicit ApplicationSkin(QQuickItem *parent = nullptr);
    ~ApplicationSkin() override;

    // The window's skin, or none before the window exists.
    static ApplicationSkin *instance();

    // Toolbar height in device pixels: 55 at 160 DPI, scaled by DPI / 160 and cut to whole.
    static int toolBarHeightFor(int applicationDpi);
    // Top-left corners of the background tiles: columns from the left while a column's left
    // edge is inside the area, and in each column rows from the top while a tile's top edge is.
    static QList<QPointF> tilePositions(const QSizeF &area, const QSizeF &tile);

    Toolbar *toolBar() const { return m_toolBar; }
    // Takes the toolbar in: it starts hidden, below the view area, without a slide.
    void setToolBar(Toolbar *toolBar);

    int applicationDpi() const { return m_dpi; }
    void setApplicationDpi(int dpi);
    double densityFactor() const { return m_density; }
    void setDensityFactor(double factor);

    // In the window's logical pixels.
    qreal toolBarHeight() const;
    qreal viewAreaHeight() const;
    bool isToolBarWanted() const { return m_showToolBar; }
    bool isSliding() const { return m_slideMenuBar; }
    qreal targetY() const { return m_targetY; }

    void handleToolbarEvent(const ToolbarEvent &event);
    // One frame of the slide; the frame timer calls it, tests may call it themselves.
    void loop();
    // Stops the frame timer without ending the slide, so that tests can step it frame by frame.
    void pauseFrames();

    // The tiles as laid at the last frame.
    const QList<QPointF> &tiles() const { return m_tiles; }
    QSizeF tileSize() const;

signals:
    void toolBarChanged();
    void metricsChanged();
    void viewAreaChanged();
    void slidingChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    void includeToolBar(bool show);
    void setInitialPosition();
    void layout();
    void setSliding(bool sliding);
    void layTiles();
    void startTileRendering(qreal devicePixelRatio);
    QImage tilePicture(const QSize &pixels);

    QPointer<Toolbar> m_toolBar;
    int m_dpi = 160;
    double m_density = 1.0;
    bool m_showToolBar = false;
    mutable bool m_backgroundLoaded = false;
    bool m_slideMenuBar = false;
    qreal m_targetY = 0;
    QTimer m_frames;
    const SkinImage &background() const;
    mutable SkinImage m_background;
    // The tile picture, rendered on a worker from the moment the skin is in its window, so that
    // the frame that first shows the tiles does not wait for it.
    QFuture<QImage> m_tileRendering;
    QList<QPointF> m_tiles;
    QSizeF m_tiledArea;
};
