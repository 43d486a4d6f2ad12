#include "PictureCommand.h"

#include "app/ApplicationConst.h"
#include "app/ApplicationNotification.h"
#include "app/gps/GPSCoordinate.h"
#include "app/gps/NumberText.h"
#include "app/model/proxy/ImagesInfoVo.h"
#include "app/model/proxy/ImagesListModel.h"
#include "app/model/proxy/LanguagesVo.h"
#include "app/model/vo/ImageInfoVo.h"
#include "lib/hub/Facade.h"
#include "lib/util/DataStorage.h"
#include "lib/util/ExifReader.h"
#include "lib/util/GeoLocationFinder.h"
#include "lib/util/ImportedPicture.h"
#include "lib/util/IndicatorManager.h"
#include "lib/util/PopUpUtil.h"
#include "lib/util/StorageFile.h"
#include "platform/MediaItem.h"
#include "platform/Platform.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

using C = ApplicationConst;
using N = ApplicationNotification;

namespace {
const QString kMakerNote = QStringLiteral("MakerNote");
const QString kDateTimeOriginal = QStringLiteral("DateTimeOriginal");
const QString kLatitude = QStringLiteral("GPSLatitude");
const QString kLongitude = QStringLiteral("GPSLongitude");
const QString kLatitudeRef = QStringLiteral("GPSLatitudeRef");
const QString kLongitudeRef = QStringLiteral("GPSLongitudeRef");
const QString kOrientation = QStringLiteral("Orientation");

// Degrees from three finite numbers, degrees, minutes and seconds; none otherwise.
std::optional<double> degrees(const QVariant &value)
{
    const QVariantList dms = value.toList();
    if (dms.size() != 3)
        return std::nullopt;
    double parts[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        parts[i] = dms.at(i).toDouble(&ok);
        if (!ok || !std::isfinite(parts[i]))
            return std::nullopt;
    }
    const double result = GPSCoordinate::convertDDD(parts[0], parts[1], parts[2]);
    return std::isfinite(result) ? std::optional<double>(result) : std::nullopt;
}

// The text of a location value; empty when there is none, or it is exactly 0.
QString locationText(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!value.isValid() || !ok || !std::isfinite(number) || number == 0)
        return QString();
    return NumberText::shortest(number);
}
} // namespace

void PictureCommand::execute(const Notification &notification)
{
    const QString &name = notification.getName();
    if (name == N::TAKE_PICTURE)
        initialiseCamera();
    else if (name == N::INITIALIZE_CAMERA_ROLL)
        showCameraRoll();
    else if (name == N::DELETE_PICTURE)
        deletePicture(notification.getBody().toMap().value(QStringLiteral("url")).toString());
}

ImagesInfoVo *PictureCommand::images() const
{
    return facade() ? facade()->retrieveProxy<ImagesInfoVo>(ImagesInfoVo::NAME) : nullptr;
}

// --- Taking a picture --------------------------------------------------------------------

void PictureCommand::initialiseCamera()
{
    Platform *platform = Platform::instance();
    CameraCaptureService *camera = platform ? platform->cameraCapture() : nullptr;
    if (!camera || !camera->isSupported()) {
        sendNotification(N::CHANGE_VIEW, {}, C::VIEW_CAMERA);
        return;
    }
    keepAlive();
    connect(camera, &CameraCaptureService::captured, this, &PictureCommand::handlePhotoClicked);
    connect(camera, &CameraCaptureService::cancelled, this, &PictureCommand::handleCancel);
    connect(camera, &CameraCaptureService::failed, this, &PictureCommand::giveUp);
    // A service torn down while it is open must not leave the command waiting for ever.
    connect(camera, &QObject::destroyed, this, &PictureCommand::giveUp);
    camera->launch();
}

void PictureCommand::handleCancel()
{
    giveUp();
}

void PictureCommand::handlePhotoClicked(MediaItem *media)
{
    CameraCaptureService *camera = Platform::instance() ? Platform::instance()->cameraCapture() : nullptr;
    if (camera)
        disconnect(camera, nullptr, this, nullptr);
    // An item another command has taken already is not this command's picture.
    if (!media || (media->parent() && media->parent() != camera)) {
        giveUp();
        return;
    }
    media->setParent(this);
    m_addImageToGallery = !media->hasFile();
    if (media->hasFile())
        m_photoURL = media->fileUrl().toString();
    m_media = media;
    m_continuation = Continuation::CapturePhotoInfo;
    readMediaPromise();
}

void PictureCommand::capturePhotoInfo(const QByteArray &bytes)
{
    if (m_addImageToGallery) {
        m_photoURL = storePrivately(bytes);
        if (m_photoURL.isEmpty())
            return;
    } else if (m_media) {
        m_media->close();
    }
    saveImageInfo(bytes);
}

QString PictureCommand::storePrivately(const QByteArray &bytes)
{
    QString dir = DataStorage::filePrivate();
    if (dir.isEmpty()) {
        DataStorage::init();
        dir = DataStorage::filePrivate();
    }
    qint64 ms = QDateTime::currentMSecsSinceEpoch();
    // Two pictures in the same millisecond must not share one file: the later would replace
    // the earlier picture.
    while (QFileInfo::exists(QDir(dir).filePath(QString::number(ms) + QStringLiteral(".jpg"))))
        ++ms;
    m_photoName = QString::number(ms);
    const QString file = QDir(dir).filePath(m_photoName + QStringLiteral(".jpg"));
    return written(file, bytes) ? QUrl::fromLocalFile(file).toString() : QString();
}

QString PictureCommand::storeCopy(const QByteArray &jpeg, const QString &originalUrl)
{
    QString dir = DataStorage::filePrivate();
    if (dir.isEmpty()) {
        DataStorage::init();
        dir = DataStorage::filePrivate();
    }
    // Named by the original, so that picking the same picture again finds its record.
    const QByteArray digest = QCryptographicHash::hash(originalUrl.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    const QString file = QDir(dir).filePath(QStringLiteral("copy-") + QString::fromLatin1(digest) + QStringLiteral(".jpg"));
    return written(file, jpeg) ? QUrl::fromLocalFile(file).toString() : QString();
}

bool PictureCommand::written(const QString &file, const QByteArray &bytes)
{
    const DataStorage::WriteOutcome outcome = DataStorage::writeFile(file, bytes);
    if (outcome == DataStorage::WriteOutcome::Written)
        return true;
    // Nothing is kept that points to a file that is not there.
    refuse(outcome == DataStorage::WriteOutcome::StorageFull ? QStringLiteral("pictureSaveFullMsg")
                                                             : QStringLiteral("pictureSaveFailedMsg"));
    return false;
}

void PictureCommand::refuse(const QString &messageKey)
{
    const auto *language = facade() ? facade()->retrieveProxy<LanguagesVo>(LanguagesVo::NAME) : nullptr;
    const QString text = language ? language->label(messageKey) : QString();
    if (!text.isEmpty())
        PopUpUtil::getInstance()->showPopup(QString(), text, {}, {language->label(QStringLiteral("okLabel"))});
    giveUp();
}

QString PictureCommand::nameFromTags(const std::optional<qint64> &timeMs) const
{
    const QString original = m_imageInfo.value(kDateTimeOriginal).toString();
    if (m_imageInfo.value(kDateTimeOriginal).typeId() == QMetaType::QString && !original.isEmpty())
        return original;
    return dateText(timeMs ? QDateTime::fromMSecsSinceEpoch(*timeMs) : QDateTime::currentDateTime());
}

void PictureCommand::saveImageInfo(const QByteArray &bytes)
{
    auto *record = new ImageInfoVo();
    bool ok = false;
    const qint64 photoTime = m_photoName.toLongLong(&ok);
    record->setName(nameFromTags(ok ? std::optional<qint64>(photoTime) : std::nullopt));
    record->setUrl(m_photoURL);
    if (!(m_imageInfo.contains(kLatitude) && m_imageInfo.contains(kLongitude)
          && convertAndPopulateGPS(m_imageInfo, *record))) {
        const QVariantMap &location = GeoLocationFinder::getInstance()->getGeoLocationValues();
        record->setLatitude(locationText(location.value(GeoLocationFinder::LATITUDE)));
        record->setLongitude(locationText(location.value(GeoLocationFinder::LONGITUDE)));
    }
    if (const auto code = orientation(m_imageInfo))
        record->setOrientation(*code);
    if (ImagesInfoVo *list = images()) {
        list->addImage(record);
    } else {
        delete record;
    }
    handleMediaPromiseLoad(bytes);
}

// --- Importing from the photo library -----------------------------------------------------

void PictureCommand::showCameraRoll()
{
    Platform *platform = Platform::instance();
    PhotoLibrary *library = platform ? platform->photoLibrary() : nullptr;
    if (!library || !library->canBrowseForImage())
        return;
    keepAlive();
    connect(library, &PhotoLibrary::picked, this, &PictureCommand::handleImageSelected);
    connect(library, &PhotoLibrary::cancelled, this, &PictureCommand::giveUp);
    connect(library, &PhotoLibrary::failed, this, &PictureCommand::giveUp);
    connect(library, &QObject::destroyed, this, &PictureCommand::giveUp);
    QSize stage(0, 0);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        stage = screen->size();
    library->browseForImage(QRect(10, stage.height() / 4, stage.width(), stage.height() - 20));
}

void PictureCommand::handleImageSelected(MediaItem *media)
{
    PhotoLibrary *library = Platform::instance() ? Platform::instance()->photoLibrary() : nullptr;
    if (library)
        disconnect(library, nullptr, this, nullptr);
    if (!media || (media->parent() && media->parent() != library)) {
        giveUp();
        return;
    }
    media->setParent(this);
    m_media = media;
    if (media->hasFile())
        m_photoURL = media->fileUrl().toString();
    m_continuation = Continuation::HandleMediaPromiseLoad;
    readMediaPromise();
}

// --- Reading the media --------------------------------------------------------------------

void PictureCommand::readMediaPromise()
{
    m_imageInfo.clear();
    if (!m_media) {
        giveUp();
        return;
    }
    connect(m_media, &MediaItem::completed, this, &PictureCommand::onMediaPromiseComplete);
    connect(m_media, &MediaItem::failed, this, &PictureCommand::giveUp);
    if (m_media->open())
        onMediaPromiseComplete();
}

void PictureCommand::onMediaPromiseComplete()
{
    if (!m_media) {
        giveUp();
        return;
    }
    disconnect(m_media, nullptr, this, nullptr);
    const QByteArray bytes = m_media->readAll();
    if (bytes.isEmpty()) {
        refuse(QStringLiteral("pictureNotAPictureMsg"));
        return;
    }
    // Decoded whole before anything is kept, off the UI thread: a large picture takes a while.
    m_examination = new QFutureWatcher<ImportedPicture>(this);
    connect(m_examination, &QFutureWatcherBase::finished, this, &PictureCommand::onExamined);
    m_examination->setFuture(QtConcurrent::run(&ImportedPicture::examine, bytes));
}

void PictureCommand::onExamined()
{
    const ImportedPicture picture = m_examination->result();
    if (picture.kind() == ImportedPicture::Kind::NotAPicture) {
        refuse(QStringLiteral("pictureNotAPictureMsg"));
        return;
    }
    const QByteArray bytes = picture.jpeg();
    if (picture.kind() == ImportedPicture::Kind::Converted && !m_photoURL.isEmpty()) {
        // The visitor's own file stays as it is; the JPEG copy is the app's.
        m_photoURL = storeCopy(bytes, m_photoURL);
        if (m_photoURL.isEmpty())
            return;
    }
    m_imageInfo = parse(bytes);
    if (m_continuation == Continuation::CapturePhotoInfo) {
        capturePhotoInfo(bytes);
    } else {
        // A picked picture without a file of its own is kept privately as well: otherwise it
        // would be gone with this run, and a later pick could never find its record again.
        if (m_photoURL.isEmpty())
            m_photoURL = storePrivately(bytes);
        if (m_photoURL.isEmpty())
            return;
        handleMediaPromiseLoad(bytes);
    }
}

QVariantMap PictureCommand::parse(const QByteArray &bytes)
{
    QVariantMap tags;
    for (const ExifReader::DirectoryEntries &directory : ExifReader::read(bytes)) {
        for (const ExifReader::Entry &entry : directory.entries) {
            if (entry.name != kMakerNote)
                tags.insert(entry.name, entry.value);
        }
    }
    return tags;
}

// --- The record and the viewer ------------------------------------------------------------

void PictureCommand::handleMediaPromiseLoad(const QByteArray &bytes)
{
    ImagesInfoVo *list = images();
    if (!list) {
        giveUp();
        return;
    }
    const QList<ImageInfoVo *> records = list->imagesList();
    int index = -1;
    for (int i = 0; i < records.size(); ++i) {
        // An empty URL names no file: it must never match another picture's record.
        if (!m_photoURL.isEmpty() && shown(records.at(i)->url()) == m_photoURL) {
            index = i;
            break;
        }
    }
    ImageInfoVo *record = index >= 0 ? records.at(index) : nullptr;
    if (!record) {
        record = new ImageInfoVo();
        record->setName(nameFromTags(std::nullopt));
        record->setComments(QString());
        record->setUrl(m_photoURL);
        if (m_imageInfo.contains(kLatitude) && m_imageInfo.contains(kLongitude))
            convertAndPopulateGPS(m_imageInfo, *record);
        list->addImage(record);
        index = int(list->imagesList().size()) - 1;
    }
    record->setDateTake(record->name());
    if (const auto code = orientation(m_imageInfo))
        record->setOrientation(*code);
    record->setMediaPromise(bytes);
    list->imageChanged(record);

    QVariantMap body;
    if (m_addImageToGallery) {
        body.insert(QStringLiteral("imageList"), QVariant::fromValue(list->imagesModel()));
        body.insert(QStringLiteral("index"), index);
    } else {
        body.insert(QStringLiteral("imageList"), QVariantList{QVariant::fromValue(record)});
        body.insert(QStringLiteral("index"), 0);
    }
    sendNotification(N::CHANGE_VIEW, body, C::VIEW_FULLSCREEN);
    done();
}

bool PictureCommand::convertAndPopulateGPS(const QVariantMap &tags, ImageInfoVo &record)
{
    std::optional<double> latitude = degrees(tags.value(kLatitude));
    std::optional<double> longitude = degrees(tags.value(kLongitude));
    if (!latitude || !longitude)
        return false;
    if (tags.value(kLatitudeRef).toString() == QLatin1String("S"))
        *latitude = -*latitude;
    if (tags.value(kLongitudeRef).toString() == QLatin1String("W"))
        *longitude = -*longitude;
    record.setLatitude(NumberText::shortest(*latitude));
    record.setLongitude(NumberText::shortest(*longitude));
    return true;
}

std::optional<quint32> PictureCommand::orientation(const QVariantMap &tags)
{
    const QVariant value = tags.value(kOrientation);
    bool ok = false;
    const double code = value.toDouble(&ok);
    if (!value.isValid() || value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QVariantList || !ok
        || code < 0 || code > 4294967295.0 || code != std::floor(code))
        return std::nullopt;
    return quint32(code);
}

QString PictureCommand::dateText(const QDateTime &time)
{
    const QLocale c = QLocale::c();
    const int offset = time.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    const QString zone = QStringLiteral("GMT%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                             .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(c.toString(time, QStringLiteral("ddd")), c.toString(time, QStringLiteral("MMM")),
             QString::number(time.date().day()), c.toString(time, QStringLiteral("HH:mm:ss")), zone,
             QString::number(time.date().year()));
}

// --- Deleting -----------------------------------------------------------------------------

QString PictureCommand::localPath(const QString &url)
{
    const QUrl parsed(url);
    if (parsed.isLocalFile())
        return parsed.toLocalFile();
    if (QDir::isAbsolutePath(url) && parsed.scheme().isEmpty())
        return url;
    return {};
}

void PictureCommand::deletePicture(const QString &url)
{
    if (ImagesInfoVo *list = images()) {
        for (ImageInfoVo *record : list->imagesList()) {
            if (shown(record->url()) == url) {
                list->removeImage(record);
                break;
            }
        }
    }
    // The visitor's own library files are only taken off the list; so is a name that lies
    // outside the storage directories, whatever it points to.
    const QString path = localPath(url);
    if (!path.isEmpty())
        StorageFile::remove(path);
    sendNotification(N::SAVE_PERSISTED_DATA);
}

// --- Endings ------------------------------------------------------------------------------

void PictureCommand::giveUp()
{
    IndicatorManager::removeBusyIndicator();
    done();
}

void PictureCommand::done()
{
    if (Platform *platform = Platform::instance()) {
        if (platform->cameraCapture())
            disconnect(platform->cameraCapture(), nullptr, this, nullptr);
        if (platform->photoLibrary())
            disconnect(platform->photoLibrary(), nullptr, this, nullptr);
    }
    if (m_media) {
        disconnect(m_media, nullptr, this, nullptr);
        m_media->close();
    }
    finish();
}
