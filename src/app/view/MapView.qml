import QtQuick
import Vildra

// The park map: the map picture, the tour's overlay and the waypoints with the avatar, in one
// zoomable scroller. The mediator lays it all out and follows the visitor.
MediatedView {
    id: view
    objectName: "mapView"
    mediatedClass: "MapViewMediator"
    title: "Map View"
    actionBarVisible: false
    destructionPolicy: NavigatorView.Never

    property MapViewMediator mediator: null

    Rectangle {
        anchors.fill: parent
        color: "#bec5c2"
    }

    ZoomableScroller {
        id: scroller
        objectName: "scroller"
        anchors.fill: parent
        // A screen reader meets the map as one picture; its markers are the controls on it.
        Accessible.role: Accessible.Graphic
        Accessible.name: view.title

        GroupContainer {
            id: mapContainer
            objectName: "mapContainer"

            MapPicture {
                id: map
                objectName: "map"
                Accessible.role: Accessible.Graphic
                Accessible.name: view.title
            }
            Item {
                id: mapOverlay
                objectName: "mapOverlay"
                Image {
                    objectName: "overlayPicture"
                    visible: false
                    smooth: true
                    mipmap: true
                }
            }
            Item {
                id: wayPointHolder
                objectName: "wayPointHolder"
            }
        }
    }
}
