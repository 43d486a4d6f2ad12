import QtQuick
import Vildra

// The reward for a completed tour: the tour's title, the award and the tour's completion text,
// with the share and "Continue" buttons beneath. No action bar, no toolbar.
MediatedView {
    id: view
    objectName: "rewardView"
    mediatedClass: "RewardViewMediator"
    actionBarVisible: false

    property RewardViewMediator mediator: null

    Rectangle {
        anchors.fill: parent
        color: "#ffffff"
        opacity: 0.92
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: parent.width
            topPadding: 28 * Vildra.unit
            bottomPadding: 20 * Vildra.unit
            spacing: 18 * Vildra.unit

            Text {
                id: heading
                objectName: "heading"
                width: parent.width
                leftPadding: 16 * Vildra.unit
                rightPadding: leftPadding
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: view.mediator ? view.mediator.heading : ""
                color: "#333333"
                font.family: "gotham"
                font.weight: Font.Bold
                font.pixelSize: 22 * Vildra.unit
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            Image {
                id: rewardImage
                objectName: "rewardImage"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width * 0.6, 200 * Vildra.unit)
                height: width
                sourceSize.width: width
                sourceSize.height: height
                fillMode: Image.PreserveAspectFit
                source: view.mediator ? view.mediator.rewardImage : ""
                Accessible.role: Accessible.Graphic
                Accessible.name: heading.text
            }

            Text {
                id: tourStatus
                objectName: "tourStatus"
                width: parent.width
                leftPadding: 16 * Vildra.unit
                rightPadding: leftPadding
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                lineHeightMode: Text.FixedHeight
                lineHeight: 1.4 * font.pixelSize
                text: view.mediator ? view.mediator.tourStatus : ""
                color: "#333333"
                font.family: "gotham"
                font.weight: Font.Medium
                font.pixelSize: 15 * Vildra.unit
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Column {
                id: buttonHolder
                objectName: "buttonHolder"
                width: parent.width
                leftPadding: view.mediator ? view.mediator.buttonSidePadding : 0
                rightPadding: leftPadding
                spacing: 12 * Vildra.unit

                ActionButton {
                    objectName: "btnFacebook"
                    width: parent.width - parent.leftPadding - parent.rightPadding
                    text: view.mediator ? view.mediator.shareLabel : ""
                    onClicked: view.mediator.postOnFacebook()
                }
                ActionButton {
                    objectName: "btnContinue"
                    width: parent.width - parent.leftPadding - parent.rightPadding
                    height: Math.max(implicitHeight, view.mediator ? view.mediator.continueHeight : 0)
                    text: view.mediator ? view.mediator.continueLabel : ""
                    onClicked: view.mediator.continueWithTour()
                }
            }
        }
    }
}
