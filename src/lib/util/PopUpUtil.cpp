#include "lib/util/PopUpUtil.h"

#include <QJSEngine>
#include <QVariantMap>

namespace {
const QByteArray kCloseOperation = QByteArrayLiteral("handlePopUpEvent");
}

PopUpUtil *PopUpUtil::getInstance()
{
    static PopUpUtil *s = new PopUpUtil();
    return s;
}

PopUpUtil *PopUpUtil::create(QQmlEngine *, QJSEngine *)
{
    PopUpUtil *s = getInstance();
    QJSEngine::setObjectOwnership(s, QJSEngine::CppOwnership);
    return s;
}

int PopUpUtil::buttonWidthPercent(int buttonCount)
{
    if (buttonCount <= 0)
        return 0;
    // round(100 / n) with halves upward, in integers: floor((200 + n) / 2n).
    return (200 + buttonCount) / (2 * buttonCount);
}

PopUpUtil::Content PopUpUtil::createPopupContent(const QString &title, const QString &message,
                                                 const QStringList &labels)
{
    Content content;
    content.title = title;
    content.message = message;
    content.hasButtons = !labels.isEmpty();
    const int width = buttonWidthPercent(int(labels.size()));
    for (int i = 0; i < labels.size(); ++i) {
        content.buttons.append(QVariantMap{
            {QStringLiteral("label"), labels.at(i)},
            {QStringLiteral("name"), QString::number(i + 1)},
            {QStringLiteral("widthPercent"), width},
        });
    }
    return content;
}

void PopUpUtil::setHost(Host host)
{
    m_host = std::move(host);
}

void PopUpUtil::setApplicationActive(bool enable) const
{
    if (m_host.setApplicationActive)
        m_host.setApplicationActive(enable);
}

void PopUpUtil::showPopup(const QString &title, const QString &message, Handler handler, const QStringList &labels,
                          int backAnswer)
{
    if (m_open)
        return;
    setApplicationActive(false);
    m_handler = std::move(handler);
    m_content = createPopupContent(title, message, labels);
    m_backAnswer = backAnswer >= 1 && backAnswer <= m_content.buttons.size() ? backAnswer : 0;
    m_open = true;
    emit contentChanged();
    emit openChanged();
    if (m_host.registerBackAction)
        m_host.registerBackAction(this, kCloseOperation);
}

PopUpUtil::Handler PopUpUtil::close()
{
    if (m_host.unregisterBackAction)
        m_host.unregisterBackAction(this, kCloseOperation);
    setApplicationActive(true);
    m_open = false;
    m_backAnswer = 0;
    // Taken, not copied: a closed window has no handler left to call twice.
    Handler handler = std::move(m_handler);
    m_handler = {};
    emit openChanged();
    return handler;
}

void PopUpUtil::handlePopUpEvent()
{
    // A stale call (a second press, a back action left over) must not close anything twice.
    if (!m_open)
        return;
    const int answer = m_backAnswer;
    const Handler handler = close();
    if (answer > 0 && handler)
        handler(answer);
}

void PopUpUtil::handlePopUpEvent(const QString &buttonName)
{
    if (!m_open)
        return;
    int answer = 1;
    if (m_content.hasButtons) {
        bool ok = false;
        answer = buttonName.toInt(&ok);
        // Only a name this window gave a button is an answer.
        if (!ok || answer < 1 || answer > m_content.buttons.size())
            return;
    }
    const Handler handler = close();
    // The window is gone already, so the handler may open a new one.
    if (handler)
        handler(answer);
}

void PopUpUtil::pressButton(const QString &name)
{
    if (m_content.hasButtons)
        handlePopUpEvent(name);
}

void PopUpUtil::closeControl()
{
    if (!m_content.hasButtons)
        handlePopUpEvent(QString());
}

void PopUpUtil::setTouchTarget(int side)
{
    if (side <= 0 || side == m_touchTarget)
        return;
    m_touchTarget = side;
    emit touchTargetChanged();
}

void PopUpUtil::setCloseName(const QString &name)
{
    if (name == m_closeName)
        return;
    m_closeName = name;
    emit closeNameChanged();
}
