/*
 * Checks a cursor over a shared list of QVariant values. The cursor starts at -1, hasNext moves it
 * and tells whether it landed on an element, and getItem reads there without moving, so a walk
 * alternates the two. addItem refuses an equal value and removeItem takes out the first match,
 * both on the list that the owner and other iterators also hold. Two file-local helpers build such
 * lists and collect a walk as texts.
 */
#include "lib/util/Iterator.h"

#include <QObject>
#include <QtTest>

#include <memory>

namespace {
using List = std::shared_ptr<QList<QVariant>>;

// Each call makes a new list, so cases cannot affect each other. The iterator shares ownership, so
// a temporary may go straight to its constructor.
List texts(const QStringList &items)
{
    auto list = std::make_shared<QList<QVariant>>();
    for (const QString &s : items)
        list->append(s);
    return list;
}

// Walks from wherever the cursor stands, not from the start, and leaves it past the end. Reset
// first when the iterator was used before.
QStringList walk(Iterator &it)
{
    QStringList seen;
    while (it.hasNext())
        seen << it.getItem().toString();
    return seen;
}
} // namespace

class TestIterator : public QObject
{
    Q_OBJECT
private slots:
    void walksEveryElementOnce();
    void emptyList();
    void cursorMovesOnEveryHasNext();
    void getItemOffTheList();
    void resetStartsAgain();
    void addItem_data();
    void addItem();
    void removeItem_data();
    void removeItem();
    void changesAreSharedWithTheOwner();
    void recordsCompareByIdentity();
    void removingDuringWalkSkipsTheNext();
    void nullListIsEmpty();
};

void TestIterator::walksEveryElementOnce()
{
    Iterator it(texts({"a", "b", "c"}));
    QCOMPARE(it.index(), -1);
    QCOMPARE(walk(it), QStringList({"a", "b", "c"}));
    // Three hits take the cursor from -1 to 2, and the failing fourth call moves it to 3.
    QCOMPARE(it.index(), 3);
    QCOMPARE(it.length(), 3);
}

void TestIterator::emptyList()
{
    Iterator it(std::make_shared<QList<QVariant>>());
    QVERIFY(!it.hasNext());
    // Even the failing call counts: -1 becomes 0, which is no valid position in an empty list.
    QCOMPARE(it.index(), 0);
    QVERIFY(!it.getItem().isValid());
}

void TestIterator::cursorMovesOnEveryHasNext()
{
    // Two calls in one step skip an element; past the end the cursor keeps counting.
    Iterator it(texts({"a", "b", "c"}));
    QVERIFY(it.hasNext());
    QVERIFY(it.hasNext());
    QCOMPARE(it.getItem().toString(), QStringLiteral("b"));
    QVERIFY(it.hasNext());
    QVERIFY(!it.hasNext());
    QVERIFY(!it.hasNext());
    // Five calls from -1 give 4, two beyond the last valid index 2.
    QCOMPARE(it.index(), 4);
}

void TestIterator::getItemOffTheList()
{
    Iterator it(texts({"a"}));
    QVERIFY(!it.getItem().isValid()); // before the first
    QVERIFY(it.hasNext());
    QCOMPARE(it.getItem().toString(), QStringLiteral("a"));
    QVERIFY(!it.hasNext());
    QVERIFY(!it.getItem().isValid()); // past the end
}

void TestIterator::resetStartsAgain()
{
    Iterator it(texts({"a", "b"}));
    it.reset(); // a new iterator is reset already
    QCOMPARE(it.index(), -1);
    QVERIFY(it.hasNext());
    QCOMPARE(it.getItem().toString(), QStringLiteral("a"));
    // The cursor is at 0, so this sees only b and runs off the end, giving the reset something to
    // undo.
    walk(it);
    it.reset();
    QCOMPARE(it.index(), -1);
    QCOMPARE(walk(it), QStringList({"a", "b"}));
}

void TestIterator::addItem_data()
{
    QTest::addColumn<QStringList>("start");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("added");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("new text appended") << QStringList{"a", "b"} << "c" << true << QStringList{"a", "b", "c"};
    QTest::newRow("text already present") << QStringList{"a", "b"} << "b" << false << QStringList{"a", "b"};
    // Joined at run time so the text has its own storage: the match must be by value, not by
    // address.
    QTest::newRow("equal text, another string object") << QStringList{"park"} << QString("pa") + "rk" << false << QStringList{"park"};
    QTest::newRow("case differs") << QStringList{"a"} << "A" << true << QStringList{"a", "A"};
    QTest::newRow("into empty") << QStringList{} << "a" << true << QStringList{"a"};
}

void TestIterator::addItem()
{
    QFETCH(QStringList, start);
    QFETCH(QString, item);
    QFETCH(bool, added);
    QFETCH(QStringList, after);
    Iterator it(texts(start));
    // Moves the cursor off -1, so the check below can tell an untouched cursor from a reset one.
    // With the empty start it lands on 0 too.
    it.hasNext();
    const int cursor = it.index();
    QCOMPARE(it.addItem(item), added);
    QCOMPARE(it.index(), cursor);
    it.reset();
    QCOMPARE(walk(it), after);
}

void TestIterator::removeItem_data()
{
    QTest::addColumn<QStringList>("start");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("middle") << QStringList{"a", "b", "c"} << "b" << true << QStringList{"a", "c"};
    QTest::newRow("first occurrence only") << QStringList{"a", "b", "a"} << "a" << true << QStringList{"b", "a"};
    QTest::newRow("missing") << QStringList{"a"} << "z" << false << QStringList{"a"};
    QTest::newRow("from empty") << QStringList{} << "a" << false << QStringList{};
}

void TestIterator::removeItem()
{
    QFETCH(QStringList, start);
    QFETCH(QString, item);
    QFETCH(bool, removed);
    QFETCH(QStringList, after);
    Iterator it(texts(start));
    QCOMPARE(it.removeItem(item), removed);
    QCOMPARE(it.index(), -1);
    QCOMPARE(walk(it), after);
}

void TestIterator::changesAreSharedWithTheOwner()
{
    const List list = texts({"a"});
    Iterator one(list);
    Iterator two(list);
    QVERIFY(one.addItem(QStringLiteral("b")));
    QCOMPARE(list->size(), 2);
    QCOMPARE(two.length(), 2);
    QVERIFY(!two.addItem(QStringLiteral("b")));
    QVERIFY(two.removeItem(QStringLiteral("a")));
    QCOMPARE(one.length(), 1);
    list->append(QStringLiteral("c")); // the owner's own change shows through too
    // This iterator has not moved yet, so its walk covers the list as it is now, after all three
    // changes.
    QCOMPARE(walk(one), QStringList({"b", "c"}));
}

void TestIterator::recordsCompareByIdentity()
{
    QObject first, second;
    first.setObjectName(QStringLiteral("same"));
    second.setObjectName(QStringLiteral("same"));
    auto list = std::make_shared<QList<QVariant>>();
    Iterator it(list);
    QVERIFY(it.addItem(QVariant::fromValue(&first)));
    QVERIFY(!it.addItem(QVariant::fromValue(&first)));
    QVERIFY(it.addItem(QVariant::fromValue(&second))); // equal contents, another record
    QCOMPARE(it.length(), 2);
    // A record is never equal to a text or a null record.
    QVERIFY(!it.removeItem(QStringLiteral("same")));
    QVERIFY(!it.removeItem(QVariant::fromValue<QObject *>(nullptr)));
    QVERIFY(it.removeItem(QVariant::fromValue(&second)));
    QCOMPARE(it.length(), 1);
    QCOMPARE(qvariant_cast<QObject *>(list->first()), &first);
}

void TestIterator::removingDuringWalkSkipsTheNext()
{
    Iterator it(texts({"a", "b", "c", "d"}));
    QStringList seen;
    while (it.hasNext()) {
        const QString item = it.getItem().toString();
        seen << item;
        if (item == QLatin1String("b"))
            it.removeItem(item);
    }
    // Removing b at index 1 shifts c into its place; the next hasNext moves to 2, which is now d,
    // so c is never seen.
    QCOMPARE(seen, QStringList({"a", "b", "d"}));
}

void TestIterator::nullListIsEmpty()
{
    Iterator it(nullptr);
    QCOMPARE(it.length(), 0);
    QVERIFY(!it.hasNext());
    // Adding works because the iterator has a list of its own to grow when given none.
    QVERIFY(it.addItem(QStringLiteral("a")));
    QCOMPARE(it.length(), 1);
}

QTEST_GUILESS_MAIN(TestIterator)
#include "tst_iterator.moc"
