#pragma once

// A benchmark program's goals, said at the end of its run: each figure
// (a ratio to a yardstick timed in the same run, or a counter) beside the
// goal it is held to, one line each. The goals only report; nothing fails.
//
//   first publishing / first index: 1.24x (goal <= 10x) ok

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace benchgoals {

// The figure is the counter `counter` of the run `run`, or, with no
// counter, the run's real time divided by the run `yardstick`'s; with
// both, the counter divided by the yardstick's time in seconds. A run is
// named by its function and its arguments ("BM_DragMoveVsClick/1"); over
// repetitions the median is taken.
struct Goal {
    std::string label;
    std::string run;
    std::string counter;
    std::string yardstick;
    double most = 1;
    std::string unit = "x";
};

inline Goal counterGoal(std::string label, std::string run, std::string counter, double most,
                        std::string unit = "x") {
    return {std::move(label), std::move(run), std::move(counter), {}, most, std::move(unit)};
}

inline Goal timeGoal(std::string label, std::string run, std::string yardstick, double most) {
    return {std::move(label), std::move(run), {}, std::move(yardstick), most, "x"};
}
// A part of a run's time, in seconds in the counter `counter`, against
// the run `yardstick`'s whole time.
inline Goal partTimeGoal(std::string label, std::string run, std::string counter, std::string yardstick, double most) {
    return {std::move(label), std::move(run), std::move(counter), std::move(yardstick), most, "x"};
}

// Passes every run on to the reporter the flags chose and keeps the
// figures the goals need.
class GoalReporter : public benchmark::BenchmarkReporter {
public:
    GoalReporter(std::unique_ptr<benchmark::BenchmarkReporter> shown, std::vector<Goal> goals)
        : shown_(std::move(shown)), goals_(std::move(goals)) {}

    bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            Figures& figures = runs_[name(run)];
            if (run.error_occurred) {
                figures.error = run.error_message;
                continue;
            }
            figures.seconds.push_back(run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit));
            for (const auto& [counter, value] : run.counters) figures.counters[counter].push_back(value.value);
        }
        shown_->ReportRuns(runs);
    }

    void Finalize() override { shown_->Finalize(); }

    // One line a goal whose runs ran; "over" where the figure misses it.
    void printSummary(std::FILE* out) const {
        std::vector<std::string> lines;
        for (const Goal& goal : goals_) {
            const auto run = runs_.find(goal.run);
            if (run == runs_.end()) continue;
            const Figures* yardstick = nullptr;
            if (!goal.yardstick.empty()) {
                const auto found = runs_.find(goal.yardstick);
                if (found == runs_.end()) continue;
                yardstick = &found->second;
            }
            std::string error = run->second.error;
            if (error.empty() && yardstick) error = yardstick->error;
            double value = 0;
            std::size_t count = 0;
            if (error.empty()) {
                if (yardstick && goal.counter.empty()) {
                    const double below = median(yardstick->seconds);
                    value = median(run->second.seconds) / below;
                    count = run->second.seconds.size();
                } else {
                    const auto counter = run->second.counters.find(goal.counter);
                    if (counter == run->second.counters.end()) {
                        error = "no counter " + goal.counter;
                    } else {
                        value = median(counter->second) / (yardstick ? median(yardstick->seconds) : 1);
                        count = counter->second.size();
                    }
                }
            }
            char line[512];
            if (!error.empty())
                std::snprintf(line, sizeof line, "%s: not measured: %s", goal.label.c_str(), error.c_str());
            else
                std::snprintf(line, sizeof line, "%s: %s%s (goal <= %s%s) %s%s", goal.label.c_str(),
                              number(value).c_str(), goal.unit.c_str(), bound(goal.most).c_str(),
                              goal.unit.c_str(), value <= goal.most ? "ok" : "over",
                              count > 1 ? (", median of " + std::to_string(count) + " runs").c_str() : "");
            lines.emplace_back(line);
        }
        if (lines.empty()) return;
        std::fputs("\nGoals:\n", out);
        for (const std::string& line : lines) std::fprintf(out, "  %s\n", line.c_str());
        std::fflush(out);
    }

private:
    struct Figures {
        std::vector<double> seconds;
        std::map<std::string, std::vector<double>> counters;
        std::string error;
    };

    static std::string name(const Run& run) {
        return run.run_name.args.empty() ? run.run_name.function_name
                                         : run.run_name.function_name + "/" + run.run_name.args;
    }
    static double median(std::vector<double> values) {
        if (values.empty()) return 0;
        std::sort(values.begin(), values.end());
        const std::size_t middle = values.size() / 2;
        return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    }
    // A goal as it was set: 2, 1.15, 0.5.
    static std::string bound(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }
    static std::string number(double value) {
        char text[32];
        std::snprintf(text, sizeof text, value >= 100 ? "%.0f" : value >= 10 ? "%.1f" : "%.2f", value);
        return text;
    }

    std::unique_ptr<benchmark::BenchmarkReporter> shown_;
    std::vector<Goal> goals_;
    std::map<std::string, Figures> runs_;
};

// Google Benchmark's own main with the goals said at the end: on standard
// output after the console's table, on standard error after JSON or CSV so
// that those stay machine-readable.
inline int runBenchmarks(int argc, char** argv, std::vector<Goal> goals) {
    std::string format = "console";
    bool tabular = false, color = isatty(STDOUT_FILENO) != 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--benchmark_format=", 0) == 0) format = arg.substr(std::strlen("--benchmark_format="));
        if (arg == "--benchmark_counters_tabular" || arg == "--benchmark_counters_tabular=true") tabular = true;
        if (arg == "--benchmark_color=false" || arg == "--benchmark_color=no") color = false;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::unique_ptr<benchmark::BenchmarkReporter> shown;
    if (format == "json") {
        shown = std::make_unique<benchmark::JSONReporter>();
    } else {
        int options = benchmark::ConsoleReporter::OO_None;
        if (color) options |= benchmark::ConsoleReporter::OO_Color;
        if (tabular) options |= benchmark::ConsoleReporter::OO_Tabular;
        shown = std::make_unique<benchmark::ConsoleReporter>(static_cast<benchmark::ConsoleReporter::OutputOptions>(options));
    }
    GoalReporter reporter(std::move(shown), std::move(goals));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary(format == "console" ? stdout : stderr);
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchgoals
