import QtQuick
import Vildra

// One button of the bottom toolbar. The toolbar makes the five, names them, fills their labels,
// marks the current one and places them; the skin draws the icon, the label and the state.
TapButton {
    id: control
    property string buttonName
    property color labelColor: Style.getStyle(".toolbar", "labelColor")

    objectName: buttonName
    accessibleName: buttonName
    // Measured as its skin: the toolbar spreads the five by these.
    implicitWidth: skin.implicitWidth
    implicitHeight: skin.implicitHeight

    BottomButtonSkin {
        id: skin
        anchors.fill: parent
        styleName: control.buttonName
        label: control.text
        labelColor: control.labelColor
        pressed: control.down
        current: !control.enabled
    }
}
