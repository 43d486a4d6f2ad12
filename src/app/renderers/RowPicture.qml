import QtQuick
import Vildra

// A picture of a list row, drawn into the place its renderer computed, at that size.
Image {
    property rect area
    property url picture
    x: area.x
    y: area.y
    width: area.width
    height: area.height
    sourceSize: Qt.size(width, height) // qmllint disable type
    source: Vildra.svgPicture(picture)
    Accessible.ignored: true
}
