import QtQuick
import QtQuick.Templates as T
import Vildra

// The full-screen viewer: one picture at a time, fitted and zoomable, swiped to the next or
// the previous; for the visitor's own pictures the bar at the bottom (comment, delete on an
// iPhone, upload) and the comment panel, which sits on the soft keyboard's edge.
MediatedView {
    id: view
    objectName: "fullScreenView"
    mediatedClass: "FullScreenViewMediator"
    actionBarVisible: true

    property FullScreenViewMediator mediator: null
    // The action bar takes these into its navigation and action areas.
    property Item navigationContent: back
    property Item actionContent: saveArea

    component BarButton: T.AbstractButton {
        id: button
        implicitHeight: Math.max(Vildra.minimumTouchTarget, label.implicitHeight + 16 * Vildra.unit)
        implicitWidth: Math.max(64 * Vildra.unit, label.implicitWidth + 24 * Vildra.unit)
        Accessible.role: Accessible.Button
        Accessible.name: text
        Rectangle {
            anchors.centerIn: parent
            width: parent.width
            height: Math.min(parent.height, label.implicitHeight + 16 * Vildra.unit)
            radius: 6 * Vildra.unit
            color: button.down ? "#1f4d2b" : "#2f6b2b"
            border.color: "#6f8a63"
            opacity: button.enabled ? 1 : 0.4
        }
        Text {
            id: label
            anchors.centerIn: parent
            text: button.text
            color: "#ffffff"
            font.family: "gotham"
            font.weight: Font.Bold
            font.pixelSize: 14 * Vildra.unit
        }
    }

    BackButton {
        id: back
        objectName: "backButton"
        text: view.mediator ? view.mediator.backLabel : ""
        onClicked: view.mediator.back()
    }

    Item {
        id: saveArea
        visible: false
        implicitWidth: closeButton.implicitWidth
        implicitHeight: closeButton.implicitHeight
        BarButton {
            id: closeButton
            objectName: "closeButton"
            anchors.fill: parent
            visible: view.mediator !== null && view.mediator.saveShown
            text: view.mediator ? view.mediator.saveLabel : ""
            onClicked: view.mediator.saveComments()
        }
    }

    Rectangle {
        anchors.fill: parent
        color: "#000000"
    }

    SwipeArea {
        id: swipeArea
        objectName: "swipeArea"
        width: parent.width
        height: parent.height - (fullscreenToolbar.visible ? fullscreenToolbar.height : 0)
        gesturesEnabled: view.mediator !== null && view.mediator.gesturesEnabled
        clip: true

        ImageContainer { id: imageContainer1; objectName: "imageContainer1"; width: parent.width; height: parent.height; visible: false
            Accessible.role: Accessible.Graphic; Accessible.name: view.title }
        ImageContainer { id: imageContainer2; objectName: "imageContainer2"; width: parent.width; height: parent.height; visible: false
            Accessible.role: Accessible.Graphic; Accessible.name: view.title }
        ImageContainer { id: imageContainer3; objectName: "imageContainer3"; width: parent.width; height: parent.height; visible: false
            Accessible.role: Accessible.Graphic; Accessible.name: view.title }
    }

    FullScreenActionBarSkin {
        id: fullscreenToolbar
        objectName: "fullscreenToolbar"
        anchors.bottom: parent.bottom
        width: parent.width
        height: view.mediator ? view.mediator.toolbarHeight : 0
        applicationDpi: Vildra.applicationDpi
        densityFactor: Vildra.densityFactor
        visible: view.mediator !== null && view.mediator.actionBarShown
        enabled: view.mediator !== null && view.mediator.actionBarEnabled

        BarButton {
            objectName: "View Comment"
            x: 8 * Vildra.unit
            anchors.verticalCenter: parent.verticalCenter
            height: Math.max(Vildra.minimumTouchTarget, parent.height * 0.5)
            text: view.mediator ? view.mediator.commentLabel : ""
            onClicked: view.mediator.viewComment()
        }
        T.AbstractButton {
            id: deleteButton
            objectName: "Delete"
            visible: view.mediator !== null && view.mediator.deleteShown
            anchors.centerIn: parent
            width: 48 * Vildra.unit
            height: parent.height
            Accessible.role: Accessible.Button
            Accessible.name: "Delete"
            onClicked: view.mediator.seekDeleteConfirmation()
            BottomButtonSkin {
                anchors.fill: parent
                styleName: "delete"
                unit: Vildra.unit
                pressed: deleteButton.down
                current: !deleteButton.enabled
            }
        }
        BarButton {
            objectName: "Upload"
            visible: view.mediator !== null && view.mediator.uploadShown
            anchors.right: parent.right
            anchors.rightMargin: 8 * Vildra.unit
            anchors.verticalCenter: parent.verticalCenter
            height: Math.max(Vildra.minimumTouchTarget, parent.height * 0.5)
            text: view.mediator ? view.mediator.uploadLabel : ""
            onClicked: view.mediator.uploadImage()
        }
    }

    Rectangle {
        id: captionContainer
        objectName: "captionContainer"
        visible: view.mediator !== null && view.mediator.editorOpen
        width: parent.width
        height: view.mediator ? view.mediator.captionHeight : 0
        y: view.mediator ? view.mediator.editorY : 0
        color: "#f4f1e6"
        border.color: "#6f8a63"

        Flickable {
            anchors.fill: parent
            anchors.margins: 10 * Vildra.unit
            contentHeight: caption.implicitHeight
            clip: true
            TextEdit {
                id: caption
                objectName: "caption"
                width: parent.width
                wrapMode: TextEdit.Wrap
                font.family: "gotham"
                font.pixelSize: 15 * Vildra.unit
                color: "#333333"
                text: view.mediator ? view.mediator.caption : ""
                onTextChanged: if (view.mediator) view.mediator.caption = text
                Accessible.role: Accessible.EditableText
                Accessible.name: view.mediator ? view.mediator.commentLabel : ""
            }
        }
    }
}
