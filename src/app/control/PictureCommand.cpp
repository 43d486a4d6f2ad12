/*
 * Brings one picture from the camera or the photo library into the gallery, and deletes pictures
 * from it. A service hands over a MediaItem, its bytes are read, a worker decodes them, and
 * onExamined then splits the path: a camera picture gets its record first, a picked one goes
 * straight to the search for an existing record. Both meet in handleMediaPromiseLoad, which opens
 * the viewer. What is learnt on the way is kept in m_picture. Once waitFor has kept the command
 * alive, each path must end in done(), directly or through giveUp() or refuse().
 */
#include "PictureCommand.h"

#include "app/AppContext.h"
#include "app/ApplicationConst.h"
#include "app/ApplicationNotification.h"
#include "app/gps/GPSCoordinate.h"
#include "app/gps/NumberText.h"
#include "app/model/DeletePictureBody.h"
#include "app/model/PictureViewerBody.h"
#include "app/model/proxy/ImagesInfoVo.h"
#include "app/model/proxy/ImagesListModel.h"
#include "app/model/PictureIntake.h"
#include "app/model/proxy/LanguagesVo.h"
#include "app/model/vo/ImageInfoVo.h"
#include "lib/hub/Facade.h"
#include "lib/hub/TypedBody.h"
#include "lib/util/DataStorage.h"
#include "lib/util/ExifReader.h"
#include "lib/util/ImportedPicture.h"
#include "lib/util/IndicatorManager.h"
#include "lib/util/PopUpUtil.h"
#include "lib/util/StorageFile.h"
#include "lib/util/ThumbnailCache.h"
#include "platform/MediaItem.h"
#include "platform/Platform.h"

#include <QCryptographicHash>
#include <QDir>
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
} // namespace

void PictureCommand::execute(const Notification &notification)
{
    const QString &name = notification.getName();
    if (name == N::TAKE_PICTURE)
        initialiseCamera();
    else if (name == N::INITIALIZE_CAMERA_ROLL)
        showCameraRoll();
    else if (name == N::DELETE_PICTURE)
    {
        if (const auto picture = typedBody<DeletePictureBody>(notification.getBody(), "deletePicture"))
            deletePicture(picture->url);
    }
}

ImagesInfoVo *PictureCommand::images() const
{
    // Null without a hub or before the picture list is registered, so callers test the result.
    return facade() ? facade()->retrieveProxy<ImagesInfoVo>(ImagesInfoVo::NAME) : nullptr;
}

// Callers connect through this before they start the service, so an answer given during the start
// itself is not missed. It is a template because the two services name their hand-over signals
// differently.
template <class Service>
void PictureCommand::waitFor(Service *service, void (Service::*handedOver)(MediaItem *), void (PictureCommand::*take)(MediaItem *))
{
    // The answer comes after execute() has returned, so the command has to outlive that call. The
    // finish() in done() is the counterpart.
    keepAlive();
    connect(service, handedOver, this, take);
    connect(service, &Service::cancelled, this, &PictureCommand::giveUp);
    connect(service, &Service::failed, this, &PictureCommand::giveUp);
    // A service torn down while it is open must not leave the command waiting for ever.
    connect(service, &QObject::destroyed, this, &PictureCommand::giveUp);
}

// --- Taking a picture --------------------------------------------------------------------

void PictureCommand::initialiseCamera()
{
    Platform *platform = AppContext::platformOf(facade());
    CameraCaptureService *camera = platform ? platform->cameraCapture() : nullptr;
    // Decided before waitFor: with no service to wait for, the command is not kept alive and
    // simply asks for the camera view.
    if (!camera || !camera->isSupported()) {
        sendNotification(N::CHANGE_VIEW, {}, C::VIEW_CAMERA);
        return;
    }
    waitFor(camera, &CameraCaptureService::captured, &PictureCommand::handlePhotoClicked);
    camera->launch();
}

void PictureCommand::handlePhotoClicked(MediaItem *media)
{
    takeMedia(media, AppContext::platformOf(facade()) ? AppContext::platformOf(facade())->cameraCapture() : nullptr, IncomingPicture::Source::Camera);
}

void PictureCommand::takeMedia(MediaItem *media, QObject *service, IncomingPicture::Source source)
{
    // From here on the service has no say: a late cancel or its destruction must not end the
    // command while the picture is being worked on, and a second hand-over must not replace it.
    if (service)
        disconnect(service, nullptr, this, nullptr);
    // An item another command has taken already is not this command's picture.
    if (!media || (media->parent() && media->parent() != service)) {
        giveUp();
        return;
    }
    // Taking over the parent claims the item. Another command that receives the same signal sees a
    // parent other than the service and gives up. It also ties the item's lifetime to this
    // command.
    media->setParent(this);
    m_picture = IncomingPicture();
    m_picture.source = source;
    m_picture.media = media;
    // The camera's bytes without a file open the viewer on the whole gallery; a pick, with a
    // file or without, opens it on itself alone.
    m_picture.withoutFile = source == IncomingPicture::Source::Camera && !media->hasFile();
    if (media->hasFile())
        m_picture.url = media->fileUrl().toString();
    readMediaPromise();
}

void PictureCommand::capturePhotoInfo(const QByteArray &bytes)
{
    // The URL has to be final before saveImageInfo, which makes the record from it. An empty
    // result means storePrivately has already refused the picture and ended the command.
    if (m_picture.withoutFile) {
        m_picture.url = storePrivately(bytes);
        if (m_picture.url.isEmpty())
            return;
    } else if (m_picture.media) {
        // The bytes are in memory by now, so the item is no longer needed open.
        m_picture.media->close();
    }
    saveImageInfo(bytes);
}

QString PictureCommand::privateDirectory()
{
    // The directory may not be set up yet when the first picture arrives, so it is prepared on
    // demand.
    if (DataStorage::filePrivate().isEmpty())
        DataStorage::init();
    return DataStorage::filePrivate();
}

QString PictureCommand::storePrivately(const QByteArray &bytes)
{
    const PictureIntake::Stored stored = PictureIntake::store(privateDirectory(), bytes);
    if (!stored.ok()) {
        // Nothing is kept that points to a file that is not there.
        refuse(PictureIntake::failureMessageKey(stored.outcome));
        return {};
    }
    // Kept so that a camera picture without a date tag is named by the same moment as its file.
    m_picture.storedAtMs = stored.timeMs;
    return stored.url();
}

QString PictureCommand::storeCopy(const QByteArray &jpeg, const QString &originalUrl)
{
    // Named by the original, so that picking the same picture again finds its record.
    const QByteArray digest = QCryptographicHash::hash(originalUrl.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    // 24 of the digest's 64 hex digits are used, which is 96 bits. The same original URL leads to
    // the same name, so a repeated pick writes that file anew and adds no second one.
    const QString file = QDir(privateDirectory()).filePath(QStringLiteral("copy-") + QString::fromLatin1(digest) + QStringLiteral(".jpg"));
    const DataStorage::WriteOutcome outcome = DataStorage::writeFile(file, jpeg);
    if (outcome != DataStorage::WriteOutcome::Written) {
        refuse(PictureIntake::failureMessageKey(outcome));
        return {};
    }
    // Returned as a URL, the form in which handleMediaPromiseLoad compares it with the records.
    return QUrl::fromLocalFile(file).toString();
}

void PictureCommand::refuse(const QString &messageKey)
{
    const auto *language = facade() ? facade()->retrieveProxy<LanguagesVo>(LanguagesVo::NAME) : nullptr;
    const QString text = language ? language->label(messageKey) : QString();
    // Without a text table or a text for the key no popup appears, but the command ends all the
    // same.
    if (!text.isEmpty())
        PopUpUtil::getInstance()->showPopup(QString(), text, {}, {language->label(QStringLiteral("okLabel"))});
    // The command is finished after this call, so callers return at once and leave the picture
    // alone.
    giveUp();
}

QString PictureCommand::nameFromTags(const std::optional<qint64> &timeMs) const
{
    // The tag's text is used as it stands. Only without it is the name built by dateText, from the
    // given time or else from the present one, so names can come in two formats.
    const QVariant original = m_picture.tags.value(kDateTimeOriginal);
    if (original.typeId() == QMetaType::QString && !original.toString().isEmpty())
        return original.toString();
    return dateText(timeMs ? QDateTime::fromMSecsSinceEpoch(*timeMs) : QDateTime::currentDateTime());
}

void PictureCommand::saveImageInfo(const QByteArray &bytes)
{
    // The picture's own position where its tags hold one, else the last fix's.
    ImageInfoVo *record = PictureIntake::makeRecord(m_picture.url, nameFromTags(m_picture.storedAtMs));
    // Both tags must be there and both must convert. If either fails, the record keeps the
    // position makeRecord gave it.
    if (m_picture.tags.contains(kLatitude) && m_picture.tags.contains(kLongitude))
        convertAndPopulateGPS(m_picture.tags, *record);
    if (const auto code = orientation(m_picture.tags))
        record->setOrientation(*code);
    if (ImagesInfoVo *list = images()) {
        list->addImage(record);
    } else {
        // No list has taken the record, so it is freed here. The next step finds no list either
        // and gives up.
        delete record;
    }
    // The record just added is found again there by its URL, so the picture does not get a second
    // one.
    handleMediaPromiseLoad(bytes);
}

// --- Importing from the photo library -----------------------------------------------------

void PictureCommand::showCameraRoll()
{
    Platform *platform = AppContext::platformOf(facade());
    PhotoLibrary *library = platform ? platform->photoLibrary() : nullptr;
    if (!library || !library->canBrowseForImage())
        return;
    waitFor(library, &PhotoLibrary::picked, &PictureCommand::handleImageSelected);
    QSize stage(0, 0);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        stage = screen->size();
    // On a screen of 400 by 800 the rectangle starts at 10, 200 and measures 400 by 780.
    library->browseForImage(QRect(10, stage.height() / 4, stage.width(), stage.height() - 20));
}

void PictureCommand::handleImageSelected(MediaItem *media)
{
    takeMedia(media, AppContext::platformOf(facade()) ? AppContext::platformOf(facade())->photoLibrary() : nullptr, IncomingPicture::Source::Library);
}

// --- Reading the media --------------------------------------------------------------------

void PictureCommand::readMediaPromise()
{
    m_picture.tags.clear();
    MediaItem *media = m_picture.media;
    if (!media) {
        giveUp();
        return;
    }
    // Connected before open(), which may finish at once or later. A true result is taken as ready
    // now; otherwise one of these signals carries on.
    connect(media, &MediaItem::completed, this, &PictureCommand::onMediaPromiseComplete);
    connect(media, &MediaItem::failed, this, &PictureCommand::giveUp);
    if (media->open())
        onMediaPromiseComplete();
}

void PictureCommand::onMediaPromiseComplete()
{
    MediaItem *media = m_picture.media;
    if (!media) {
        giveUp();
        return;
    }
    // The item may still signal after a direct call from readMediaPromise. Disconnecting keeps the
    // reading from running twice.
    disconnect(media, nullptr, this, nullptr);
    const QByteArray bytes = media->readAll();
    if (bytes.isEmpty()) {
        refuse(QStringLiteral("pictureNotAPictureMsg"));
        return;
    }
    // Decoded whole before anything is kept, off the UI thread: a large picture takes a while.
    m_examination = new QFutureWatcher<ImportedPicture>(this);
    // Connected before the future is set, so that a worker that finishes very quickly is not
    // missed.
    connect(m_examination, &QFutureWatcherBase::finished, this, &PictureCommand::onExamined);
    // The worker gets its own reference to the bytes and does not depend on the media item.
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
    // A converted picture that came without a file has no original to name a copy after. It is
    // stored privately further down, like other pictures without a file.
    if (picture.kind() == ImportedPicture::Kind::Converted && !m_picture.url.isEmpty()) {
        // The visitor's own file stays as it is; the JPEG copy is the app's.
        m_picture.url = storeCopy(bytes, m_picture.url);
        if (m_picture.url.isEmpty())
            return;
    }
    // Read before the paths split, because both take name, position and orientation from the tags.
    m_picture.tags = parse(bytes);
    if (m_picture.source == IncomingPicture::Source::Camera) {
        capturePhotoInfo(bytes);
    } else {
        // A picked picture without a file of its own is kept privately as well: otherwise it
        // would be gone with this run, and a later pick could never find its record again.
        if (m_picture.url.isEmpty())
            m_picture.url = storePrivately(bytes);
        if (m_picture.url.isEmpty())
            return;
        handleMediaPromiseLoad(bytes);
    }
}

QVariantMap PictureCommand::parse(const QByteArray &bytes)
{
    QVariantMap tags;
    for (const ExifReader::DirectoryEntries &directory : ExifReader::read(bytes)) {
        for (const ExifReader::Entry &entry : directory.entries) {
            // All directories are flattened into one map, so a tag name found in two of them keeps
            // the later value. The maker note is a manufacturer's private block that nothing here
            // reads.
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
        if (!m_picture.url.isEmpty() && shown(records.at(i)->url()) == m_picture.url) {
            index = i;
            break;
        }
    }
    ImageInfoVo *record = index >= 0 ? records.at(index) : nullptr;
    // Reached by a picked picture the gallery does not know yet. It gets a position only from its
    // own tags, not from the last fix, since it may have been taken anywhere.
    if (!record) {
        record = new ImageInfoVo();
        record->setName(nameFromTags(std::nullopt));
        record->setComments(QString());
        record->setUrl(m_picture.url);
        if (m_picture.tags.contains(kLatitude) && m_picture.tags.contains(kLongitude))
            convertAndPopulateGPS(m_picture.tags, *record);
        list->addImage(record);
        // Holds only as long as addImage puts new records at the end of the list.
        index = int(list->imagesList().size()) - 1;
    }
    record->setDateTake(record->name());
    // Without a usable tag, a record found in the list keeps the orientation it had.
    if (const auto code = orientation(m_picture.tags))
        record->setOrientation(*code);
    record->setMediaPromise(bytes);
    list->imageChanged(record);

    PictureViewerBody body;
    // The index counts within the live list and is set only together with it. In the other case
    // the viewer gets this one record.
    if (m_picture.withoutFile) {
        body.liveList = list->imagesModel();
        body.index = index;
    } else {
        body.records = {record};
    }
    sendNotification(N::CHANGE_VIEW, QVariant::fromValue(body), C::VIEW_FULLSCREEN);
    done();
}

bool PictureCommand::convertAndPopulateGPS(const QVariantMap &tags, ImageInfoVo &record)
{
    std::optional<double> latitude = degrees(tags.value(kLatitude));
    std::optional<double> longitude = degrees(tags.value(kLongitude));
    // Nothing has been written to the record yet, so a half-readable position leaves it unchanged.
    if (!latitude || !longitude)
        return false;
    // The tags hold degrees without a sign, and the hemisphere is a separate letter: 33.5 with "S"
    // becomes -33.5. A missing letter counts as north or east.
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
    // Only whole numbers that fit 32 bits pass, because converting a larger or negative real to
    // quint32 is undefined. So 6 is taken, while 6.5, -1 and the text "6" are not. Not-a-number
    // fails the comparison with its own floor.
    if (!value.isValid() || value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QVariantList || !ok
        || code < 0 || code > 4294967295.0 || code != std::floor(code))
        return std::nullopt;
    return quint32(code);
}

QString PictureCommand::dateText(const QDateTime &time)
{
    // The C locale gives English day and month names whatever language the device uses.
    const QLocale c = QLocale::c();
    const int offset = time.offsetFromUtc();
    // The sign is taken from the offset itself and the digits from its absolute value. An offset
    // of -12600 seconds gives 210 minutes, so 3 hours and 30 minutes, written GMT-0330; 7200
    // seconds give GMT+0200.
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
    // Accepts a file URL or a plain absolute path. Other addresses, such as a library's content
    // address, give an empty path, which deletePicture takes as no file to remove.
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
            // Compared in the form shown() gives, as in handleMediaPromiseLoad. The loop stops at
            // the first match and does not touch the record after its removal.
            if (shown(record->url()) == url) {
                list->removeImage(record);
                break;
            }
        }
    }
    // The visitor's own library files are only taken off the list; so is a name that lies
    // outside the storage directories, whatever it points to.
    const QString path = localPath(url);
    if (!path.isEmpty()) {
        // The gallery's kept squares go too, also those of a library picture taken off the list.
        ThumbnailCache::forget(path);
        StorageFile::remove(path);
    }
    // Sent after the removal, because the save takes the picture list as it stands at that moment.
    sendNotification(N::SAVE_PERSISTED_DATA);
}

// --- Endings ------------------------------------------------------------------------------

void PictureCommand::giveUp()
{
    // The ending without a picture, for a cancel, a failure, a vanished service or a refusal: no
    // viewer is opened.
    IndicatorManager::removeBusyIndicator();
    done();
}

void PictureCommand::done()
{
    // The services outlast a single picture, so their connections are cut first and no late signal
    // reaches a finished command. After takeMedia this finds nothing left to cut, but a cancel
    // arrives here with them in place.
    if (Platform *platform = AppContext::platformOf(facade())) {
        if (platform->cameraCapture())
            disconnect(platform->cameraCapture(), nullptr, this, nullptr);
        if (platform->photoLibrary())
            disconnect(platform->photoLibrary(), nullptr, this, nullptr);
    }
    // Null when no picture was handed over or the item is already gone.
    if (MediaItem *media = m_picture.media) {
        disconnect(media, nullptr, this, nullptr);
        media->close();
    }
    // Comes last, since it gives up the hold that kept the command alive; no member may be used
    // after it.
    finish();
}
