import QtQuick
import QtQuick.Dialogs
import Vildra

// The desktop's photo library: a file dialog over the pictures folder. Its answer goes back to
// the platform's library.
FileDialog {
    title: Vildra.label("pictureLabel")
    currentFolder: DesktopPhotoLibrary.folder
    nameFilters: [Vildra.label("pictureLabel") + " (*.jpg *.jpeg *.JPG *.JPEG *.png *.PNG *.webp *.WEBP *.gif *.GIF *.heic *.tif *.tiff *.bmp)",
                  Vildra.label("allFilesLabel") + " (*)"]
    onAccepted: DesktopPhotoLibrary.pick(selectedFile)
    onRejected: DesktopPhotoLibrary.cancel()
}
