import QtQuick

// A picture of a list row, drawn into the place its renderer computed, at that size.
Image {
    property rect area
    x: area.x
    y: area.y
    width: area.width
    height: area.height
    sourceSize: Qt.size(width, height) // qmllint disable type
    Accessible.ignored: true
}
