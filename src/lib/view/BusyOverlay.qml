import QtQuick
import QtQuick.Controls
import Vildra

// The one busy indicator, over everything; while modal it takes every touch.
Item {
    id: overlay
    objectName: "busyOverlay"
    visible: IndicatorManager.showing

    MouseArea {
        anchors.fill: parent
        enabled: IndicatorManager.modal
        hoverEnabled: enabled
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: overlay.visible
        Accessible.name: "Busy"
    }
}
