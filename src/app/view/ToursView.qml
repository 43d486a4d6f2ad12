import QtQuick
import QtQuick.Templates as T
import Vildra

// The tours screen: the park's marked tours with their character, length and time; a
// completed tour carries the tick.
MediatedView {
    id: view
    objectName: "toursView"
    mediatedClass: "ToursViewMediator"
    title: "Tours View"
    actionBarVisible: false
    destructionPolicy: NavigatorView.Never

    property ToursViewMediator mediator: null

    Item {
        id: container
        objectName: "container"
        anchors.fill: parent

        HomeLogoSkin {
            id: logo
            objectName: "logo"
            styleName: ".homeLogo"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 12 * Vildra.unit
            maximumWidth: parent.width * 0.62
            width: implicitWidth
            height: implicitHeight
            Accessible.role: Accessible.Graphic
            Accessible.name: "Lindmora"
        }

        T.AbstractButton {
            id: infoButton
            objectName: "infoButton"
            anchors.verticalCenter: logo.verticalCenter
            anchors.right: parent.right
            anchors.rightMargin: 14 * Vildra.unit
            implicitWidth: skin.imageWidth
            implicitHeight: skin.imageHeight
            text: view.mediator ? view.mediator.infoLabel : ""
            Accessible.role: Accessible.Button
            Accessible.name: text
            onClicked: view.mediator.showInfo()

            InfoButtonSkin {
                id: skin
                anchors.centerIn: parent
                width: implicitWidth
                height: implicitHeight
                styleName: ".infoButton"
                label: infoButton.text
                pressed: infoButton.down
            }
        }

        ListSkin {
            anchors.top: logo.bottom
            anchors.topMargin: 12 * Vildra.unit
            anchors.bottom: parent.bottom
            width: parent.width
            styleName: ".toursList"

            ListView {
                id: toursList
                objectName: "toursList"
                anchors.fill: parent
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: view.mediator ? view.mediator.tours : null
                Accessible.role: Accessible.List

                delegate: TourItemRenderer {
                    id: row
                    required rowData
                    required property int index
                    width: ListView.view.width
                    height: implicitHeight
                    styleName: ".toursItem"
                    Accessible.role: Accessible.Button
                    Accessible.name: row.title
                    Accessible.description: row.description
                    Accessible.onPressAction: view.mediator.select(row.index)

                    ListRowSkin {
                        anchors.fill: parent
                        styleName: row.styleName
                        separator: ListRowSkin.Bottom
                        firstRow: row.index === 0
                        pressed: touch.pressed
                        selected: view.mediator !== null && view.mediator.selectedIndex === row.index
                    }
                    Text {
                        x: row.titleRect.x
                        y: row.titleRect.y
                        width: row.titleRect.width
                        height: row.titleRect.height
                        text: row.title
                        font: row.titleFont
                        color: row.textColor
                        elide: Text.ElideRight
                        Accessible.ignored: true
                    }
                    Text {
                        x: row.descriptionRect.x
                        y: row.descriptionRect.y
                        width: row.descriptionRect.width
                        height: row.descriptionRect.height
                        text: row.description
                        font: row.descriptionFont
                        color: row.descriptionColor
                        wrapMode: Text.WordWrap
                        Accessible.ignored: true
                    }
                    Repeater {
                        model: row.icons
                        Image {
                            required property var modelData
                            x: modelData.rect.x
                            y: modelData.rect.y
                            width: modelData.rect.width
                            height: modelData.rect.height
                            sourceSize: Qt.size(width, height)
                            source: modelData.source
                            Accessible.ignored: true
                        }
                    }
                    Text {
                        objectName: "distance"
                        visible: !row.completed
                        x: row.distanceRect.x
                        y: row.distanceRect.y
                        width: row.distanceRect.width
                        height: row.distanceRect.height
                        text: row.distanceText
                        font: row.distanceFont
                        color: row.textColor
                        horizontalAlignment: Text.AlignRight
                        Accessible.ignored: true
                    }
                    Image {
                        visible: !row.completed
                        x: row.arrowRect.x
                        y: row.arrowRect.y
                        width: row.arrowRect.width
                        height: row.arrowRect.height
                        sourceSize: Qt.size(width, height)
                        source: row.arrowSource
                        Accessible.ignored: true
                    }
                    Image {
                        objectName: "tick"
                        visible: row.completed
                        x: row.tickRect.x
                        y: row.tickRect.y
                        width: row.tickRect.width
                        height: row.tickRect.height
                        sourceSize: Qt.size(width, height)
                        source: row.tickSource
                        Accessible.ignored: true
                    }
                    MouseArea {
                        id: touch
                        anchors.fill: parent
                        onClicked: view.mediator.select(row.index)
                    }
                }
            }
        }
    }
}
