/*
 * Makes the bar's buttons from a QML component after the first frame, lays them out by hand and
 * paints the background behind them. Layout runs again when the bar's size, its metrics or a
 * button's implicit width changes, and does nothing until buttons exist. A press reaches
 * onButtonClicked(), which takes the sender's object name and sends it on as a notification. The
 * static show and hide calls go through ToolbarEvent and need no instance.
 */
#include "Toolbar.h"

#include "ToolbarEvent.h"
#include "app/ApplicationConst.h"
#include "app/ApplicationFacade.h"
#include "app/ApplicationNotification.h"
#include "app/model/ToolClickBody.h"
#include "app/Vildra.h"
#include "app/model/proxy/LanguagesVo.h"
#include "app/skins/SkinStyle.h"
#include "lib/view/FirstFrame.h"

#include <QPainter>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

namespace {
// The toolbar constructed last; it turns null by itself when that toolbar is destroyed.
QPointer<Toolbar> s_instance;
const QColor kLabelColor(0xFF, 0xFF, 0xFF);
} // namespace

Toolbar::Toolbar(QQuickItem *parent) : PaintedSkin(parent)
{
    setObjectName(QStringLiteral("toolbar"));
    // Without an application object the defaults of 160 DPI and density 1 stay.
    if (const Vildra *app = Vildra::instance()) {
        m_dpi = app->applicationDpi();
        m_density = app->densityFactor();
    }
    s_instance = this;
}

Toolbar::~Toolbar()
{
    destroy();
}

Toolbar *Toolbar::instance()
{
    return s_instance;
}

void Toolbar::showToolBar(const QString &buttonName)
{
    ToolbarEvent event(ToolbarEvent::SHOW_TOOLBAR, true);
    event.setClickedButtonName(buttonName);
    ToolbarEvent::dispatch(event);
}

void Toolbar::hideToolBar()
{
    ToolbarEvent::dispatch(ToolbarEvent(ToolbarEvent::HIDE_TOOLBAR, true));
}

QString Toolbar::languageLabel(const QString &key)
{
    const auto *table = ApplicationFacade::getInstance()->retrieveProxy<LanguagesVo>(LanguagesVo::NAME);
    return table ? table->label(key) : QString();
}

void Toolbar::setApplicationDpi(int dpi)
{
    if (dpi == m_dpi || dpi <= 0)
        return;
    m_dpi = dpi;
    emit metricsChanged();
    adjustPadding();
}

void Toolbar::setDensityFactor(double factor)
{
    // padding() and paint() divide by the density, so zero must not get in.
    if (factor == m_density || factor <= 0)
        return;
    m_density = factor;
    emit metricsChanged();
    adjustPadding();
}

QList<QQuickItem *> Toolbar::buttons() const
{
    QList<QQuickItem *> list;
    // An entry turns null when its button is deleted elsewhere.
    for (const auto &b : m_buttons)
        if (b)
            list.append(b);
    return list;
}

// Goes by object name, while createButtons() passes only `buttonName`: the QML button has to carry
// the one over to the other, or neither this lookup nor the press handling finds its name.
QQuickItem *Toolbar::button(const QString &name) const
{
    for (const auto &b : m_buttons)
        if (b && b->objectName() == name)
            return b;
    return nullptr;
}

void Toolbar::componentComplete()
{
    PaintedSkin::componentComplete();
    // The toolbar is hidden while the app starts: its buttons are made after the first frame.
    FirstFrame::after(this, [this] {
        createButtons();
        adjustPadding();
    });
}

void Toolbar::createButtons()
{
    QQmlEngine *engine = qmlEngine(this);
    // A second run would add every button again.
    if (!engine || !m_buttons.isEmpty())
        return;
    QQmlComponent component(engine, BUTTON_FILE, QQmlComponent::PreferSynchronous);
    for (const QString &name : buttonsArray) {
        const QString label = languageLabel(name);
        // Given at creation, so the button completes with its label in place. The key stands in as
        // the accessible name when there is no label.
        QObject *object = component.createWithInitialProperties(
            {{QStringLiteral("buttonName"), name},
             {QStringLiteral("text"), label},
             {QStringLiteral("accessibleName"), label.isEmpty() ? name : label}},
            qmlContext(this));
        auto *item = qobject_cast<QQuickItem *>(object);
        if (!item) {
            // An object that is not an item has no owner yet, so it is freed here; deleting null
            // does nothing.
            delete object;
            qWarning("Toolbar: cannot make a button: %s", qPrintable(component.errorString()));
            continue;
        }
        // The QObject parent owns the button and deletes it with the toolbar; the parent item puts
        // it in the scene. Qt Quick keeps the two apart, so both are set.
        item->setParent(this);
        item->setParentItem(this);
        m_buttons.append(item);
        // The button's press signal comes from QML; connect by its name.
        const int signal = item->metaObject()->indexOfSignal("clicked()");
        // Either index is -1 when the name is not found; the button then stays without a press
        // connection.
        const int slot = metaObject()->indexOfSlot("onButtonClicked()");
        if (signal >= 0 && slot >= 0)
            m_clickConnections.append(
                connect(item, item->metaObject()->method(signal), this, metaObject()->method(slot)));
        // A label that changes the button's measured width is a new measuring pass.
        connect(item, &QQuickItem::implicitWidthChanged, this, &Toolbar::adjustPadding);
    }
}

void Toolbar::addLabel()
{
    if (m_labelAdded)
        return;
    for (const QString &name : buttonsArray) {
        if (QQuickItem *b = button(name)) {
            const QString label = languageLabel(name);
            b->setProperty("text", label);
            b->setProperty("accessibleName", label.isEmpty() ? name : label);
        }
    }
    // Set even when no button exists yet, since createButtons() reads the labels itself.
    m_labelAdded = true;
    emit labelAddedChanged();
}

void Toolbar::changeButtonState(const QString &name, bool flag)
{
    Q_UNUSED(flag)
    // The camera button starts taking a picture; no screen is its own, so it is never current.
    if (name == QLatin1String("cameraLabel"))
        return changeButtonState(QString(), flag);
    // An empty or unknown name matches no button and leaves them all enabled.
    for (QQuickItem *b : buttons()) {
        // The current screen's button is disabled, which its skin draws as the selected look.
        b->setEnabled(b->objectName() != name);
        b->setOpacity(1.0);
        b->setProperty("labelColor", kLabelColor);
    }
    // A name without a button counts as no current button.
    const QString current = button(name) ? name : QString();
    if (current != m_current) {
        m_current = current;
        emit currentButtonChanged();
    }
}

// At 320 DPI and density 2 this is 5 × 2 / 2 = 5 logical pixels; at 240 DPI and density 1 it is
// 7.5.
qreal Toolbar::padding() const
{
    // 5 px at 160 DPI in device pixels, not rounded; the item works in logical pixels.
    return 5.0 * (m_dpi / 160.0) / m_density;
}

// Works in two passes, because the gap depends on the sum of all the widths.
void Toolbar::adjustPadding()
{
    const QList<QQuickItem *> list = buttons();
    if (list.isEmpty())
        return;
    const qreal p = padding();
    qreal used = 0;
    for (QQuickItem *b : list) {
        b->setHeight(height());
        // A button that reports no implicit width becomes a square.
        const qreal w = b->implicitWidth() > 0 ? b->implicitWidth() : b->height();
        b->setWidth(w);
        used += w;
    }
    // With a width of 400, a padding of 5 and five buttons of 50, 140 is free and the gap is 35:
    // the buttons start at 5, 90, 175, 260 and 345, and the last ends at 395. Buttons too wide for
    // the bar make the gap negative and overlap.
    const qreal free = width() - 2 * p - used;
    m_gap = list.size() > 1 ? free / (list.size() - 1) : 0;
    qreal x = p;
    for (QQuickItem *b : list) {
        b->setPosition(QPointF(x, 0));
        x += b->width() + m_gap;
    }
}

void Toolbar::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    // A move without a new size, as when the bar slides, needs no new layout.
    PaintedSkin::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        adjustPadding();
}

void Toolbar::destroy()
{
    for (const auto &c : std::as_const(m_clickConnections))
        disconnect(c);
    // Emptied so that a second call, such as the destructor's after an explicit one, finds nothing
    // to do.
    m_clickConnections.clear();
}

void Toolbar::onButtonClicked()
{
    // sender() is null when the slot is called directly instead of by a signal.
    if (QObject *b = sender())
        handleButtonClick(b->objectName());
}

void Toolbar::handleButtonClick(const QString &name)
{
    ApplicationFacade::getInstance()->sendNotification(ApplicationNotification::TOOL_CLICKED,
                                                       QVariant::fromValue(ToolClickBody{name}));
}

void Toolbar::paint(QPainter *painter)
{
    // The bar's own look: a vertical gradient between two style colours, with a thin top line.
    const QRectF r = boundingRect();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, SkinStyle::color(STYLE_NAME, QStringLiteral("graydientTop"), QColor(0x3d, 0x5a, 0x3a)));
    g.setColorAt(1, SkinStyle::color(STYLE_NAME, QStringLiteral("chromeColor"), QColor(0x22, 0x36, 0x21)));
    painter->fillRect(r, g);
    // One device pixel thick: 0.5 logical pixels at density 2.
    painter->fillRect(QRectF(r.left(), r.top(), r.width(), 1.0 / m_density),
                      SkinStyle::color(STYLE_NAME, QStringLiteral("borderColor"), QColor(0x6f, 0x8f, 0x5f)));
}
