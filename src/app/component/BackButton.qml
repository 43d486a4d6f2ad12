import QtQuick
import QtQuick.Templates as T
import Vildra

// The action bar's back button: the beveled skin at the size it draws, inside a hit area of
// at least the device's least touch target, centred on it.
T.AbstractButton {
    id: button
    visible: false
    implicitWidth: Math.max(skin.implicitWidth, Vildra.minimumTouchTarget)
    implicitHeight: Math.max(skin.implicitHeight, Vildra.minimumTouchTarget)
    Accessible.role: Accessible.Button
    Accessible.name: text

    BackButtonSkin {
        id: skin
        anchors.centerIn: parent
        width: implicitWidth
        height: implicitHeight
        label: button.text
        pressed: button.down
    }
}
