import QtQuick
import QtQuick.Templates as T
import Vildra

// Stands in for the in-app camera screen: it says what will be here, and the back button and
// the toolbar lead on.
MediatedView {
    id: view
    objectName: "cameraView"
    mediatedClass: "CameraViewMediator"
    actionBarVisible: true

    property CameraViewMediator mediator: null
    property Item navigationContent: back

    T.AbstractButton {
        id: back
        objectName: "backButton"
        visible: false
        implicitWidth: backSkin.implicitWidth
        implicitHeight: backSkin.implicitHeight
        text: view.mediator ? view.mediator.backLabel : ""
        Accessible.role: Accessible.Button
        Accessible.name: text
        onClicked: view.mediator.back()

        BackButtonSkin {
            id: backSkin
            anchors.fill: parent
            label: back.text
            pressed: back.down
        }
    }

    Text {
        objectName: "cameraMessage"
        anchors.centerIn: parent
        width: parent.width - 48 * Vildra.unit
        text: view.mediator ? view.mediator.message : ""
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        color: "#333333"
        font.family: "gotham"
        font.pixelSize: 16 * Vildra.unit
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
