import QtQuick
import Vildra

// The upload screen: the terms with Continue, then the sweeping progress bar with its status
// line. The action bar shows the title and the Cancel (back) button.
MediatedView {
    id: view
    objectName: "uploadInfoView"
    mediatedClass: "UploadInfoViewMediator"
    actionBarVisible: true

    property UploadInfoViewMediator mediator: null
    property Item navigationContent: back
    readonly property bool uploading: mediator !== null && mediator.state === "uploading"

    BackButton {
        id: back
        objectName: "backButton"
        text: view.mediator ? view.mediator.backLabel : ""
        onClicked: view.mediator.back()
    }

    Flickable {
        objectName: "uploadInfo"
        visible: !view.uploading
        anchors.fill: parent
        anchors.bottomMargin: continueButton.height + 32 * Vildra.unit
        contentHeight: termsText.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Text {
            id: termsText
            width: parent.width
            padding: 20 * Vildra.unit
            text: view.mediator ? view.mediator.terms : ""
            wrapMode: Text.WordWrap
            lineHeight: 1.2
            color: Style.getStyle(".bodyText", "color")
            font.family: "gotham"
            font.weight: Font.Medium
            font.pixelSize: 15 * Vildra.unit
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    ActionButton {
        id: continueButton
        objectName: "btnContinue"
        visible: !view.uploading
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16 * Vildra.unit
        width: Math.min(parent.width - 40 * Vildra.unit, 280 * Vildra.unit)
        text: view.mediator ? view.mediator.continueLabel : ""
        onClicked: view.mediator.startUploading()
    }

    Column {
        objectName: "uploadInfoContainer"
        visible: view.uploading
        anchors.centerIn: parent
        spacing: 12 * Vildra.unit

        Item {
            objectName: "progressBar"
            visible: view.uploading
            width: view.mediator ? view.mediator.loaderWidth : 0
            height: view.mediator ? view.mediator.progressBarHeight : 0

            Rectangle {
                objectName: "track"
                width: parent.width
                height: view.mediator ? view.mediator.loaderHeight : 0
                radius: 5 * Vildra.unit
                gradient: Gradient {
                    GradientStop { position: 0; color: Style.getStyle(".uploadProgress", "trackTop") }
                    GradientStop { position: 1; color: Style.getStyle(".uploadProgress", "trackBottom") }
                }
                border.color: Style.getStyle(".uploadProgress", "trackBorderColor")
            }
            Rectangle {
                objectName: "bar"
                width: view.mediator ? view.mediator.barWidth : 0
                height: view.mediator ? view.mediator.loaderHeight : 0
                visible: width > 0
                radius: 2.5 * Vildra.unit
                gradient: Gradient {
                    GradientStop { position: 0; color: Style.getStyle(".uploadProgress", "barTop") }
                    GradientStop { position: 1; color: Style.getStyle(".uploadProgress", "barBottom") }
                }
            }
        }

        Text {
            objectName: "statusMessage"
            visible: view.uploading
            anchors.horizontalCenter: parent.horizontalCenter
            text: view.mediator ? view.mediator.statusMessage : ""
            color: Style.getStyle(".bodyText", "color")
            font.family: "gotham"
            font.weight: Font.Bold
            font.pixelSize: 15 * Vildra.unit
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
