import QtQuick
import Vildra

// What every list row has beneath its content: the row's skin (separator, pressed and selected
// looks) and the touch that chooses the row.
Item {
    id: frame
    property alias styleName: skin.styleName
    property alias separator: skin.separator
    property alias firstRow: skin.firstRow
    property bool selected: false
    signal clicked()

    anchors.fill: parent

    ListRowSkin {
        id: skin
        anchors.fill: parent
        pressed: touch.pressed
        selected: frame.selected
    }
    MouseArea {
        id: touch
        anchors.fill: parent
        onClicked: frame.clicked()
    }
}
