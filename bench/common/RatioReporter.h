#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Keeps the console output and remembers each benchmark's time per iteration, so that main()
// can print the ratio of two benchmarks measured in the same run. With repetitions the fastest
// run is kept: it is the least disturbed one.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    enum Clock { Cpu, Real };
    explicit RatioReporter(Clock clock = Cpu) : m_clock(clock) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0 || run.error_occurred)
                continue;
            const double total = m_clock == Cpu ? run.cpu_accumulated_time : run.real_accumulated_time;
            const double seconds = total / double(run.iterations);
            all[run.run_name.function_name].push_back(seconds);
            auto it = perIteration.find(run.run_name.function_name);
            if (it == perIteration.end() || seconds < it->second)
                perIteration[run.run_name.function_name] = seconds;
        }
    }

    std::map<std::string, double> perIteration; // seconds per iteration
    // Every repetition's seconds per iteration, in the order they ran.
    std::map<std::string, std::vector<double>> all;

private:
    Clock m_clock;
};
