import QtQuick
import Vildra

// The start-up view: the logo fades in, then the start goes on to the language screen or home.
NavigatorView {
    id: view
    objectName: "developerView"
    actionBarVisible: false

    DeveloperViewController {
        id: controller
        view: view
        transition: transition
    }

    Item {
        id: logoHolder
        objectName: "logoHolder"
        anchors.centerIn: parent
        width: parent.width * 0.8
        height: parent.height * 0.6
        opacity: 0

        Image {
            objectName: "logo"
            anchors.centerIn: parent
            source: Vildra.svgPicture(controller.logoSource)
            // Decoded beside the first frame: the logo is still transparent then.
            asynchronous: true
            sourceSize.width: Math.min(logoHolder.width, 240 * Vildra.unit)
            fillMode: Image.PreserveAspectFit
            Accessible.name: "Vildra"
            Accessible.role: Accessible.Graphic
        }
    }

    NumberAnimation {
        id: transition
        target: logoHolder
        property: "opacity"
        from: 0
        to: 1
        duration: controller.fadeDuration
        easing.type: Easing.InOutQuad
        onFinished: controller.fadeEnded()
    }
}
