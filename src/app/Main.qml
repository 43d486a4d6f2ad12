import QtQuick
import Vildra

// The window holds only Qt Quick items until something needs a control: the message window and
// its control library are loaded the first time a message opens, so the first frame is quick.
Window {
    id: window
    objectName: "window"
    width: Vildra.windowWidth
    height: Vildra.windowHeight
    // On a phone-sized screen main shows it full-screen instead, with no windowed frame first.
    visible: !Vildra.fullScreen
    title: "Vildra"
    color: Style.getStyle(".application", "backgroundColor")

    // Everything the app lays out lies inside the safe area: the phone's status bar (and home
    // indicator) covers the window's edges, where only the window's colour shows.
    Item {
        id: safeArea
        objectName: "safeArea"
        y: Vildra.safeTop
        width: parent.width
        height: parent.height - Vildra.safeTop - Vildra.safeBottom

        // The window's skin: the tiled background beneath everything, and the view area above the
        // bottom toolbar while a screen wants the toolbar.
        ApplicationSkin {
            id: skin
            objectName: "applicationSkin"
            anchors.fill: parent
            toolBar: toolbar
        }

        ViewNavigator {
            id: navigator
            objectName: "navigator"
            y: actionBar.visible ? actionBar.barHeight : 0
            width: parent.width
            height: skin.viewAreaHeight - y
            // The start-up view is made once the splash has been shown.
            firstView: Vildra.firstFrameShown ? Vildra.firstView : ""
            Component.onCompleted: Vildra.navigator = navigator
        }

        Loader {
            id: messageWindow
            // Made when the first message opens and kept: the window shows and hides itself.
            active: PopUpUtil.open || item !== null
            source: "qrc:/Vildra/lib/view/MessageWindow.qml"
        }

        // The active view's action bar: its title and its navigation control (back button).
        ActionBarSkin {
            id: actionBar
            objectName: "actionBar"
            z: 1
            width: parent.width
            height: implicitHeight
            view: navigator.activeView
            visible: navigator.activeView !== null && navigator.activeView.actionBarVisible
            enabled: navigator.actionBarEnabled
            // The bar places the title clear of its controls, smaller or in two lines if need be.
            title: navigator.activeView ? navigator.activeView.title : ""
            titleFont.family: "gotham"
            titleFont.weight: Font.Bold
            titleFont.pixelSize: 17 * Vildra.unit

            // Made after the first frame: the first text of a run wakes the font system, which the
            // start-up view does not need.
            Loader {
                active: Vildra.firstFrameShown
                x: actionBar.titleX
                width: actionBar.titleWidth
                height: actionBar.barHeight
                sourceComponent: Text {
                    objectName: "actionBarTitle"
                    text: actionBar.title
                    color: actionBar.titleColor
                    font.family: actionBar.titleFont.family
                    font.weight: actionBar.titleFont.weight
                    font.pixelSize: actionBar.titlePixelSize
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: actionBar.titleLineCount > 1 ? Text.Wrap : Text.NoWrap
                    maximumLineCount: actionBar.titleLineCount
                    lineHeightMode: actionBar.titleLineHeight > 0 ? Text.FixedHeight : Text.ProportionalHeight
                    lineHeight: actionBar.titleLineHeight > 0 ? actionBar.titleLineHeight : 1.0
                    elide: Text.ElideRight
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }

        // The bottom toolbar; the skin sizes it and slides it in and out.
        Toolbar {
            id: toolbar
            objectName: "toolbar"
            z: 2
        }

        // Short notices from the platform, over the screens, like a phone's toast.
        ToastModel {
            id: toastModel
            navigator: navigator
        }

        Loader {
            id: toast
            z: 900
            anchors.fill: parent
            active: Vildra.firstFrameShown
            sourceComponent: Item {
                Rectangle {
                    objectName: "toast"
                    visible: toastModel.showing
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: toastModel.atTop ? (actionBar.visible ? actionBar.barHeight : 0) + 16 * Vildra.unit
                                        : skin.viewAreaHeight - (navigator.activeView ? navigator.activeView.bottomInset : 0)
                                          - height - 24 * Vildra.unit
                    width: Math.min(toastText.implicitWidth, parent.width * 0.85 - 32 * Vildra.unit) + 32 * Vildra.unit
                    height: toastText.implicitHeight + 20 * Vildra.unit
                    radius: 10 * Vildra.unit
                    color: Style.getStyle(".toast", "backgroundColor")
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: toastModel.text

                    Text {
                        id: toastText
                        anchors.centerIn: parent
                        width: Math.min(implicitWidth, parent.parent.width * 0.85 - 32 * Vildra.unit)
                        text: toastModel.text
                        color: Style.getStyle(".toast", "textColor")
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                        font.family: "gotham"
                        font.pixelSize: 14 * Vildra.unit
                    }
                }
            }
        }
    }

    // The desktop's photo library, made the first time a picture is asked for.
    Loader {
        id: libraryDialog
        active: false
        source: "qrc:/Vildra/app/component/LibraryDialog.qml"
        onLoaded: item.open() // qmllint disable type
    }
    Connections {
        target: DesktopPhotoLibrary
        function onBrowseRequested() { if (libraryDialog.item) libraryDialog.item.open(); else libraryDialog.active = true } // qmllint disable type
    }

    BusyOverlay {
        anchors.fill: parent
        z: 1000
        unit: Vildra.unit
        ring: Vildra.svgPicture(Style.image(".busyIndicator", "ring"))
    }

    // The launch picture over the whole window, status bar included, from the first frame until
    // the start-up view has been made; then it goes, and its texture with it.
    Loader {
        objectName: "splashLoader"
        z: 2000
        active: navigator.depth === 0
        sourceComponent: SplashPicture {
            objectName: "splash"
            // Sized by its own bindings, so the first frame draws it whole.
            width: window.width
            height: window.height
            source: Vildra.splashPicture
        }
    }
}
