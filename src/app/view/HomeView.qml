import QtQuick
import QtQuick.Templates as T
import Vildra

// The home screen: the park's logo, the menu (map, trails, the park's pictures) and the
// information button.
MediatedView {
    id: view
    objectName: "homeView"
    mediatedClass: "HomeViewMediator"
    title: "Home View"
    actionBarVisible: false

    property HomeViewMediator mediator: null

    Item {
        id: container
        objectName: "container"
        anchors.fill: parent
        anchors.margins: 14 * Vildra.unit

        HomeLogoSkin {
            id: logo
            objectName: "logo"
            styleName: ".homeLogo"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 10 * Vildra.unit
            maximumWidth: parent.width
            width: implicitWidth
            height: implicitHeight
            Accessible.role: Accessible.Graphic
            Accessible.name: "Lindmora"
        }

        ListSkin {
            id: listFrame
            // Under the logo, and lifted towards the middle of a tall screen.
            y: Math.max(logo.y + logo.height + 22 * Vildra.unit, (parent.height - height) * 0.4)
            width: parent.width
            height: homeList.contentHeight
            styleName: ".homeList"

            ListView {
                id: homeList
                objectName: "homeList"
                anchors.fill: parent
                interactive: false
                model: view.mediator ? view.mediator.entries : null
                Accessible.role: Accessible.List

                delegate: HomeItemRenderer {
                    id: row
                    required rowData
                    required property int index
                    width: ListView.view.width
                    height: implicitHeight
                    styleName: ".homeItem"
                    Accessible.role: Accessible.Button
                    Accessible.name: row.title
                    Accessible.description: row.description
                    Accessible.onPressAction: view.mediator.select(row.index)

                    ListRowSkin {
                        anchors.fill: parent
                        styleName: row.styleName
                        separator: ListRowSkin.Top
                        pressed: touch.pressed
                        selected: view.mediator !== null && view.mediator.selectedIndex === row.index
                    }
                    Image {
                        x: row.iconRect.x
                        y: row.iconRect.y
                        width: row.iconRect.width
                        height: row.iconRect.height
                        sourceSize: Qt.size(width, height)
                        source: row.iconSource
                        Accessible.ignored: true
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
                        color: row.textColor
                        wrapMode: Text.WordWrap
                        Accessible.ignored: true
                    }
                    Image {
                        x: row.arrowRect.x
                        y: row.arrowRect.y
                        width: row.arrowRect.width
                        height: row.arrowRect.height
                        sourceSize: Qt.size(width, height)
                        source: row.arrowSource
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

        T.AbstractButton {
            id: infoButton
            objectName: "infoButton"
            anchors.top: listFrame.bottom
            anchors.topMargin: 14 * Vildra.unit
            anchors.right: parent.right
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
    }
}
