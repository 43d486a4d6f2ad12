import QtQuick
import QtQuick.Templates as T
import Vildra

// Stand-in for the full-screen viewer: the picture of the body's index on black, its place in
// the list as the title, and the way back.
MediatedView {
    id: view
    objectName: "fullScreenView"
    mediatedClass: "FullScreenStandInMediator"
    actionBarVisible: true

    property FullScreenStandInMediator mediator: null
    property Item navigationContent: back

    T.AbstractButton {
        id: back
        objectName: "back"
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

    Rectangle {
        anchors.fill: parent
        color: "#000000"
    }

    Image {
        objectName: "fullScreenPicture"
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        source: view.mediator ? view.mediator.picture : ""
        Accessible.role: Accessible.Graphic
        Accessible.name: view.title
    }
}
