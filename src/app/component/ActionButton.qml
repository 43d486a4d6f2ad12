import QtQuick
import QtQuick.Templates as T
import Vildra

// A wide labelled button of the site and reward screens, drawn by the gradient button skin in
// the park's green (the colours turn over while pressed), faded when disabled. At least 48
// pixels high at 160 DPI, whatever the screen asks.
T.AbstractButton {
    id: button
    property string styleName: ".actionButton"
    implicitWidth: Math.max(label.implicitWidth + 32 * Vildra.unit, 120 * Vildra.unit)
    implicitHeight: 48 * Vildra.unit
    Accessible.role: Accessible.Button
    Accessible.name: text

    background: GradientButtonSkin {
        styleName: button.styleName
        pressed: button.down
        opacity: button.enabled ? 1 : 0.5
    }

    contentItem: Text {
        id: label
        text: button.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        color: "#ffffff"
        opacity: button.enabled ? 1 : 0.8
        font.family: "gotham"
        font.weight: Font.Bold
        font.pixelSize: 17 * Vildra.unit
    }
}
