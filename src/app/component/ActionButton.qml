import QtQuick
import QtQuick.Templates as T
import Vildra

// A wide labelled button of the site and reward screens: the park's green, darker while
// pressed, grey when disabled. At least 48 pixels high at 160 DPI, whatever the screen asks.
T.AbstractButton {
    id: button
    implicitWidth: Math.max(label.implicitWidth + 32 * Vildra.unit, 120 * Vildra.unit)
    implicitHeight: 48 * Vildra.unit
    Accessible.role: Accessible.Button
    Accessible.name: text

    background: Rectangle {
        radius: 6 * Vildra.unit
        color: !button.enabled ? "#a9b0a3" : button.down ? "#24531f" : "#2f6b2b"
        border.color: !button.enabled ? "#959c90" : "#1f4a1c"
        border.width: Math.max(1, Vildra.unit)
    }

    contentItem: Text {
        id: label
        text: button.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        color: button.enabled ? "#ffffff" : "#eef0ec"
        font.family: "gotham"
        font.weight: Font.Bold
        font.pixelSize: 17 * Vildra.unit
    }
}
