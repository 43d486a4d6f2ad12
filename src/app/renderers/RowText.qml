import QtQuick

// A text of a list row, laid into the place its renderer computed; the row itself carries the
// text for screen readers.
Text {
    property rect area
    x: area.x
    y: area.y
    width: area.width
    height: area.height
    Accessible.ignored: true
}
