import QtQuick
import Vildra

// A button in plain Qt Quick, for the controls of the first screens (the toolbar, the
// information button): the control library's templates load only when a later screen needs
// them. It has a label, a pressed state, a click for a tap that ends on it and a screen
// reader's press; disabled, it takes no taps.
Item {
    id: control
    property string text
    // What a screen reader says; the label unless a screen names it otherwise.
    property string accessibleName: text
    readonly property bool down: touch.pressed
    signal clicked()

    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: control.clicked()

    TapHandler {
        id: touch
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: control.clicked()
    }
}
