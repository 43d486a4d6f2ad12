import QtQuick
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

    // The screen scrolls when the window is too short for it, so the information button never
    // lies beneath the toolbar.
    Flickable {
        id: page
        objectName: "homePage"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, container.y + infoButton.y + infoButton.height - infoButton.hitInset + Vildra.sideMargin)
        interactive: contentHeight > height + 0.5
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Item {
            id: container
            objectName: "container"
            x: Vildra.sideMargin
            y: Vildra.sideMargin
            width: page.width - 2 * Vildra.sideMargin
            height: page.height - 2 * Vildra.sideMargin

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
                height: homeList.contentHeight + 2 * contentInset
                styleName: ".homeList"

                ListView {
                    id: homeList
                    objectName: "homeList"
                    anchors.fill: parent
                    // The rows leave the list's border showing.
                    anchors.margins: listFrame.contentInset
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

                        RowFrame {
                            styleName: row.styleName
                            separator: ListRowSkin.Top
                            selected: view.mediator !== null && view.mediator.selectedIndex === row.index
                            onClicked: view.mediator.select(row.index)
                        }
                        RowPicture {
                            area: row.iconRect
                            picture: row.iconSource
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
                            color: row.textColor
                            wrapMode: Text.WordWrap
                        }
                        RowPicture {
                            area: row.arrowRect
                            picture: row.arrowSource
                        }
                    }
                }
            }

            InfoButton {
                id: infoButton
                objectName: "infoButton"
                anchors.top: listFrame.bottom
                anchors.topMargin: 14 * Vildra.unit - hitInset
                anchors.right: parent.right
                anchors.rightMargin: -hitInset
                text: view.mediator ? view.mediator.infoLabel : ""
                accessibleName: view.mediator ? view.mediator.infoName : ""
                onClicked: view.mediator.showInfo()
            }
        }
    }
}
