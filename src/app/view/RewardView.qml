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

    // The bird sits in the lower right corner of the screen, under the buttons.
    BirdSkin {
        anchors.fill: parent
        unit: Vildra.unit

        Flickable {
            contentHeight: column.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: column
                width: parent.width
                topPadding: 20 * Vildra.unit
                bottomPadding: 20 * Vildra.unit
                spacing: 18 * Vildra.unit

                // The congratulation on its panel: the tour's title, the award and the text.
                GroupsSkin {
                    id: panel
                    objectName: "rewardPanel"
                    // Its shadow lies inside its width: the panel's edge sits at the side margin.
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: parent.width - 2 * (Vildra.sideMargin - shadowMargin)
                    height: implicitHeight
                    applicationDpi: Vildra.applicationDpi
                    densityFactor: Vildra.densityFactor

                    Text {
                        id: heading
                        objectName: "heading"
                        leftPadding: 16 * Vildra.unit
                        rightPadding: leftPadding
                        topPadding: 10 * Vildra.unit
                        bottomPadding: 10 * Vildra.unit
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: view.mediator ? view.mediator.heading : ""
                        color: Style.getStyle(".bodyText", "color")
                        font.family: "gotham"
                        font.weight: Font.Bold
                        font.pixelSize: 22 * Vildra.unit
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }

                    Image {
                        id: rewardImage
                        objectName: "rewardImage"
                        height: Math.min(panel.width * 0.6, 200 * Vildra.unit)
                        sourceSize.width: height
                        sourceSize.height: height
                        fillMode: Image.PreserveAspectFit
                        source: view.mediator ? view.mediator.rewardImage : ""
                        Accessible.role: Accessible.Graphic
                        Accessible.name: heading.text
                    }

                    Text {
                        id: tourStatus
                        objectName: "tourStatus"
                        leftPadding: 16 * Vildra.unit
                        rightPadding: leftPadding
                        topPadding: 14 * Vildra.unit
                        bottomPadding: 18 * Vildra.unit
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        lineHeightMode: Text.FixedHeight
                        lineHeight: 1.4 * font.pixelSize
                        text: view.mediator ? view.mediator.tourStatus : ""
                        color: Style.getStyle(".bodyText", "color")
                        font.family: "gotham"
                        font.weight: Font.Medium
                        font.pixelSize: 15 * Vildra.unit
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }

                Column {
                    id: buttonHolder
                    objectName: "buttonHolder"
                    // The buttons, inside the holder's own padding, line up with the panel.
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: parent.width - 2 * (Vildra.sideMargin - leftPadding)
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
}
