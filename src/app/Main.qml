import QtQuick
import QtQuick.Controls
import Vildra

ApplicationWindow {
    id: window
    objectName: "window"
    width: Vildra.windowWidth
    height: Vildra.windowHeight
    visible: true
    title: "Vildra"
    color: "#e9e4d4"

    ViewNavigator {
        id: navigator
        objectName: "navigator"
        anchors.fill: parent
        firstView: Vildra.firstView
        Component.onCompleted: Vildra.navigator = navigator
    }

    MessageWindow {
        id: messageWindow
    }

    BusyOverlay {
        anchors.fill: parent
        z: 1000
    }
}
