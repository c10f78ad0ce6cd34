#pragma once

// Every benchmark here runs beside a raw-SQLite (or raw file) baseline doing the
// same work; the reporter keeps the times of both so that their ratio can be
// printed once all have run. With --benchmark_repetitions the median of the
// repetitions is taken, so one slow run does not move the figure.
//
// Ratio lines read "ratio NAME VALUE", one per pair, for scripts to pick up.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    enum class Clock { Real, Cpu };

    // Colours only on a terminal: a script reading the output gets plain lines.
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string name = run.run_name.str();
            const Time time{run.GetAdjustedRealTime() * toNanoseconds(run.time_unit),
                            run.GetAdjustedCPUTime() * toNanoseconds(run.time_unit)};
            if (run.run_type == Run::RT_Iteration)
                samples_[name].push_back(time);
            else if (run.aggregate_name == "median" && run.aggregate_unit == benchmark::kTime)
                medians_[name] = time;
        }
    }

    // The benchmark's median time per iteration in unit; 0 when it did not run.
    double median(const std::string& name, benchmark::TimeUnit unit = benchmark::kMillisecond,
                  Clock clock = Clock::Real) const {
        return medianNanoseconds(name, clock) / toNanoseconds(unit);
    }

    // Prints "ratio NAME VALUE": ours' median over the baseline's. Returns the
    // ratio, 0 (and prints nothing) when either did not run.
    double printRatio(const std::string& name, const std::string& ours, const std::string& baseline,
                      Clock clock = Clock::Real) const {
        const double mine = medianNanoseconds(ours, clock);
        const double raw = medianNanoseconds(baseline, clock);
        if (mine <= 0 || raw <= 0) return 0;
        std::printf("ratio %s %.3f\n", name.c_str(), mine / raw);
        return mine / raw;
    }

    // Prints the ratio line, then "NAME ours X raw Y ratio R (target T)" with
    // both medians in unit. Returns the ratio, 0 when either did not run.
    double printComparison(const std::string& name, const std::string& ours,
                           const std::string& baseline, const char* target,
                           benchmark::TimeUnit unit = benchmark::kMillisecond) const {
        const double ratio = printRatio(name, ours, baseline);
        if (ratio > 0)
            std::printf("%-16s ours %12.2f %s  raw %12.2f %s  ratio %6.2f (target %s)\n",
                        name.c_str(), median(ours, unit), unitName(unit), median(baseline, unit),
                        unitName(unit), ratio, target);
        return ratio;
    }

  private:
    static const char* unitName(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kSecond:
                return "s";
            case benchmark::kMillisecond:
                return "ms";
            case benchmark::kMicrosecond:
                return "us";
            case benchmark::kNanosecond:
                break;
        }
        return "ns";
    }

    struct Time {
        double real = 0;
        double cpu = 0;
        double of(Clock clock) const { return clock == Clock::Real ? real : cpu; }
    };

    static double toNanoseconds(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kSecond:
                return 1e9;
            case benchmark::kMillisecond:
                return 1e6;
            case benchmark::kMicrosecond:
                return 1e3;
            case benchmark::kNanosecond:
                break;
        }
        return 1;
    }

    // The library's own median when it reported one (only the aggregates are
    // reported with --benchmark_report_aggregates_only), else the median of
    // the repetitions seen.
    double medianNanoseconds(const std::string& name, Clock clock) const {
        if (const auto it = medians_.find(name); it != medians_.end()) return it->second.of(clock);
        const auto it = samples_.find(name);
        if (it == samples_.end() || it->second.empty()) return 0;
        std::vector<double> values;
        for (const Time& time : it->second) values.push_back(time.of(clock));
        std::sort(values.begin(), values.end());
        const size_t middle = values.size() / 2;
        return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    }

    std::map<std::string, std::vector<Time>> samples_;
    std::map<std::string, Time> medians_;
};
