import QtQuick
import QtQuick.Templates as T
import Vildra

// A text area for panels that draw their own frame: only the text and its cursor, with no
// frame and no background, so the panel it sits on shows through. Wrapped, in the app's face
// for text controls, with a placeholder for the empty field.
T.TextArea {
    id: area
    implicitWidth: Math.max(contentWidth + leftPadding + rightPadding, implicitBackgroundWidth + leftInset + rightInset,
                            placeholder.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(contentHeight + topPadding + bottomPadding, implicitBackgroundHeight + topInset + bottomInset,
                             placeholder.implicitHeight + topPadding + bottomPadding)
    padding: 6 * Vildra.unit
    background: null
    wrapMode: TextEdit.Wrap
    font.family: "gothamCFF"
    font.weight: Font.Medium
    font.pixelSize: 15 * Vildra.unit
    color: Style.getStyle(".extendedTextArea", "color")
    selectionColor: Style.getStyle(".extendedTextArea", "selectionColor")
    selectedTextColor: Style.getStyle(".extendedTextArea", "selectedTextColor")
    placeholderTextColor: Style.getStyle(".extendedTextArea", "placeholderTextColor")
    Accessible.role: Accessible.EditableText

    Text {
        id: placeholder
        x: area.leftPadding
        y: area.topPadding
        width: area.width - area.leftPadding - area.rightPadding
        visible: area.length === 0 && !area.preeditText
        text: area.placeholderText
        font: area.font
        color: area.placeholderTextColor
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
    }
}
