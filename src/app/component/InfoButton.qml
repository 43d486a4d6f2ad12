import QtQuick
import QtQuick.Templates as T
import Vildra

// The round information button of the home and tours screens: the style's ".infoButton"
// picture with its label, darker while pressed.
T.AbstractButton {
    id: button
    implicitWidth: skin.imageWidth
    implicitHeight: skin.imageHeight
    Accessible.role: Accessible.Button
    Accessible.name: text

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
