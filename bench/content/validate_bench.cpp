// Validation's share of loading: a synthetic content set of about 2,000 documents that validates clean,
// loaded (read and validated) against validating the loaded set again alone. At the end the run prints the
// cost that validation adds to reading, as a ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iostream>
#include <map>

#include "bench/content/bench_content_set.h"
#include "content/content_db.h"
#include "content/validate/validate_content.h"

namespace qm {
namespace {

using bench::contentSet;

void BM_LoadAndValidate(benchmark::State& state) {
    {
        const LoadedContent loaded = loadContent(contentSet());
        if (!loaded.diagnostics.empty()) {
            for (const Diagnostic& d : loaded.diagnostics) std::cerr << formatDiagnostic(d) << "\n";
            return state.SkipWithError("the benchmark's content set has diagnostics");
        }
    }
    for (auto _ : state) {
        auto loaded = loadContent(contentSet());
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_LoadAndValidate)->Unit(benchmark::kMillisecond);

void BM_ValidateAlone(benchmark::State& state) {
    const LoadedContent loaded = loadContent(contentSet());
    for (auto _ : state) {
        Diagnostics d;
        validateContent(loaded.content, d);
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_ValidateAlone)->Unit(benchmark::kMillisecond);

// Remembers each case's CPU time per iteration for the ratio: the median of its repetitions when there are
// any, else its single run. CPU time, since on a shared machine a preempted case has not become slower.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.iterations <= 0 || run.error_occurred) continue;
            const std::string name = run.run_name.str();
            const double perIteration = run.cpu_accumulated_time / static_cast<double>(run.iterations);
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") medians_[name] = perIteration;
            else if (run.run_type == Run::RT_Iteration) seconds[name] = perIteration;
        }
        for (const auto& [name, s] : medians_) seconds[name] = s;
        ConsoleReporter::ReportRuns(runs);
    }

private:
    std::map<std::string, double> medians_;
};

}  // namespace
}  // namespace qm

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    qm::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto& s = reporter.seconds;
    if (s.count("BM_LoadAndValidate") && s.count("BM_ValidateAlone")) {
        const double validate = s.at("BM_ValidateAlone");
        const double read = s.at("BM_LoadAndValidate") - validate;
        std::cout << "validation adds " << validate / read << "x to reading the content (limit 0.5x)\n";
    }
    return 0;
}
