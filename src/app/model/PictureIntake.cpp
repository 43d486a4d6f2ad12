/*
 * Turns the bytes of a new picture into a file and a record. store() picks a free name and writes
 * the file, its result giving the outcome and the URL that makeRecord() can take, and
 * failureMessageKey() turns a failed outcome into a message key. No state is kept between calls.
 */
#include "PictureIntake.h"

#include "app/gps/NumberText.h"
#include "app/model/vo/ImageInfoVo.h"
#include "lib/util/GeoLocationFinder.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <cmath>

QString PictureIntake::Stored::url() const
{
    // The outcome decides, not the path: store() fills in `file` even when the write fails.
    return ok() ? QUrl::fromLocalFile(file).toString() : QString();
}

PictureIntake::Stored PictureIntake::store(const QString &dir, const QByteArray &bytes, qint64 nowMs)
{
    Stored stored;
    // The result then keeps its defaults: Failed, no path, time 0.
    if (dir.isEmpty())
        return stored;
    const QDir directory(dir);
    qint64 ms = nowMs;
    QString file;
    // Two pictures in the same millisecond must not share one file; a dangling link "exists"
    // for nobody but is an entry all the same.
    for (;; ++ms) {
        // With nowMs 1000 and an entry "1000.jpg", the picture becomes "1001.jpg" and timeMs 1001.
        file = directory.filePath(QString::number(ms) + QStringLiteral(".jpg"));
        const QFileInfo entry(file);
        if (!entry.exists() && !entry.isSymLink())
            break;
    }
    stored.timeMs = ms;
    stored.file = file;
    stored.outcome = DataStorage::writeFile(file, bytes);
    return stored;
}

ImageInfoVo *PictureIntake::makeRecord(const QString &url, const QString &name)
{
    auto *record = new ImageInfoVo();
    record->setUrl(url);
    record->setName(name);
    // Without a finder the record's position is left as constructed.
    if (GeoLocationFinder *finder = GeoLocationFinder::getInstance()) {
        const QVariantMap &position = finder->getGeoLocationValues();
        record->setLatitude(locationText(position.value(GeoLocationFinder::LATITUDE)));
        record->setLongitude(locationText(position.value(GeoLocationFinder::LONGITUDE)));
    }
    return record;
}

QString PictureIntake::locationText(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!value.isValid() || !ok || !std::isfinite(number) || number == 0)
        return QString();
    return NumberText::shortest(number);
}

QString PictureIntake::failureMessageKey(DataStorage::WriteOutcome outcome)
{
    return outcome == DataStorage::WriteOutcome::StorageFull ? QStringLiteral("pictureSaveFullMsg")
                                                             : QStringLiteral("pictureSaveFailedMsg");
}
