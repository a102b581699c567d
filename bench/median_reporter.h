// A console reporter that remembers each case's CPU time per iteration, the median of its repetitions when
// the run has any (else the single run), so a benchmark can print ratios between its cases at the end.
// CPU time, not wall time: on a shared machine a case preempted halfway has not become slower.
#pragma once
#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qm::bench {

class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                seconds_[name] = run.cpu_accumulated_time / static_cast<double>(run.iterations);
                medians_[name] = true;
            } else if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !medians_[name]) {
                seconds_[name] = run.cpu_accumulated_time / static_cast<double>(run.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::optional<double> seconds(const std::string& name) const {
        const auto it = seconds_.find(name);
        if (it == seconds_.end()) return std::nullopt;
        return it->second;
    }

    // "<label>: <a / b> (target at most <limit>), from medians" when both cases ran; without a limit the
    // ratio stands alone, for a case that has no goal but is worth watching.
    void printRatio(const std::string& label, const std::string& a, const std::string& b, double scale,
                    std::optional<double> limit = std::nullopt) const {
        const std::optional<double> x = seconds(a);
        const std::optional<double> y = seconds(b);
        if (!x || !y || *y <= 0) return;
        const auto median = medians_.find(a);
        std::cout << label << ": " << *x / *y * scale;
        if (limit) std::cout << " (target at most " << *limit << ")";
        std::cout << (median != medians_.end() && median->second ? ", from medians" : ", from single runs")
                  << "\n";
    }

private:
    std::map<std::string, double> seconds_;
    std::map<std::string, bool> medians_;
};

// A benchmark program's main: runs the cases chosen on the command line, then `ratios` prints the ratios
// between them.
template <class Ratios>
int runAndPrintRatios(int argc, char** argv, Ratios&& ratios) {
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    ratios(reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace qm::bench
