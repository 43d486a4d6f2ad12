import QtQuick
import Vildra

// The language screen of the first start: the bilingual prompt over the two languages.
MediatedView {
    id: view
    objectName: "languageView"
    mediatedClass: "LanguageViewMediator"
    title: "Language View"
    actionBarVisible: false

    property LanguageViewMediator mediator: null

    Column {
        id: container
        objectName: "container"
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -parent.height * 0.08
        x: 20 * Vildra.unit
        width: parent.width - 2 * x
        spacing: 18 * Vildra.unit

        Text {
            id: chooseLanguage
            objectName: "chooseLanguage"
            width: parent.width
            text: view.mediator ? view.mediator.heading : ""
            color: Style.getStyle(".languageList", "headingColor")
            font.family: "gotham"
            font.weight: Font.Bold
            font.pixelSize: 20 * Vildra.unit
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        ListSkin {
            id: listFrame
            width: parent.width
            height: languageList.contentHeight + 2 * contentInset
            styleName: ".languageList"

            ListView {
                id: languageList
                objectName: "languageList"
                anchors.fill: parent
                // The rows leave the list's border showing.
                anchors.margins: listFrame.contentInset
                interactive: false
                model: view.mediator ? view.mediator.languages : null
                Accessible.role: Accessible.List
                Accessible.name: chooseLanguage.text

                delegate: LanguageItemRenderer {
                    id: row
                    required rowData
                    required property int index
                    width: ListView.view.width
                    height: implicitHeight
                    styleName: ".languageItem"
                    Accessible.role: Accessible.Button
                    Accessible.name: row.title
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
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
