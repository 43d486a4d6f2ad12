import QtQuick
import Vildra

// The one busy indicator, over everything; while modal it takes every touch. A ring turning in
// plain Qt Quick, so that the window needs no control library for its first frame.
Item {
    id: overlay
    objectName: "busyOverlay"
    visible: IndicatorManager.showing
    // Logical pixels to one unit of the layout's 160 DPI sizes; the app gives its own.
    property real unit: 1
    // The ring's picture; the app hands in its cached twin of the style's file, so that the
    // first turn neither loads the image plugins nor renders the SVG again.
    property url ring: Style.image(".busyIndicator", "ring")

    MouseArea {
        anchors.fill: parent
        enabled: IndicatorManager.modal
        hoverEnabled: enabled
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    Image {
        objectName: "busyRing"
        anchors.centerIn: parent
        width: 60 * overlay.unit
        height: width
        sourceSize: Qt.size(width, height) // qmllint disable type
        // Loaded the first time the indicator shows, not with the window.
        source: overlay.visible || status !== Image.Null ? overlay.ring : ""
        Accessible.role: Accessible.Animation
        Accessible.name: IndicatorManager.spokenName

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: overlay.visible
        }
    }
}
