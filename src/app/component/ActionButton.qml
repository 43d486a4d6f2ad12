import QtQuick
import QtQuick.Templates as T
import Vildra

// A wide labelled button (site, reward, camera and upload screens, the viewer's bar), drawn by
// the gradient button skin in the park's green, its colours turned over while pressed. Disabled,
// it is pale with a dark label that stays readable. At least 48 pixels high at 160 DPI, whatever
// the screen asks.
T.AbstractButton {
    id: button
    property string styleName: ".actionButton"
    property real labelSize: 17 * Vildra.unit
    implicitWidth: Math.max(label.implicitWidth + 32 * Vildra.unit, 120 * Vildra.unit)
    implicitHeight: 48 * Vildra.unit
    Accessible.role: Accessible.Button
    Accessible.name: text

    background: Item {
        GradientButtonSkin {
            anchors.fill: parent
            visible: button.enabled
            styleName: button.styleName
            pressed: button.down
        }
        Rectangle {
            anchors.fill: parent
            visible: !button.enabled
            radius: 6 * Vildra.unit
            color: Style.getStyle(".actionButton", "disabledColor")
            border.color: Style.getStyle(".actionButton", "disabledBorderColor")
            border.width: Math.max(1, Vildra.unit)
        }
    }

    contentItem: Text { // qmllint disable deferred-property-id
        id: label
        text: button.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        color: button.enabled ? Style.getStyle(".actionButton", "labelColor") : Style.getStyle(".actionButton", "disabledLabelColor")
        font.family: "gotham"
        font.weight: Font.Bold
        font.pixelSize: button.labelSize
    }
}
