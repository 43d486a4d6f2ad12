#include "app/component/SiteFence.h"
#include "app/component/WayPoint.h"
#include "app/model/vo/SiteVo.h"

#include <QQuickItem>
#include <QtTest>

#include <memory>
#include <random>
#include <vector>

// The visit check reads its own copy of the markers' points and shown states; whatever the
// table, it must answer as a pass over the markers themselves, in order, does.
class TestSiteFence : public QObject
{
    Q_OBJECT
private slots:
    void answersAsOnePassInOrder();
};

namespace {

struct Park
{
    QQuickItem holder;
    std::vector<std::unique_ptr<SiteVo>> sites;
    std::vector<WayPoint *> markers;
    SiteFence fence;
};

// The first shown marker with an unvisited site in reach, site by site.
WayPoint *onePass(const Park &park, QPointF at, double radius)
{
    const double reach = radius + SiteFence::TOLERANCE;
    for (WayPoint *marker : park.markers) {
        const QPointF p = marker->getLocationPoint();
        const double dx = p.x() - at.x();
        const double dy = p.y() - at.y();
        if (marker->isVisible() && !marker->model()->visited() && dx * dx + dy * dy <= reach * reach)
            return marker;
    }
    return nullptr;
}

} // namespace

void TestSiteFence::answersAsOnePassInOrder()
{
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<int> siteCount(0, 41);
    std::uniform_real_distribution<double> coordinate(0, 40);
    std::uniform_real_distribution<double> radius(0, 6);
    int reached = 0;
    for (int table = 0; table < 300; ++table) {
        Park park;
        const int n = siteCount(rng);
        for (int i = 0; i < n; ++i) {
            park.sites.push_back(std::make_unique<SiteVo>());
            SiteVo *site = park.sites.back().get();
            // Close sites, some on the same spot, so that several are often in reach at once.
            site->setLocationPoint(QPointF(std::round(coordinate(rng)), std::round(coordinate(rng))));
            site->setVisited(rng() % 4 == 0);
            auto *marker = new WayPoint(&park.holder);
            marker->setModel(site);
            marker->setVisible(rng() % 5 != 0);
            park.markers.push_back(marker);
            park.fence.add(marker);
        }
        for (int probe = 0; probe < 200; ++probe) {
            const QPointF at(coordinate(rng), coordinate(rng));
            const double r = probe % 10 == 0 ? 0.0 : radius(rng);
            WayPoint *expected = onePass(park, at, r);
            QCOMPARE(park.fence.firstWithin(at, r), expected);
            reached += expected != nullptr;
        }
    }
    QVERIFY2(reached > 3000, "too few probes reach a site to tell anything");
}

QTEST_MAIN(TestSiteFence)
#include "tst_sitefence.moc"
