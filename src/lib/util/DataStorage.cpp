/*
 * Chooses the device's four storage directories once and writes files into place, telling a full
 * disk from other failures. configure() only records the device's words and an optional root;
 * init() then builds the single instance, whose constructor picks and creates the directories. The
 * static accessors read that instance, so they give empty strings before init() and after reset().
 * Writing and clearing leftovers work on the path they are given and need no instance.
 */
#include "DataStorage.h"

#include "SafeFileWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>

namespace {
struct DeviceWords {
    QString os;
    QString runtime;
    QString root;
};
DeviceWords &device()
{
    static DeviceWords d;
    return d;
}
std::unique_ptr<DataStorage> &instance()
{
    static std::unique_ptr<DataStorage> s;
    return s;
}
} // namespace

// Does not touch an instance that already exists: new values count only at the next init() that
// builds one, so this has to come first.
void DataStorage::configure(const QString &osDescription, const QString &runtimeVersion, const QString &root)
{
    device() = {osDescription, runtimeVersion, root};
}

DataStorage *DataStorage::init()
{
    if (!instance())
        instance().reset(new DataStorage());
    return instance().get();
}

void DataStorage::reset()
{
    instance().reset();
}

DataStorage::DataStorage()
{
    m_osWord = returnFirstWord(device().os);
    // "IOS 17.2" becomes "IOS", the exact, case-sensitive word that chooseDirectories() looks for.
    m_versionWord = returnFirstWord(device().runtime);
    chooseDirectories();
}

DataStorage::~DataStorage() = default;

void DataStorage::chooseDirectories()
{
    const QString root = device().root;
    if (m_versionWord == QLatin1String("IOS")) {
        // The iOS layout: everything under the application's home.
        const QString user = root.isEmpty() ? QDir::homePath() : root;
        m_public = user + QStringLiteral("/Documents");
        m_private = user + QStringLiteral("/Library/PrivateDocuments");
        m_cache = user + QStringLiteral("/Library/Caches");
        m_temp = user + QStringLiteral("/tmp");
    } else {
        m_public = root.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                  : root + QStringLiteral("/Documents");
        m_private = root.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                   : root + QStringLiteral("/AppData");
        m_cache = m_private;
        const QString tempBase = root.isEmpty() ? QDir::tempPath() : root + QStringLiteral("/tmp");
        // QTemporaryDir creates only its own last directory, so the one above it must exist first.
        QDir().mkpath(tempBase);
        m_tempDir = std::make_unique<QTemporaryDir>(tempBase + QStringLiteral("/vildra-XXXXXX"));
        // The temporary directory is deleted along with the instance, so paths from fileTemp() do
        // not outlive reset(). If it could not be made, the shared base serves instead and stays.
        m_temp = m_tempDir->isValid() ? m_tempDir->path() : tempBase;
    }
    // Every later write assumes its directory is there.
    for (const QString &dir : {m_public, m_private, m_cache, m_temp})
        QDir().mkpath(dir);
}

QString DataStorage::filePublic()
{
    return instance() ? instance()->m_public : QString();
}

QString DataStorage::filePrivate()
{
    return instance() ? instance()->m_private : QString();
}

QString DataStorage::fileCache()
{
    return instance() ? instance()->m_cache : QString();
}

QString DataStorage::fileTemp()
{
    return instance() ? instance()->m_temp : QString();
}

QString DataStorage::osWord()
{
    return instance() ? instance()->m_osWord : QString();
}

QString DataStorage::versionWord()
{
    return instance() ? instance()->m_versionWord : QString();
}

QString DataStorage::returnFirstWord(const QString &text)
{
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    // A space at position 0 counts as none: " IOS" comes back whole, while "IOS 17" gives "IOS".
    return space >= 1 ? text.left(space) : text;
}

bool DataStorage::writeData(const QString &file, const QVariant &data)
{
    return writeFile(file, data) == WriteOutcome::Written;
}

DataStorage::WriteOutcome DataStorage::writeFile(const QString &file, const QVariant &data)
{
    QByteArray bytes;
    if (data.typeId() == QMetaType::QString)
        bytes = data.toString().toUtf8();
    else if (data.typeId() == QMetaType::QByteArray)
        bytes = data.toByteArray();
    if (SafeFileWriter::write(file, bytes))
        return WriteOutcome::Written;
    // Asked after the failure: the writer's own error does not say which it was. A block of
    // slack covers the file system's own bookkeeping of a new file.
    const QStorageInfo storage(QFileInfo(file).absolutePath());
    constexpr qint64 kSlack = 64 * 1024;
    // With 1,000,000 bytes to write, anything under 1,065,536 free counts as full. Storage that
    // cannot be queried, or that reports a negative size, falls through to Failed.
    if (storage.isValid() && storage.isReady() && storage.bytesAvailable() >= 0
        && storage.bytesAvailable() < bytes.size() + kSlack)
        return WriteOutcome::StorageFull;
    return WriteOutcome::Failed;
}

// A write of the same file still under way has a temporary of this same form, so call this only
// when none is running.
void DataStorage::removeStaleTemporaries(const QString &file)
{
    const QFileInfo target(file);
    // QSaveFile's temporary name: the file's own name, a dot and six letters or digits. Told by
    // hand, not by a name filter or expression, whose library would be paged in for this alone.
    const QString prefix = target.fileName() + QLatin1Char('.');
    const auto isLeftover = [&prefix](const QString &name) {
        // The length is checked first, which leaves exactly six characters for the loop:
        // "data.json.a1B2c3" matches, "data.json.bak" does not.
        if (name.size() != prefix.size() + 6 || !name.startsWith(prefix))
            return false;
        for (qsizetype i = prefix.size(); i < name.size(); ++i) {
            const char16_t c = name.at(i).unicode();
            if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
                return false;
        }
        return true;
    };
    // Hidden entries are included because the temporary of a file whose name starts with a dot is
    // hidden as well.
    QDirIterator entries(target.absolutePath(), QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        // isFile() follows links, so a link to a regular file would pass it; links are ruled out
        // separately.
        if (isLeftover(entry.fileName()) && !entry.isSymLink() && entry.isFile())
            QFile::remove(entry.filePath());
    }
}
