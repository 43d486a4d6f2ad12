import QtQuick
import Vildra

// A site's page: the strip of its pictures with the page dots, its sub-heading and text, and the
// complete button once the visitor has been there. The action bar shows the site's name and
// the back button.
MediatedView {
    id: view
    objectName: "siteView"
    mediatedClass: "SiteViewMediator"
    actionBarVisible: true

    property SiteViewMediator mediator: null
    property Item navigationContent: back
    readonly property int pictureCount: mediator ? mediator.pictureCount : 0

    BackButton {
        id: back
        objectName: "back"
        text: view.mediator ? view.mediator.backLabel : ""
        onClicked: view.mediator.back()
    }

    Flickable {
        id: page
        objectName: "sitePage"
        anchors.fill: parent
        contentHeight: mainGroup.height
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: mainGroup
            objectName: "mainGroup"
            width: page.width
            leftPadding: view.mediator ? view.mediator.groupPadding : 0
            rightPadding: leftPadding
            topPadding: leftPadding
            spacing: 0

            // The page on its panel: the strip flush with its top, the texts and the button
            // below, a padding under them.
            GroupsSkinSites {
                id: sitePanel
                objectName: "sitePanel"
                width: parent.width - parent.leftPadding - parent.rightPadding
                height: implicitHeight
                applicationDpi: Vildra.applicationDpi
                densityFactor: Vildra.densityFactor

                // The picture strip: one picture in view, moved only by swipes.
                Item {
                    id: imageList
                    objectName: "imageList"
                    visible: view.pictureCount > 0
                    height: visible && view.mediator ? view.mediator.stripHeight : 0
                    clip: true
                    Accessible.role: Accessible.Graphic
                    Accessible.name: view.title

                    CustomDataGroup {
                        id: imageGroup
                        objectName: "imageGroup"
                        width: parent.width
                        height: parent.height

                        Row {
                            x: -imageGroup.horizontalScrollPosition
                            Repeater {
                                model: view.mediator ? view.mediator.thumbnails : []
                                ImageItemRenderer {
                                    required property string modelData
                                    required property int index
                                    objectName: "picture" + index
                                    width: imageGroup.width
                                    height: scaledHeight
                                    rowData: modelData
                                }
                            }
                        }
                    }

                    MouseArea {
                        anchors.fill: parent
                        enabled: imageList.visible
                        onPressed: (mouse) => view.mediator.stripPressed(mouse.x, mouse.y)
                        onReleased: (mouse) => view.mediator.stripReleased(mouse.x, mouse.y)
                    }
                }

                Item {
                    id: imagesInfo
                    objectName: "imagesInfo"
                    visible: view.pictureCount >= 2
                    height: visible ? dots.height + 8 * Vildra.unit : 0

                    ImageInfoSprite {
                        id: dots
                        objectName: "imageInfoSprite"
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        width: implicitWidth
                        height: implicitHeight
                        unit: Vildra.unit
                        count: view.pictureCount
                        selectedIndex: view.mediator ? view.mediator.currentVisibleIndex : 0
                    }
                }

                Item {
                    objectName: "spacer"
                    visible: view.pictureCount >= 2
                    width: 1
                    height: visible && view.mediator ? view.mediator.spacerHeight : 0
                }

                Column {
                    id: secondaryGroup
                    objectName: "secondaryGroup"
                    leftPadding: view.mediator ? view.mediator.secondarySidePadding : 0
                    rightPadding: leftPadding
                    topPadding: view.mediator ? view.mediator.secondaryTopPadding : 0

                    // "Listen": reads the page aloud; there only where the device has a voice
                    // for the language.
                    Item {
                        objectName: "listenHolder"
                        visible: view.mediator !== null && view.mediator.readAloud.available
                        // Its room is kept while the engine comes up, so the text does not move.
                        readonly property bool roomKept: visible || (view.mediator !== null && view.mediator.readAloud.pending)
                        width: parent.width - parent.leftPadding - parent.rightPadding
                        height: roomKept ? listenButton.height + 12 * Vildra.unit : 0

                        ActionButton {
                            id: listenButton
                            objectName: "listenButton"
                            anchors.left: parent.left
                            anchors.top: parent.top
                            text: view.mediator ? view.mediator.readAloud.label : ""
                            onClicked: view.mediator.readAloud.toggle()
                        }
                    }
                    Text {
                        objectName: "subHeading"
                        width: parent.width - parent.leftPadding - parent.rightPadding
                        wrapMode: Text.WordWrap
                        lineHeightMode: Text.FixedHeight
                        lineHeight: 1.4 * font.pixelSize
                        text: view.mediator ? view.mediator.subHeading : ""
                        color: Style.getStyle(".bodyText", "color")
                        font.family: "gotham"
                        font.weight: Font.Bold
                        font.pixelSize: 16 * Vildra.unit
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    Item {
                        objectName: "spacer2"
                        width: 1
                        height: view.mediator ? view.mediator.spacerHeight : 0
                    }
                    Text {
                        objectName: "siteDescription"
                        width: parent.width - parent.leftPadding - parent.rightPadding
                        wrapMode: Text.WordWrap
                        lineHeightMode: Text.FixedHeight
                        lineHeight: 1.4 * font.pixelSize
                        text: view.mediator ? view.mediator.siteDescription : ""
                        color: Style.getStyle(".bodyText", "color")
                        font.family: "gotham"
                        font.weight: Font.Medium
                        font.pixelSize: 14 * Vildra.unit
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }

                Item {
                    id: buttonHolder
                    objectName: "buttonHolder"
                    visible: view.mediator !== null && view.mediator.completeVisible
                    height: visible ? completeButton.height + 30 * Vildra.unit : 0

                    ActionButton {
                        id: completeButton
                        objectName: "completeButton"
                        anchors.centerIn: parent
                        width: parent.width - 2 * (view.mediator ? view.mediator.secondarySidePadding : 0)
                        height: Math.max(implicitHeight, view.mediator ? view.mediator.completeHeight : 0)
                        enabled: view.mediator !== null && view.mediator.completeEnabled
                        text: view.mediator ? view.mediator.completeLabel : ""
                        onClicked: view.mediator.markSiteComplete()
                    }
                }
            }
        }
    }
}
