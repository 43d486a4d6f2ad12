import QtQuick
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

        InfoButton {
            objectName: "infoButton"
            anchors.verticalCenter: logo.verticalCenter
            anchors.right: parent.right
            anchors.rightMargin: Vildra.sideMargin - hitInset
            text: view.mediator ? view.mediator.infoLabel : ""
            accessibleName: view.mediator ? view.mediator.infoName : ""
            onClicked: view.mediator.showInfo()
        }

        ListSkin {
            id: listFrame
            anchors.top: logo.bottom
            anchors.topMargin: 12 * Vildra.unit
            anchors.bottom: parent.bottom
            width: parent.width
            styleName: ".toursList"

            ListView {
                id: toursList
                objectName: "toursList"
                anchors.fill: parent
                // The rows leave the list's border showing.
                anchors.margins: listFrame.contentInset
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
                    progressText: view.mediator ? view.mediator.progress[row.index] || "" : ""
                    Accessible.role: Accessible.Button
                    Accessible.name: row.title
                    Accessible.description: row.progressText !== "" ? row.progressText + ". " + row.description : row.description
                    Accessible.onPressAction: view.mediator.select(row.index)

                    RowFrame {
                        styleName: row.styleName
                        separator: ListRowSkin.Bottom
                        firstRow: row.index === 0
                        selected: view.mediator !== null && view.mediator.selectedIndex === row.index
                        onClicked: view.mediator.select(row.index)
                    }
                    RowText {
                        area: row.titleRect
                        text: row.title
                        font: row.titleFont
                        color: row.textColor
                        elide: Text.ElideRight
                    }
                    RowText {
                        area: row.descriptionRect
                        text: row.description
                        font: row.descriptionFont
                        color: row.descriptionColor
                        wrapMode: Text.WordWrap
                    }
                    Repeater {
                        model: row.icons
                        RowPicture {
                            required property var modelData
                            area: modelData.rect
                            picture: modelData.source
                        }
                    }
                    RowText {
                        objectName: "tourProgress"
                        visible: row.progressText !== ""
                        area: row.progressRect
                        text: row.progressText
                        font: row.descriptionFont
                        color: row.textColor
                        elide: Text.ElideRight
                    }
                    RowText {
                        objectName: "distance"
                        visible: !row.completed
                        area: row.distanceRect
                        text: row.distanceText
                        font: row.distanceFont
                        color: row.textColor
                        horizontalAlignment: Text.AlignRight
                    }
                    RowPicture {
                        visible: !row.completed
                        area: row.arrowRect
                        picture: row.arrowSource
                    }
                    RowPicture {
                        objectName: "tick"
                        visible: row.completed
                        area: row.tickRect
                        source: row.tickSource
                    }
                }
            }
        }
    }
}
