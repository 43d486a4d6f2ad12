import QtQuick
import QtQuick.Templates as T
import Vildra

// One button of the bottom toolbar. The toolbar makes the five, names them, fills their labels,
// marks the current one and places them; the skin draws the icon, the label and the state.
T.AbstractButton {
    id: control
    property string buttonName
    property string accessibleName: buttonName
    property color labelColor: "#ffffff"

    objectName: buttonName
    padding: 0
    focusPolicy: Qt.NoFocus
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName

    background: BottomButtonSkin {
        styleName: control.buttonName
        label: control.text
        labelColor: control.labelColor
        pressed: control.down
        current: !control.enabled
    }
    contentItem: Item {}
}
