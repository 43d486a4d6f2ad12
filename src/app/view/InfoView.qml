import QtQuick
import QtQuick.Templates as T
import Vildra

// The information page: a welcome, mobile coverage in the park, and what the site symbols
// mean. The action bar shows its title and the back button.
MediatedView {
    id: view
    objectName: "infoView"
    mediatedClass: "InfoViewMediator"
    actionBarVisible: true

    property InfoViewMediator mediator: null
    // The action bar takes this into its navigation area.
    property Item navigationContent: back

    BackButton {
        id: back
        objectName: "back"
        text: view.mediator ? view.mediator.backLabel : ""
        onClicked: view.mediator.back()
    }

    component InfoLabel: Text {
        property bool heading: false
        leftPadding: view.mediator ? view.mediator.itemPadding : 0
        rightPadding: leftPadding
        topPadding: leftPadding
        wrapMode: Text.WordWrap
        // Manrope has a generous line gap of its own: a little more reads easily, more looks loose.
        lineHeight: heading ? 1.05 : 1.2
        color: "#333333"
        font.family: "gotham"
        font.weight: heading ? Font.Bold : Font.Medium
        font.pixelSize: (heading ? 16 : 14) * Vildra.unit
        Accessible.role: heading ? Accessible.Heading : Accessible.StaticText
        Accessible.name: text
    }

    component IconHolder: Row {
        property int first: 0
        padding: view.mediator ? view.mediator.itemPadding : 0
        spacing: Math.max(0, (width - 2 * padding - 3 * 48 * Vildra.unit) / 2)
        Repeater {
            model: 3
            Image {
                required property int index
                objectName: "icon" + (parent.first + index)
                width: 48 * Vildra.unit
                height: width
                sourceSize: Qt.size(width, height)
                source: view.mediator ? view.mediator.icons[parent.first + index] : ""
                Accessible.ignored: true
            }
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: mainGroup.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: mainGroup
            objectName: "mainGroup"
            width: parent.width
            padding: view.mediator ? view.mediator.groupPadding : 0
            spacing: view.mediator ? view.mediator.gap : 0

            GroupsSkinInfo {
                objectName: "container"
                width: mainGroup.width - 2 * mainGroup.padding
                height: implicitHeight
                InfoLabel { objectName: "label0"; heading: true; text: view.mediator ? view.mediator.texts[0] : "" }
                InfoLabel { objectName: "label1"; text: view.mediator ? view.mediator.texts[1] : "" }
            }
            GroupsSkinInfo {
                objectName: "container2"
                width: mainGroup.width - 2 * mainGroup.padding
                height: implicitHeight
                InfoLabel { objectName: "label2"; heading: true; text: view.mediator ? view.mediator.texts[2] : "" }
                InfoLabel { objectName: "label3"; text: view.mediator ? view.mediator.texts[3] : "" }
            }
            GroupsSkinInfo {
                objectName: "container3"
                width: mainGroup.width - 2 * mainGroup.padding
                height: implicitHeight
                InfoLabel { objectName: "label4"; heading: true; text: view.mediator ? view.mediator.texts[4] : "" }
                InfoLabel { objectName: "label5"; text: view.mediator ? view.mediator.texts[5] : "" }
                IconHolder { objectName: "imageHolder1"; first: 0 }
                IconHolder { objectName: "imageHolder2"; first: 3 }
            }
        }
    }
}
