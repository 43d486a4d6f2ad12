import QtQuick
import QtQuick.Templates as T
import Vildra

// The gallery: the visitor's pictures as square thumbnails, four to a row. A tap opens the
// full-screen viewer at that picture.
MediatedView {
    id: view
    objectName: "pictureView"
    mediatedClass: "PictureViewMediator"
    actionBarVisible: true
    destructionPolicy: NavigatorView.Never

    property PictureViewMediator mediator: null
    // The action bar takes this into its navigation area.
    property Item navigationContent: back
    readonly property real padding: mediator ? mediator.cellPadding : 0

    BackButton {
        id: back
        objectName: "backButton"
        text: view.mediator ? view.mediator.backLabel : ""
        onClicked: view.mediator.back()
    }

    GridView {
        id: imageList
        objectName: "imageList"
        anchors.fill: parent
        leftMargin: view.padding
        topMargin: view.padding
        cellWidth: Math.floor((width - view.padding) / 4)
        cellHeight: cellWidth
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: view.mediator ? view.mediator.imageList : null // qmllint disable type
        Accessible.role: Accessible.List

        delegate: PhotoThumbItemRenderer {
            id: cell
            required property int index
            required property var record
            required property bool waitingToSend
            objectName: "thumb" + index
            side: imageList.cellWidth - view.padding
            width: side
            height: side
            imageModel: record
            waiting: waitingToSend
            pressed: touch.pressed
            selected: view.mediator !== null && view.mediator.selectedIndex === index
            Accessible.role: Accessible.Button
            Accessible.name: view.mediator ? view.mediator.spokenName(index, waitingToSend) : ""
            Accessible.onPressAction: view.mediator.select(index)

            MouseArea {
                id: touch
                anchors.fill: parent
                onClicked: view.mediator.select(cell.index)
            }
        }
    }
}
