import QtQuick
import Vildra

// The round information button of the home and tours screens: the style's ".infoButton"
// picture with its label, darker while pressed. The picture keeps its own size; the hit area
// round it is at least the device's least touch target, and `hitInset` is how far it reaches
// past the picture on each side, so a layout can place the picture where it belongs.
TapButton {
    id: button
    // A screen reader says what the button opens (set by the screen), not its one-letter label.
    readonly property real hitInset: (width - skin.imageWidth) / 2

    implicitWidth: Math.max(skin.imageWidth, Vildra.minimumTouchTarget)
    implicitHeight: Math.max(skin.imageHeight, Vildra.minimumTouchTarget)

    InfoButtonSkin {
        id: skin
        anchors.centerIn: parent
        width: implicitWidth
        height: implicitHeight
        styleName: ".infoButton"
        label: button.text
        pressed: button.down
    }
}
