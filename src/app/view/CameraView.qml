import QtQuick
import Vildra

// The in-app camera: the live picture with the capture button, or the still with save and
// cancel. The action bar shows the title and the back button.
MediatedView {
    id: view
    objectName: "cameraView"
    mediatedClass: "CameraViewMediator"
    actionBarVisible: true
    bottomInset: buttonRow.height
    // Kept while it is shown (the library offered over it comes back to it); the view command
    // lets it go when the visitor moves on.
    destructionPolicy: NavigatorView.Never

    property CameraViewMediator mediator: null
    property Item navigationContent: back
    readonly property bool captured: mediator !== null && mediator.state === "imageCaptured"

    BackButton {
        id: back
        objectName: "backButton"
        text: view.mediator ? view.mediator.backLabel : ""
        onClicked: view.mediator.back()
    }

    Rectangle {
        id: pictureArea
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttonRow.top
        color: Style.getStyle(".cameraView", "backgroundColor")

        FrameDisplay {
            objectName: "camUI"
            anchors.fill: parent
            visible: !view.captured
        }
        FrameDisplay {
            objectName: "imageUI"
            anchors.fill: parent
            visible: view.captured
        }
    }

    Row {
        id: buttonRow
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        height: Math.max(64 * Vildra.unit, 100 / Vildra.densityFactor)
        spacing: 16 * Vildra.unit
        topPadding: (height - 48 * Vildra.unit) / 2

        ActionButton {
            objectName: "btnImageCapture"
            visible: !view.captured
            enabled: view.mediator !== null && view.mediator.cameraAvailable
            text: view.mediator ? view.mediator.captureLabel : ""
            onClicked: view.mediator.captureImage()
        }
        ActionButton {
            objectName: "btnCancel"
            visible: view.captured
            text: view.mediator ? view.mediator.cancelLabel : ""
            onClicked: view.mediator.cancleImage()
        }
        ActionButton {
            objectName: "btnSave"
            visible: view.captured
            text: view.mediator ? view.mediator.saveLabel : ""
            onClicked: view.mediator.saveImage()
        }
    }
}
