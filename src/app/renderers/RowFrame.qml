import QtQuick
import Vildra

// What every list row has beneath its content: the row's skin (separator, pressed and selected
// looks) and the touch that chooses the row. A tap chooses; a finger that moves past the drag
// threshold (a swipe sideways, or the list's own scroll) lets go of the row, which goes back to
// its plain look at once.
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
    TapHandler {
        id: touch
        objectName: "rowTouch"
        gesturePolicy: TapHandler.DragThreshold
        onTapped: frame.clicked()
    }
}
