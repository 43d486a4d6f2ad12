#include "app/view/Mediators.h"
#include "app/view/ViewCatalog.h"
#include "lib/hub/Mediator.h"
#include "lib/view/MediatorFactory.h"

#include <QFile>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <memory>

using V = ViewCatalog;

// The one table of screens against what reads it: the QML files, the mediator factory and the
// view changes' types.
class TestViewCatalog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerMediators(); }
    void screen_data();
    void screen();
    void namesAreTheirScreensAlone();
    void unknownViewIdNamesNoScreen();
};

void TestViewCatalog::screen_data()
{
    QTest::addColumn<QString>("viewId");
    QTest::addColumn<QString>("viewClass");
    QTest::addColumn<QString>("mediator");
    for (const V::Screen &s : V::SCREENS)
        QTest::newRow(s.viewClass) << QString::fromLatin1(s.viewId) << QString::fromLatin1(s.viewClass)
                                   << QString::fromLatin1(s.mediator);
}

void TestViewCatalog::screen()
{
    QFETCH(QString, viewId);
    QFETCH(QString, viewClass);
    QFETCH(QString, mediator);

    const V::Screen *found = V::byViewId(viewId);
    QVERIFY(found);
    QCOMPARE(QString::fromLatin1(found->viewClass), viewClass);

    // The screen's file is in the app, and its view asks for the catalogue's mediator.
    const QUrl url = V::url(viewClass);
    QCOMPARE(url.fileName(), viewClass + QStringLiteral(".qml"));
    QFile qml(QLatin1Char(':') + url.path());
    QVERIFY2(qml.open(QIODevice::ReadOnly), qPrintable(qml.fileName()));
    static const QRegularExpression declared(QStringLiteral("^\\s*mediatedClass:\\s*\"([^\"]*)\""),
                                             QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = declared.match(QString::fromUtf8(qml.readAll()));
    QCOMPARE(match.hasMatch() ? match.captured(1) : QString(), mediator);

    // The factory makes it, and it goes into the hub under the same name.
    QVERIFY(MediatorFactory::hasClass(mediator));
    QQuickItem view;
    std::unique_ptr<Mediator> made(MediatorFactory::create(mediator, &view));
    QVERIFY(made);
    QCOMPARE(made->getMediatorName(), mediator);
}

void TestViewCatalog::namesAreTheirScreensAlone()
{
    // A name copied into a second row would send two view changes to one screen, or make two
    // screens share a mediator in the hub.
    QSet<QString> ids, classes, mediators;
    for (const V::Screen &s : V::SCREENS) {
        QVERIFY2(!ids.contains(QLatin1String(s.viewId)), s.viewId);
        QVERIFY2(!classes.contains(QLatin1String(s.viewClass)), s.viewClass);
        QVERIFY2(!mediators.contains(QLatin1String(s.mediator)), s.mediator);
        ids.insert(QLatin1String(s.viewId));
        classes.insert(QLatin1String(s.viewClass));
        mediators.insert(QLatin1String(s.mediator));
    }
}

void TestViewCatalog::unknownViewIdNamesNoScreen()
{
    for (const QString &id : {QString(), QStringLiteral("popView"), QStringLiteral("mapsview"), QStringLiteral("MapView")})
        QVERIFY2(!V::byViewId(id), qPrintable(id));
}

QTEST_MAIN(TestViewCatalog)
#include "tst_viewcatalog.moc"
