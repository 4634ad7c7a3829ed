#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace wandora::bench {

// Console reporter that keeps the real time of every repetition of every
// benchmark (aggregates such as the standard deviation are shown but not
// kept), so that ratios can be printed between medians of the same run.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        times_[run.benchmark_name()].push_back(run.GetAdjustedRealTime());
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // The median real time (in the benchmark's unit) of the first benchmark
  // whose name starts with prefix; 0 when none ran.
  double median(const std::string& prefix) const {
    for (const auto& [name, values] : times_) {
      if (name.rfind(prefix, 0) != 0 || values.empty()) continue;
      std::vector<double> sorted = values;
      std::sort(sorted.begin(), sorted.end());
      const std::size_t n = sorted.size();
      return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
    return 0;
  }

 private:
  std::map<std::string, std::vector<double>> times_;
};

}  // namespace wandora::bench
