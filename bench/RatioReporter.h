#pragma once

// Benchmarks that stand beside a bare baseline print their ratio at the end of the run: the median
// CPU time per iteration of one benchmark over the median of its reference, both measured in the
// same process (CPU time, so that time spent descheduled on a busy machine counts for neither).
// Without --benchmark_repetitions the programs repeat each benchmark five times.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter final : public benchmark::ConsoleReporter {
public:
    struct Ratio {
        std::string label;
        std::string measured;  ///< run name, e.g. "BM_BattleFrame/enemies:20/level:95"
        std::string reference; ///< run name of the baseline
        double goal = 0.0;     ///< the most the ratio should be; 0: none
    };

    void addRatio(Ratio r) { ratios_.push_back(std::move(r)); }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && !medians_.contains(run.run_name.str());
            if (!run.error_occurred && (median || single)) {
                medians_[run.run_name.str()] = toMicroseconds(run.GetAdjustedCPUTime(), run.time_unit);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const Ratio& r : ratios_) {
            const auto a = medians_.find(r.measured);
            const auto b = medians_.find(r.reference);
            if (a == medians_.end() || b == medians_.end() || b->second <= 0.0) {
                continue;
            }
            const double ratio = a->second / b->second;
            std::printf("ratio  %-58s %9.1f us / %9.1f us = %5.2fx", r.label.c_str(), a->second, b->second,
                        ratio);
            if (r.goal > 0.0) {
                std::printf("  (goal <= %.2fx: %s)", r.goal, ratio <= r.goal ? "met" : "not met");
            }
            std::printf("\n");
        }
        std::fflush(stdout);
    }

    /// Median microseconds per iteration of a run, when it ran.
    const std::map<std::string, double>& medians() const { return medians_; }

private:
    static double toMicroseconds(double t, benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kNanosecond:
            return t / 1e3;
        case benchmark::kMicrosecond:
            return t;
        case benchmark::kMillisecond:
            return t * 1e3;
        default:
            return t * 1e6;
        }
    }

    std::vector<Ratio> ratios_;
    std::map<std::string, double> medians_;
};

/// argv with five repetitions and aggregate-only output added, unless the command line says otherwise.
inline std::vector<char*> withRepetitions(int argc, char** argv) {
    static char repetitions[] = "--benchmark_repetitions=5";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    std::vector<char*> out(argv, argv + argc);
    bool given = false;
    for (int i = 1; i < argc; ++i) {
        given = given || std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
    }
    if (!given) {
        out.push_back(repetitions);
        out.push_back(aggregates);
    }
    return out;
}

} // namespace bench
