/*
 * Checks how picture bytes reach a reader: ready at once, after a signal, or not at all. When
 * MediaItem::open() returns true, readAll() can follow directly; when it returns false, the caller
 * waits for one completed or failed signal. The desktop library and camera take a prepared answer
 * through pickNext() and captureNext(), so the tests need neither a dialog nor a device. Where an
 * answer may come through the event loop, the tests wait with QTRY_COMPARE.
 */
#include "platform/DesktopCameraCapture.h"
#include "platform/DesktopPhotoLibrary.h"
#include "platform/MediaItem.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The desktop's camera and photo library, and the media items they hand over.
class TestMediaServices : public QObject
{
    Q_OBJECT
private slots:
    void mediaItems_data();
    void mediaItems();
    void libraryScriptedPickAndDialog();
    void cameraScriptedCaptureOrCancel();
};

void TestMediaServices::mediaItems_data()
{
    // "kind" selects how mediaItems() builds the item, and "atOnce" is the value open() must
    // return. "bytes" is both the input of the in-memory items and the expected result of
    // readAll(); the file row therefore repeats the text written to a.jpg.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("atOnce");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("bytes at once") << "bytes" << true << false << QByteArray("jpeg");
    QTest::newRow("bytes later") << "later" << false << false << QByteArray("jpeg");
    QTest::newRow("a file") << "file" << true << false << QByteArray("file bytes");
    QTest::newRow("a missing file") << "missing" << false << true << QByteArray();
    QTest::newRow("a directory") << "directory" << false << true << QByteArray();
    QTest::newRow("unreadable") << "failing" << false << true << QByteArray();
}

void TestMediaServices::mediaItems()
{
    QFETCH(QString, kind);
    QFETCH(bool, atOnce);
    QFETCH(bool, fails);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.jpg"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("file bytes");
    f.close();

    std::unique_ptr<MediaItem> item;
    if (kind == QLatin1String("bytes"))
        item = std::make_unique<MediaItem>(bytes, QUrl());
    else if (kind == QLatin1String("later"))
        item = std::make_unique<MediaItem>(bytes, QUrl(), MediaItem::Delivery::Later);
    else if (kind == QLatin1String("file"))
        item.reset(MediaItem::fromLocalFile(path));
    else if (kind == QLatin1String("missing"))
        item.reset(MediaItem::fromLocalFile(dir.filePath(QStringLiteral("gone.jpg"))));
    else if (kind == QLatin1String("directory"))
        item.reset(MediaItem::fromLocalFile(dir.path()));
    else
        item.reset(MediaItem::failing());
    // hasFile() tells that the item was made from a path, not that the path can be read: the
    // missing file and the directory count too.
    QCOMPARE(item->hasFile(), kind == QLatin1String("file") || kind == QLatin1String("missing") || kind == QLatin1String("directory"));
    // Both spies are attached before open(), so a signal sent during that call is counted as well.
    QSignalSpy completed(item.get(), &MediaItem::completed);
    QSignalSpy failed(item.get(), &MediaItem::failed);
    QCOMPARE(item->open(), atOnce);
    if (!atOnce)
        QTRY_COMPARE(completed.size() + failed.size(), 1);
    // The sum above is 1, so a 0 here means that the "later" item ended with completed.
    QCOMPARE(failed.size(), fails && !atOnce ? 1 : 0);
    QCOMPARE(item->readAll(), bytes);
}

void TestMediaServices::libraryScriptedPickAndDialog()
{
    DesktopPhotoLibrary library;
    QSignalSpy picked(&library, &PhotoLibrary::picked);
    QSignalSpy requested(&library, &DesktopPhotoLibrary::browseRequested);
    QSignalSpy cancelled(&library, &PhotoLibrary::cancelled);
    // An answer nobody asked for is dropped.
    library.pick(QUrl::fromLocalFile(QStringLiteral("/tmp/x.jpg")));
    library.cancel();
    QCOMPARE(picked.size() + cancelled.size(), 0);

    // A prepared answer serves one request and replaces the dialog, hence no browseRequested. The
    // second browseForImage() below finds none left and asks for the dialog.
    library.pickNext(QStringLiteral("/photos/next.jpg"));
    library.browseForImage({});
    QCOMPARE(requested.size(), 0);
    QTRY_COMPARE(picked.size(), 1);
    auto *media = picked.first().first().value<MediaItem *>();
    QCOMPARE(media->fileUrl(), QUrl::fromLocalFile(QStringLiteral("/photos/next.jpg")));
    // The library is the item's QObject parent, so the item lives no longer than the library.
    QCOMPARE(media->parent(), &library);

    library.browseForImage({});
    QCOMPARE(requested.size(), 1);
    library.cancel();
    QCOMPARE(cancelled.size(), 1);
    // cancel() ended the previous request, so pick() needs a new one to be accepted.
    library.browseForImage({});
    library.pick(QUrl::fromLocalFile(QStringLiteral("/photos/chosen.jpg")));
    QCOMPARE(picked.size(), 2);
}

void TestMediaServices::cameraScriptedCaptureOrCancel()
{
    DesktopCameraCapture camera(true);
    QVERIFY(camera.isSupported());
    QVERIFY(!DesktopCameraCapture(false).isSupported());
    QSignalSpy captured(&camera, &CameraCaptureService::captured);
    QSignalSpy cancelled(&camera, &CameraCaptureService::cancelled);
    camera.captureNext("shot");
    camera.launch();
    QTRY_COMPARE(captured.size(), 1);
    auto *media = captured.first().first().value<MediaItem *>();
    QVERIFY(!media->hasFile());
    QVERIFY(media->open());
    QCOMPARE(media->readAll(), QByteArray("shot"));
    // No shot is prepared any more, so this launch ends in cancelled and the captured count stays
    // at 1.
    camera.launch();
    QTRY_COMPARE(cancelled.size(), 1);
    QCOMPARE(captured.size(), 1);
}

QTEST_GUILESS_MAIN(TestMediaServices)
#include "tst_mediaservices.moc"
