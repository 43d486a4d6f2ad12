import QtQuick
import QtQuick.Templates as T
import Vildra

// The site's page, for now only its name and the way back; the full page (texts, pictures, the
// complete button) takes this file's place.
MediatedView {
    id: view
    objectName: "siteView"
    mediatedClass: "SiteViewMediator"
    actionBarVisible: true

    property SiteViewMediator mediator: null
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
        color: "#ffffff"
        opacity: 0.92
    }

    Text {
        objectName: "siteName"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16 * Vildra.unit
        text: view.mediator ? view.mediator.siteName : ""
        wrapMode: Text.WordWrap
        color: "#333333"
        font.family: "gotham"
        font.weight: Font.Bold
        font.pixelSize: 20 * Vildra.unit
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
}
