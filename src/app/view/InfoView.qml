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
        // Every label's line is 140 % of its font size, as on the site page.
        lineHeightMode: Text.FixedHeight
        lineHeight: 1.4 * font.pixelSize
        color: Style.getStyle(".bodyText", "color")
        font.family: "gotham"
        font.weight: heading ? Font.Bold : Font.Medium
        font.pixelSize: (heading ? 16 : 14) * Vildra.unit
        Accessible.role: heading ? Accessible.Heading : Accessible.StaticText
        Accessible.name: text
    }

    // Three symbols side by side, each over the caption that says what it stands for.
    component IconHolder: Row {
        property int first: 0
        padding: view.mediator ? view.mediator.itemPadding : 0
        readonly property real cell: (width - 2 * padding) / 3
        Repeater {
            model: 3
            Column {
                required property int index
                width: parent.cell // qmllint disable type
                spacing: 4 * Vildra.unit
                Accessible.role: Accessible.Graphic
                Accessible.name: caption.text
                Image {
                    objectName: "icon" + (parent.parent.first + parent.index) // qmllint disable type
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 48 * Vildra.unit
                    height: width
                    sourceSize: Qt.size(width, height) // qmllint disable type
                    source: view.mediator ? view.mediator.icons[parent.parent.first + parent.index] : ""
                    Accessible.ignored: true
                }
                Text {
                    id: caption
                    objectName: "iconCaption" + (parent.parent.first + parent.index) // qmllint disable type
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: view.mediator ? view.mediator.iconCaptions[parent.parent.first + parent.index] : ""
                    color: Style.getStyle(".bodyText", "color")
                    font.family: "gotham"
                    font.weight: Font.Medium
                    font.pixelSize: 12 * Vildra.unit
                    Accessible.ignored: true
                }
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
            // "Read aloud when I arrive": one row, the whole of it the switch's touch area.
            GroupsSkinInfo {
                objectName: "readAloudPanel"
                visible: view.mediator !== null && view.mediator.speechAvailable
                width: mainGroup.width - 2 * mainGroup.padding
                height: visible ? implicitHeight : 0

                Item {
                    id: readAloudRow
                    objectName: "readAloudSwitch"
                    readonly property bool on: view.mediator !== null && view.mediator.readAloudOnArrival
                    width: parent.width
                    height: Math.max(48 * Vildra.unit, readAloudText.implicitHeight + 16 * Vildra.unit)
                    Accessible.role: Accessible.CheckBox
                    Accessible.checkable: true
                    Accessible.checked: on
                    Accessible.name: readAloudText.text
                    Accessible.onPressAction: view.mediator.setReadAloudOnArrival(!on)
                    Accessible.onToggleAction: view.mediator.setReadAloudOnArrival(!on)

                    Text {
                        id: readAloudText
                        anchors.left: parent.left
                        anchors.right: track.left
                        anchors.verticalCenter: parent.verticalCenter
                        leftPadding: view.mediator ? view.mediator.itemPadding : 0
                        rightPadding: leftPadding
                        wrapMode: Text.WordWrap
                        text: view.mediator ? view.mediator.readAloudLabel : ""
                        color: Style.getStyle(".readAloudSetting", "textColor")
                        font.family: "gotham"
                        font.weight: Font.Bold
                        font.pixelSize: 15 * Vildra.unit
                        Accessible.ignored: true
                    }
                    Rectangle {
                        id: track
                        anchors.right: parent.right
                        anchors.rightMargin: view.mediator ? view.mediator.itemPadding : 0
                        anchors.verticalCenter: parent.verticalCenter
                        width: 46 * Vildra.unit
                        height: 26 * Vildra.unit
                        radius: height / 2
                        color: Style.getStyle(".readAloudSetting", readAloudRow.on ? "trackOnColor" : "trackOffColor")
                        Rectangle {
                            x: readAloudRow.on ? parent.width - width - 3 * Vildra.unit : 3 * Vildra.unit
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.height - 6 * Vildra.unit
                            height: width
                            radius: width / 2
                            color: Style.getStyle(".readAloudSetting", "knobColor")
                        }
                    }
                    TapHandler {
                        onTapped: view.mediator.setReadAloudOnArrival(!readAloudRow.on)
                    }
                }
            }
        }
    }
}
