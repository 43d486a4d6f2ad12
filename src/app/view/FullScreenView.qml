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
    bottomInset: fullscreenToolbar.visible ? fullscreenToolbar.height : 0

    property FullScreenViewMediator mediator: null
    // The action bar takes these into its navigation and action areas.
    property Item navigationContent: back
    property Item actionContent: saveArea

    // The bar's buttons: the wide button's look, drawn to their label's size inside a hit area
    // of the full touch target.
    component BarButton: ActionButton {
        implicitHeight: Math.max(Vildra.minimumTouchTarget, contentItem.implicitHeight + 16 * Vildra.unit)
        implicitWidth: Math.max(64 * Vildra.unit, contentItem.implicitWidth + 24 * Vildra.unit)
        topInset: Math.max(0, (height - contentItem.implicitHeight - 16 * Vildra.unit) / 2)
        bottomInset: topInset
        labelSize: 14 * Vildra.unit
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
        color: Style.getStyle(".fullScreenViewer", "backgroundColor")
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

    // The picture shown has not reached the park yet: the app sends it by itself.
    Rectangle {
        objectName: "waitingMark"
        visible: view.mediator !== null && view.mediator.currentWaiting
        x: Vildra.sideMargin
        y: Vildra.sideMargin
        width: waitingText.implicitWidth + 24 * Vildra.unit
        height: waitingText.implicitHeight + 12 * Vildra.unit
        radius: height / 2
        color: Style.getStyle(".fullScreenViewer", "barColor")
        border.color: Style.getStyle(".fullScreenViewer", "waitingBorderColor")
        border.width: Math.max(1, Vildra.unit)
        Accessible.role: Accessible.StaticText
        Accessible.name: waitingText.text

        Text {
            id: waitingText
            anchors.centerIn: parent
            text: view.mediator ? view.mediator.waitingLabel : ""
            color: Style.getStyle(".fullScreenViewer", "waitingTextColor")
            font.family: "gotham"
            font.weight: Font.Bold
            font.pixelSize: 13 * Vildra.unit
        }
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
            Accessible.name: view.mediator ? view.mediator.deleteLabel : ""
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

    // The comment editor on the keyboard's edge: a framed panel on the bar's dark green, the
    // text area on it drawing nothing of its own.
    Rectangle {
        id: captionContainer
        objectName: "captionContainer"
        visible: view.mediator !== null && view.mediator.editorOpen
        width: parent.width
        height: view.mediator ? view.mediator.captionHeight : 0
        y: view.mediator ? view.mediator.editorY : 0
        color: Style.getStyle(".fullScreenViewer", "barColor")

        CaptionBorder {
            id: captionBorder
            objectName: "captionBorder"
            anchors.fill: parent
            anchors.margins: 6 * Vildra.unit
            styleName: ".captionBorder"

            Flickable {
                id: captionScroller
                clip: true
                flickableDirection: Flickable.VerticalFlick
                boundsBehavior: Flickable.StopAtBounds

                T.TextArea.flickable: ExtendedTextAreaSkin {
                    id: caption
                    objectName: "caption"
                    // Clear of the panel's rounded corners.
                    leftPadding: captionBorder.height / 8
                    rightPadding: leftPadding
                    text: view.mediator ? view.mediator.caption : ""
                    placeholderText: view.mediator ? view.mediator.commentHint : ""
                    onTextChanged: if (view.mediator) view.mediator.caption = text
                    Accessible.name: view.mediator ? view.mediator.commentLabel : ""
                }
            }
        }
    }
}
