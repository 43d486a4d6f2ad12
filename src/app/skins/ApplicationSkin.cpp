#include "ApplicationSkin.h"

#include "BackgroundTilesNode.h"
#include "SkinStyle.h"
#include "app/Vildra.h"
#include "app/component/Toolbar.h"
#include "app/component/ToolbarEvent.h"
#include "lib/util/TimeScale.h"
#include "lib/view/FirstFrame.h"

#include <QQuickWindow>
#include <QtConcurrent/QtConcurrentRun>
#include <QSGTexture>

#include <cmath>

namespace {
QPointer<ApplicationSkin> s_instance;
}

ApplicationSkin::ApplicationSkin(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
    if (const Vildra *app = Vildra::instance()) {
        m_dpi = app->applicationDpi();
        m_density = app->densityFactor();
    }
    m_frames.setInterval(qMax(1, TimeScale::ms(FRAME_MS)));
    connect(&m_frames, &QTimer::timeout, this, &ApplicationSkin::loop);
    s_instance = this;
}

ApplicationSkin::~ApplicationSkin() = default;

void ApplicationSkin::componentComplete()
{
    QQuickItem::componentComplete();
    // The first frame shows the window's plain colour under the splash: the tile (rendered or read
    // back on a worker) and the texture follow it, so neither holds nor weighs on the app's first
    // appearance.
    if (window() && !FirstFrame::shown(window())) {
        setFlag(ItemHasContents, false);
        FirstFrame::after(this, [this] {
            if (window())
                startTileRendering(window()->effectiveDevicePixelRatio());
            setFlag(ItemHasContents, true);
            update();
        });
    } else if (window()) {
        startTileRendering(window()->effectiveDevicePixelRatio());
    }
}

ApplicationSkin *ApplicationSkin::instance()
{
    return s_instance;
}

int ApplicationSkin::toolBarHeightFor(int applicationDpi)
{
    return int(std::floor(55.0 * applicationDpi / 160.0));
}

QList<QPointF> ApplicationSkin::tilePositions(const QSizeF &area, const QSizeF &tile)
{
    QList<QPointF> tiles;
    // An empty picture would never leave the first column.
    if (tile.width() <= 0 || tile.height() <= 0)
        return tiles;
    for (qreal x = 0; x < area.width(); x += tile.width())
        for (qreal y = 0; y < area.height(); y += tile.height())
            tiles.append(QPointF(x, y));
    return tiles;
}

void ApplicationSkin::setToolBar(Toolbar *toolBar)
{
    if (toolBar == m_toolBar)
        return;
    m_toolBar = toolBar;
    if (m_toolBar) {
        m_toolBar->setVisible(false);
        m_toolBar->setApplicationDpi(m_dpi);
        m_toolBar->setDensityFactor(m_density);
        layout();
        includeToolBar(false);
    }
    emit toolBarChanged();
}

void ApplicationSkin::setApplicationDpi(int dpi)
{
    if (dpi == m_dpi || dpi <= 0)
        return;
    m_dpi = dpi;
    if (m_toolBar)
        m_toolBar->setApplicationDpi(dpi);
    emit metricsChanged();
    layout();
}

void ApplicationSkin::setDensityFactor(double factor)
{
    if (factor == m_density || factor <= 0)
        return;
    m_density = factor;
    if (m_toolBar)
        m_toolBar->setDensityFactor(factor);
    emit metricsChanged();
    layout();
}

qreal ApplicationSkin::toolBarHeight() const
{
    return toolBarHeightFor(m_dpi) / m_density;
}

qreal ApplicationSkin::viewAreaHeight() const
{
    return m_showToolBar ? qMax<qreal>(0, height() - toolBarHeight()) : height();
}

void ApplicationSkin::layout()
{
    if (m_toolBar) {
        m_toolBar->setSize(QSizeF(width(), toolBarHeight()));
        // Outside a slide the toolbar rests where its state says, also after a resize.
        if (!m_slideMenuBar)
            m_toolBar->setY(m_showToolBar ? height() - toolBarHeight() : height());
    }
    emit viewAreaChanged();
}

void ApplicationSkin::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        layout();
        update();
    }
}

void ApplicationSkin::handleToolbarEvent(const ToolbarEvent &event)
{
    const bool show = event.type() == ToolbarEvent::SHOW_TOOLBAR;
    if (!show && event.type() != ToolbarEvent::HIDE_TOOLBAR)
        return;
    if (show && m_toolBar) {
        // Every show moves the current mark, also when the toolbar is up already.
        m_toolBar->changeButtonState(event.clickedButtonName(), true);
        m_toolBar->setVisible(true);
    }
    if (show == m_showToolBar)
        return;
    setSliding(true);
    m_showToolBar = show;
    includeToolBar(show);
}

void ApplicationSkin::includeToolBar(bool show)
{
    if (show && m_toolBar)
        m_toolBar->addLabel();
    emit viewAreaChanged();
    setInitialPosition();
}

void ApplicationSkin::setInitialPosition()
{
    const qreal h = height();
    const qreal t = toolBarHeight();
    // A new direction starts from its own starting point, also in the middle of a slide.
    m_targetY = m_showToolBar ? h - t : h;
    if (m_toolBar)
        m_toolBar->setY(m_showToolBar ? h : h - t);
    if (m_slideMenuBar) {
        if (m_toolBar)
            m_frames.start();
        else
            setSliding(false);
    }
}

void ApplicationSkin::loop()
{
    if (!m_toolBar) {
        m_frames.stop();
        setSliding(false);
        return;
    }
    qreal y = m_toolBar->y();
    // Half of the remaining distance per frame, down or up.
    y = m_showToolBar ? y - (y - m_targetY) / 2 : y + (m_targetY - y) / 2;
    // One device pixel, in logical pixels.
    if (std::abs(y - m_targetY) <= 1.0 / m_density) {
        m_frames.stop();
        m_toolBar->setY(m_targetY);
        m_toolBar->setVisible(m_showToolBar);
        setSliding(false);
        return;
    }
    m_toolBar->setY(y);
}

void ApplicationSkin::pauseFrames()
{
    m_frames.stop();
}

void ApplicationSkin::setSliding(bool sliding)
{
    if (sliding == m_slideMenuBar)
        return;
    m_slideMenuBar = sliding;
    emit slidingChanged();
}

const SkinImage &ApplicationSkin::background() const
{
    // Read when first needed: parsing the picture is no work for the app's first frame.
    if (!m_backgroundLoaded) {
        m_backgroundLoaded = true;
        m_background = SkinImage(SkinStyle::imagePath(STYLE_NAME, BACKGROUND_PROPERTY));
    }
    return m_background;
}

QSizeF ApplicationSkin::tileSize() const
{
    const SkinImage &image = background();
    if (image.isNull())
        return {};
    // Pictures are drawn for 160 DPI: scale them to the device's layout.
    const double unit = m_dpi / 160.0 / m_density;
    return image.size() * unit;
}

void ApplicationSkin::layTiles()
{
    const QSizeF area = size();
    // Tiles are laid once; a window that grows later gets the missing ones, never fewer.
    if (m_tiles.isEmpty() || area.width() > m_tiledArea.width() || area.height() > m_tiledArea.height()) {
        const QSizeF covered(qMax(area.width(), m_tiledArea.width()), qMax(area.height(), m_tiledArea.height()));
        m_tiles = tilePositions(covered, tileSize());
        m_tiledArea = covered;
    }
}

void ApplicationSkin::startTileRendering(qreal devicePixelRatio)
{
    const QString path = SkinStyle::imagePath(STYLE_NAME, BACKGROUND_PROPERTY);
    const double unit = m_dpi / 160.0 / m_density;
    // A picture of its own on the worker: the skin's is read on this thread when first needed.
    m_tileRendering = QtConcurrent::run([path, unit, devicePixelRatio] {
        const SkinImage picture(path);
        return picture.toImage((picture.size() * unit * devicePixelRatio).toSize());
    });
}

QImage ApplicationSkin::tilePicture(const QSize &pixels)
{
    if (m_tileRendering.isValid()) {
        const QImage rendered = m_tileRendering.result();
        m_tileRendering = {};
        // Made for the style, density and window of the moment it started; any change since, and
        // it is rendered again here.
        if (rendered.size() == pixels)
            return rendered;
    }
    return background().toImage(pixels);
}

QSGNode *ApplicationSkin::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<BackgroundTilesNode *>(oldNode);
    layTiles();
    const QSizeF tile = tileSize();
    QQuickWindow *win = window();
    if (!win || m_tiles.isEmpty() || tile.isEmpty()) {
        delete node;
        return nullptr;
    }
    if (!node)
        node = new BackgroundTilesNode;
    const qreal ratio = win->effectiveDevicePixelRatio();
    if (!node->hasTexture(ratio)) {
        // Rendered once at the tile's size in device pixels; the image goes with this call.
        const QImage picture = tilePicture((tile * ratio).toSize());
        if (picture.isNull()) {
            delete node;
            return nullptr;
        }
        node->setTexture(std::unique_ptr<QSGTexture>(win->createTextureFromImage(picture)), ratio);
    }
    node->layOut(win, m_tiles, tile, QRectF(QPointF(0, 0), size()));
    return node;
}
