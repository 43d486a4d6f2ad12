import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vildra

// The one modal message window. What it shows and what its controls do come from PopUpUtil;
// it closes only through PopUpUtil (a button, its close control, or the back key).
Popup {
    id: popup
    objectName: "messageWindow"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: parent ? parent.width * 0.7 : 0
    padding: 0
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    visible: PopUpUtil.open
    // The app's own face, which the title, text and buttons inherit, as every screen has it.
    font.family: "gotham"

    background: Rectangle {
        color: Style.getStyle(".messageWindow", "backgroundColor")
        border.color: Style.getStyle(".messageWindow", "borderColor")
        radius: 4
    }

    contentItem: ColumnLayout { // qmllint disable deferred-property-id
        objectName: "messagePanel"
        spacing: 0

        Rectangle {
            objectName: "messageTitleBar"
            Layout.fillWidth: true
            implicitHeight: titleRow.implicitHeight + 12
            color: Style.getStyle(".messageWindow", "titleBarColor")
            radius: 4

            RowLayout {
                id: titleRow
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 4

                Label {
                    objectName: "messageTitle"
                    Layout.fillWidth: true
                    text: PopUpUtil.title
                    color: Style.getStyle(".messageWindow", "titleColor")
                    font.bold: true
                    elide: Text.ElideRight
                }

                ToolButton {
                    objectName: "messageClose"
                    visible: !PopUpUtil.hasButtons
                    text: "\u00d7"
                    implicitWidth: PopUpUtil.touchTarget
                    implicitHeight: PopUpUtil.touchTarget
                    palette.buttonText: Style.getStyle(".messageWindow", "titleColor")
                    Accessible.name: PopUpUtil.closeName
                    Accessible.role: Accessible.Button
                    onClicked: PopUpUtil.closeControl()
                }
            }
        }

        // A window with only a title (a site reached, say) shows no empty band for its text.
        Label {
            objectName: "messageText"
            visible: text.length > 0
            Layout.preferredWidth: popup.width * 0.9
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 16
            Layout.bottomMargin: 16
            text: PopUpUtil.message
            color: Style.getStyle(".messageWindow", "textColor")
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }

        RowLayout {
            id: buttonBar
            objectName: "messageButtonBar"
            visible: PopUpUtil.hasButtons
            Layout.fillWidth: true
            spacing: 0

            Repeater {
                model: PopUpUtil.buttons

                Button {
                    required property var modelData
                    objectName: "messageButton" + modelData.name
                    Layout.preferredWidth: popup.width * modelData.widthPercent / 100
                    Layout.minimumWidth: 0
                    implicitHeight: Math.max(implicitContentHeight + topPadding + bottomPadding, PopUpUtil.touchTarget)
                    text: modelData.label
                    Accessible.name: modelData.label
                    Accessible.role: Accessible.Button
                    onClicked: PopUpUtil.pressButton(modelData.name)
                }
            }
        }
    }
}
