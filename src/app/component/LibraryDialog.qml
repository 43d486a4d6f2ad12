import QtQuick
import QtQuick.Dialogs
import Vildra

// The desktop's photo library: a file dialog over the pictures folder. Its answer goes back to
// the platform's library.
FileDialog {
    title: "Pictures"
    currentFolder: DesktopPhotoLibrary.folder
    nameFilters: ["Pictures (*.jpg *.jpeg *.JPG *.JPEG *.png *.PNG *.webp *.WEBP *.gif *.GIF *.heic *.tif *.tiff *.bmp)", "All files (*)"]
    onAccepted: DesktopPhotoLibrary.pick(selectedFile)
    onRejected: DesktopPhotoLibrary.cancel()
}
