#pragma once

#include <QColor>

#include "LabelButtonSkin.h"
#include "SkinImage.h"

// The look of a toolbar button (and of other buttons that share it): the style's "icon" when
// up; "iconSelected" on a 30 % "selected_color" panel when it is the current (disabled) button;
// "icon" on a "down_color" gradient while pressed. The label sits where "iconPlacement" says.
class BottomButtonSkin : public LabelButtonSkin
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString styleName READ styleName WRITE setStyleName NOTIFY styleNameChanged)
    Q_PROPERTY(QColor labelColor READ labelColor WRITE setLabelColor NOTIFY labelColorChanged)
    Q_PROPERTY(bool current READ isCurrent WRITE setCurrent NOTIFY stateChanged)
    Q_PROPERTY(SkinState skinState READ skinState NOTIFY stateChanged)
    Q_PROPERTY(double unit READ unit WRITE setUnit NOTIFY metricsChanged)
    Q_PROPERTY(bool iosTopPadding READ iosTopPadding WRITE setIosTopPadding NOTIFY metricsChanged)
public:
    enum SkinState { Up, Down, Disabled };
    Q_ENUM(SkinState)

    explicit BottomButtonSkin(QQuickItem *parent = nullptr);

    // A disabled button cannot be down, so the current mark wins over a press.
    static SkinState stateFor(bool current, bool pressed);
    // Moves each channel `amount` of the way towards full intensity (0.7 for the pressed top).
    static QColor brighten(const QColor &color, double amount);
    // The style property of the icon drawn in a state.
    static QString iconProperty(SkinState state);

    QString styleName() const { return m_styleName; }
    void setStyleName(const QString &name);
    QColor labelColor() const { return m_labelColor; }
    void setLabelColor(const QColor &color);
    bool isCurrent() const { return m_current; }
    void setCurrent(bool current);
    SkinState skinState() const { return stateFor(m_current, isPressed()); }
    double unit() const { return unitSize(); }
    void setUnit(double unit);
    bool iosTopPadding() const { return m_iosTopPadding; }
    void setIosTopPadding(bool on);

    // Where the icon and the label go inside the item, for the current size and placement.
    QRectF iconRect() const;
    QRectF labelRect() const;

    void paint(QPainter *painter) override;

signals:
    void styleNameChanged();
    void labelColorChanged();
    void stateChanged();
    void metricsChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void measure() override;

private:
    void loadImages();
    QString placement() const;

    QString m_styleName;
    QColor m_labelColor = QColor(0xFF, 0xFF, 0xFF);
    bool m_current = false;
    bool m_iosTopPadding = false;
    SkinImage m_icon;
    SkinImage m_iconSelected;
};
