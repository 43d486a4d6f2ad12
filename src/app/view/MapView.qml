import QtQuick
import Vildra

// The park map: the map picture, the tour's overlay and the waypoints with the avatar, in one
// zoomable scroller. The mediator lays it all out and follows the visitor.
MediatedView {
    id: view
    objectName: "mapView"
    mediatedClass: "MapViewMediator"
    title: "Map View"
    actionBarVisible: false
    destructionPolicy: NavigatorView.Never

    property MapViewMediator mediator: null

    // The view's own ground, seen wherever the map does not cover it.
    Rectangle {
        anchors.fill: parent
        color: Style.getStyle(".mapView", "backgroundColor")
    }

    ZoomableScroller {
        id: scroller
        objectName: "scroller"
        anchors.fill: parent
        // Whether the whole map is shown, at the scale that fits the area.
        readonly property bool showsWholeMap: mapContainer.scale <= minimumScale + 1e-9
        // The walked track and the markers of a zoomed map never spill over the status bar.
        clip: true
        // A screen reader meets the map as one picture; its markers are the controls on it.
        Accessible.role: Accessible.Graphic
        Accessible.name: view.mediator ? view.mediator.mapLabel : ""

        GroupContainer {
            id: mapContainer
            objectName: "mapContainer"

            MapPicture {
                id: map
                objectName: "map"
                Accessible.role: Accessible.Graphic
                Accessible.name: view.mediator ? view.mediator.mapLabel : ""
            }
            Item {
                id: mapOverlay
                objectName: "mapOverlay"
                Image {
                    objectName: "overlayPicture"
                    visible: false
                    smooth: true
                    mipmap: true
                }
            }
            // The walked track and the fix's accuracy lie under the waypoints.
            TrackLine {
                objectName: "trackLine"
            }
            Rectangle {
                objectName: "accuracyRing"
                visible: false
                radius: width / 2
                color: Style.getStyle(".mapView", "accuracyColor")
                border.color: Style.getStyle(".mapView", "accuracyBorderColor")
                border.width: Math.max(1, width / 100)
            }
            WayPointLayer {
                id: wayPointHolder
                objectName: "wayPointHolder"
                // A surface over the whole map: its markers are the controls on it.
                property bool touchSurface: true
            }
        }
    }

    // The next site of the tour (or of the park): its name, distance and direction from north.
    Item {
        id: nextSiteBar
        objectName: "nextSiteBar"
        readonly property var model: view.mediator ? view.mediator.nextSite : null
        // The site it names, for checks and tools.
        readonly property string siteName: model ? model.siteName : ""
        readonly property real widest: parent.width - 24 * Vildra.unit
        visible: model !== null && model.shown
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.topMargin: 56 * Vildra.unit
        width: Math.min(widest, barContent.implicitWidth + 24 * Vildra.unit)
        height: 40 * Vildra.unit
        Accessible.role: Accessible.StaticText
        Accessible.name: model ? model.spokenText : ""

        // The pill: the two ends of one pill of the widest width, each cut to its half of the
        // bar. The bar's width follows its text, and a rounded rectangle of a new size is drawn
        // anew pixel by pixel; these two keep their size, so a new distance only moves them.
        component PillEnd: Item {
            property bool atRight: false
            height: nextSiteBar.height
            clip: true
            Rectangle {
                x: parent.atRight ? parent.width - width : 0
                width: nextSiteBar.widest
                height: parent.height
                radius: height / 2
                color: Style.getStyle(".mapView", "nextSiteBarColor")
                border.color: Style.getStyle(".mapView", "controlBorderColor")
            }
        }
        PillEnd {
            id: leftEnd
            width: Math.round(nextSiteBar.width / 2)
        }
        PillEnd {
            atRight: true
            x: leftEnd.width
            width: nextSiteBar.width - leftEnd.width
        }

        // Made when the bar first shows: until then the map lays out no text and loads no face.
        Loader {
            id: barContent
            anchors.centerIn: parent
            active: nextSiteBar.model !== null && nextSiteBar.model.shown
            sourceComponent: barRow
        }
        Component {
            id: barRow
            // Placed by bindings, not by a Row: a Row moves its items while a frame is being
            // made, and every such move asks for one more frame after it.
            Item {
                readonly property real spacing: 8 * Vildra.unit
                implicitWidth: progress.visible ? progress.x + progress.width : line.x + line.width
                implicitHeight: Math.max(arrow.visible ? arrow.height : 0, line.height,
                                         progress.visible ? progress.height : 0)
                Text {
                    id: arrow
                    objectName: "nextSiteArrow"
                    visible: nextSiteBar.model !== null && !nextSiteBar.model.allVisited
                    text: "\u2191"
                    font.pixelSize: 22 * Vildra.unit
                    font.bold: true
                    color: Style.getStyle(".mapView", "markColor")
                    rotation: nextSiteBar.model ? nextSiteBar.model.bearing : 0
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    id: line
                    objectName: "nextSiteText"
                    x: arrow.visible ? arrow.width + parent.spacing : 0
                    text: nextSiteBar.model ? nextSiteBar.model.text : ""
                    font.family: "gotham"
                    font.pixelSize: 15 * Vildra.unit
                    color: Style.getStyle(".mapView", "nextSiteTextColor")
                    elide: Text.ElideMiddle
                    width: Math.min(implicitWidth, nextSiteBar.parent.width - 80 * Vildra.unit - progress.width)
                    anchors.verticalCenter: parent.verticalCenter
                }
                // The site's place in the tour.
                Text {
                    id: progress
                    objectName: "nextSiteProgress"
                    x: line.x + line.width + parent.spacing
                    visible: text !== ""
                    width: text !== "" ? implicitWidth : 0
                    text: nextSiteBar.model ? nextSiteBar.model.progressText : ""
                    font.family: "gotham"
                    font.pixelSize: 15 * Vildra.unit
                    font.bold: true
                    color: Style.getStyle(".mapView", "markColor")
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }

    // The row the map's two round buttons stand in. The picture's foot (its legend, and the
    // trails with the scale: the last `footHeight` map pixels) is read at the whole-park scale,
    // so the row stands above it; zoomed in, once the foot fills the lower half or is gone, the
    // row keeps to the bottom corner.
    Item {
        id: mapButtons
        readonly property real bottomY: view.height - height - 16 * Vildra.unit
        readonly property real footTop: mapContainer.y + (map.height - Style.getStyle(".mapView", "footHeight")) * mapContainer.scale
        height: 48 * Vildra.unit
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.rightMargin: 16 * Vildra.unit
        y: footTop > view.height / 2 ? Math.min(bottomY, footTop - height - 12 * Vildra.unit) : bottomY
    }

    // Scrolls the map so that the avatar is in the middle; there once a fix has come.
    Rectangle {
        id: centreButton
        objectName: "centreButton"
        visible: view.mediator !== null && view.mediator.hasFix
        width: 48 * Vildra.unit
        height: width
        radius: width / 2
        anchors.right: mapButtons.right
        anchors.bottom: mapButtons.bottom
        color: centreArea.pressed ? Style.getStyle(".mapView", "centrePressedColor") : Style.getStyle(".mapView", "centreColor")
        border.color: Style.getStyle(".mapView", "controlBorderColor")
        Accessible.role: Accessible.Button
        Accessible.name: view.mediator ? view.mediator.centreLabel : ""
        Accessible.onPressAction: view.mediator.centreOnAvatar()

        Rectangle {
            anchors.centerIn: parent
            width: parent.width * 0.46
            height: width
            radius: width / 2
            color: "transparent"
            border.color: Style.getStyle(".mapView", "markColor")
            border.width: 3 * Vildra.unit
        }
        Rectangle {
            anchors.centerIn: parent
            width: parent.width * 0.16
            height: width
            radius: width / 2
            color: Style.getStyle(".mapView", "markColor")
        }
        MouseArea {
            id: centreArea
            anchors.fill: parent
            onClicked: view.mediator.centreOnAvatar()
        }
    }

    // "Where am I": the card a caller reads to 112, opened from the button beside the centre one.
    WhereAmICard {
        id: whereAmI
        objectName: "whereAmICard"
    }
    onActiveChanged: if (!active) whereAmI.close()

    Rectangle {
        id: whereAmIButton
        objectName: "whereAmIButton"
        width: 48 * Vildra.unit
        height: width
        radius: width / 2
        anchors.right: centreButton.left
        anchors.bottom: mapButtons.bottom
        anchors.rightMargin: 12 * Vildra.unit
        color: Style.getStyle(".whereAmI", whereAmIArea.pressed ? "buttonPressedColor" : "buttonColor")
        border.color: Style.getStyle(".whereAmI", "buttonBorderColor")
        Accessible.role: Accessible.Button
        Accessible.name: whereAmI.buttonLabel
        Accessible.onPressAction: whereAmI.show()

        Text {
            anchors.centerIn: parent
            text: "SOS"
            color: Style.getStyle(".whereAmI", "iconColor")
            font.family: "gotham"
            font.weight: Font.Bold
            font.pixelSize: 15 * Vildra.unit
            Accessible.ignored: true
        }
        MouseArea {
            id: whereAmIArea
            anchors.fill: parent
            onClicked: whereAmI.show()
        }
    }

    Rectangle {
        id: whereAmIPanel
        objectName: "whereAmIPanel"
        visible: whereAmI.open
        anchors.fill: parent
        color: Style.getStyle(".whereAmI", "cardColor")
        // The card takes every touch: nothing of the map beneath moves while it is read.
        MouseArea {
            anchors.fill: parent
            property bool touchSurface: true
        }

        component CardText: Text {
            property bool big: false
            width: cardColumn.width
            wrapMode: Text.WordWrap
            color: Style.getStyle(".whereAmI", "textColor")
            font.family: "gotham"
            font.weight: Font.Bold
            font.pixelSize: (big ? 26 : 19) * Vildra.unit
            visible: text !== ""
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        component CardHeading: CardText {
            color: Style.getStyle(".whereAmI", "headingColor")
            font.pixelSize: 19 * Vildra.unit
            Accessible.role: Accessible.Heading
        }
        component CardButton: Rectangle {
            id: cardButton
            property string text
            property string fill
            property string pressedFill
            property string textColor
            signal clicked()
            width: cardColumn.width
            height: 56 * Vildra.unit
            radius: 8 * Vildra.unit
            color: Style.getStyle(".whereAmI", area.pressed ? pressedFill : fill)
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.onPressAction: cardButton.clicked()
            Text {
                anchors.centerIn: parent
                text: cardButton.text
                color: Style.getStyle(".whereAmI", cardButton.textColor)
                font.family: "gotham"
                font.weight: Font.Bold
                font.pixelSize: 22 * Vildra.unit
                Accessible.ignored: true
            }
            MouseArea {
                id: area
                anchors.fill: parent
                onClicked: cardButton.clicked()
            }
        }

        // The card's words scroll; Close stays at its foot, so that a visitor in trouble finds
        // the call at the top and the way back at the bottom without scrolling, whatever the
        // screen and the language.
        Flickable {
            objectName: "whereAmIScroller"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: closeBar.top
            anchors.topMargin: Vildra.safeTop
            contentHeight: cardColumn.height + 28 * Vildra.unit
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: cardColumn
                x: 20 * Vildra.unit
                y: 14 * Vildra.unit
                width: parent.width - 40 * Vildra.unit
                spacing: 7 * Vildra.unit

                CardText { objectName: "whereAmITitle"; big: true; text: whereAmI.title; Accessible.role: Accessible.Heading }
                CardText { objectName: "whereAmIPark"; text: whereAmI.parkName }
                // The call first, reachable without scrolling; then what to read out.
                CardButton {
                    objectName: "call112Button"
                    text: whereAmI.callLabel
                    fill: "callColor"
                    pressedFill: "callPressedColor"
                    textColor: "callTextColor"
                    onClicked: whereAmI.call()
                }
                CardText {
                    objectName: "whereAmICallNote"
                    color: Style.getStyle(".whereAmI", "noteColor")
                    text: whereAmI.callNote
                }
                CardHeading { text: whereAmI.positionLabel }
                CardText { objectName: "whereAmIPosition"; big: whereAmI.hasFix; text: whereAmI.positionText }
                CardHeading { visible: whereAmI.hasFix; text: whereAmI.gridLabel }
                CardText { objectName: "whereAmINorthing"; big: true; text: whereAmI.northingText }
                CardText { objectName: "whereAmIEasting"; big: true; text: whereAmI.eastingText }
                CardText { objectName: "whereAmIAccuracy"; text: whereAmI.accuracyText }
                CardText { objectName: "whereAmIAge"; text: whereAmI.ageText }
                CardText { objectName: "whereAmINearest"; text: whereAmI.nearestText }
            }
        }

        Item {
            id: closeBar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 56 * Vildra.unit + 2 * 10 * Vildra.unit
            CardButton {
                objectName: "whereAmIClose"
                x: cardColumn.x
                anchors.verticalCenter: parent.verticalCenter
                text: whereAmI.closeLabel
                fill: "closeColor"
                pressedFill: "buttonPressedColor"
                textColor: "closeTextColor"
                onClicked: whereAmI.close()
            }
        }
    }
}
