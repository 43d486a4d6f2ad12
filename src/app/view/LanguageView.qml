import QtQuick
import QtQuick.Controls
import Vildra

// Stands in for the language screen of the first start until that screen is built.
NavigatorView {
    id: view
    objectName: "languageView"
    title: "Vildra"

    Label {
        anchors.centerIn: parent
        width: parent.width * 0.8
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        font.pixelSize: 20 * Vildra.unit
        color: "#2f4a2b"
        text: "Välj språk / Choose language"
    }
}
