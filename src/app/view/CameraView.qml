import QtQuick
import QtQuick.Templates as T
import Vildra

// The in-app camera: the live picture with the capture button, or the still with save and
// cancel. The action bar shows the title and the back button.
MediatedView {
    id: view
    objectName: "cameraView"
    mediatedClass: "CameraViewMediator"
    actionBarVisible: true

    property CameraViewMediator mediator: null
    property Item navigationContent: back
    readonly property bool captured: mediator !== null && mediator.state === "imageCaptured"

    component CameraButton: T.AbstractButton {
        id: button
        implicitHeight: 48 * Vildra.unit
        implicitWidth: Math.max(120 * Vildra.unit, label.implicitWidth + 32 * Vildra.unit)
        Accessible.role: Accessible.Button
        Accessible.name: text
        Rectangle {
            anchors.fill: parent
            radius: 6 * Vildra.unit
            // Disabled (no camera): pale, with its label still readable against it.
            color: !button.enabled ? "#dde2d8" : button.down ? "#1f4d2b" : "#2f6b2b"
            border.color: button.enabled ? "#6f8a63" : "#b9c2b1"
        }
        Text {
            id: label
            anchors.centerIn: parent
            text: button.text
            color: button.enabled ? "#ffffff" : "#4a5445"
            font.family: "gotham"
            font.weight: Font.Bold
            font.pixelSize: 16 * Vildra.unit
        }
    }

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
        color: "#202020"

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

        CameraButton {
            objectName: "btnImageCapture"
            visible: !view.captured
            enabled: view.mediator !== null && view.mediator.cameraAvailable
            text: view.mediator ? view.mediator.captureLabel : ""
            onClicked: view.mediator.captureImage()
        }
        CameraButton {
            objectName: "btnCancel"
            visible: view.captured
            text: view.mediator ? view.mediator.cancelLabel : ""
            onClicked: view.mediator.cancleImage()
        }
        CameraButton {
            objectName: "btnSave"
            visible: view.captured
            text: view.mediator ? view.mediator.saveLabel : ""
            onClicked: view.mediator.saveImage()
        }
    }
}
