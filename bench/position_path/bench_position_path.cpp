// The work the map does on every position update (two number texts, a coordinate set
// built from them, one UTM conversion inside it, one calibration mapping), measured
// against one bare dec2utm call in the same run. Prints the ratio of the two.

#include "app/gps/GPSCoordinateSet.h"
#include "app/gps/MapCalibration.h"
#include "app/gps/NumberText.h"
#include "app/gps/UTM.h"

#include <benchmark/benchmark.h>

#include <QPointF>
#include <QString>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

struct Position
{
    double lat;
    double lon;
};

// Positions over a park-sized area, as a location service delivers them (full doubles).
const std::vector<Position> &positions()
{
    static const std::vector<Position> all = [] {
        std::mt19937_64 rng(42);
        std::uniform_real_distribution<double> lat(59.30, 59.36);
        std::uniform_real_distribution<double> lon(17.95, 18.10);
        std::vector<Position> v;
        for (int i = 0; i < 256; ++i)
            v.push_back({lat(rng), lon(rng)});
        return v;
    }();
    return all;
}

const MapCalibration &calibration()
{
    static const MapCalibration c = MapCalibration::forMap(
        2400, 1840, QPointF(658000.0, 6582000.0), QPointF(668000.0, 6574000.0));
    return c;
}

void BM_Dec2utm(benchmark::State &state)
{
    const auto &ps = positions();
    std::size_t i = 0;
    for (auto _ : state) {
        const Position &p = ps[i++ & 255];
        UTM::Position utm = UTM::dec2utm(p.lat, p.lon);
        benchmark::DoNotOptimize(utm);
    }
}
BENCHMARK(BM_Dec2utm);

void BM_PositionPath(benchmark::State &state)
{
    const auto &ps = positions();
    const MapCalibration &cal = calibration();
    std::size_t i = 0;
    for (auto _ : state) {
        const Position &p = ps[i++ & 255];
        const GPSCoordinateSet set(NumberText::positionText(p.lat, p.lon));
        QPointF pixel = cal.toPixel(set.getUTMx(), set.getUTMy());
        benchmark::DoNotOptimize(pixel);
    }
}
BENCHMARK(BM_PositionPath);

// Keeps the console output and remembers each benchmark's time per iteration.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0 || run.error_occurred)
                continue;
            // With repetitions the fastest run is the least disturbed one.
            const double seconds = run.cpu_accumulated_time / double(run.iterations);
            auto it = perIteration.find(run.run_name.function_name);
            if (it == perIteration.end() || seconds < it->second)
                perIteration[run.run_name.function_name] = seconds;
        }
    }
    std::map<std::string, double> perIteration; // seconds per iteration
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto path = reporter.perIteration.find("BM_PositionPath");
    const auto base = reporter.perIteration.find("BM_Dec2utm");
    if (path == reporter.perIteration.end() || base == reporter.perIteration.end() || base->second <= 0) {
        std::printf("position path / dec2utm ratio: not measured (both benchmarks must run)\n");
        return 0;
    }
    std::printf("position path / dec2utm ratio: %.2f (path %.1f ns, dec2utm %.1f ns; goal <= 5)\n",
                path->second / base->second, path->second * 1e9, base->second * 1e9);
    return 0;
}
