#pragma once

#include <QByteArray>
#include <QString>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the painted benchmarks share beside Google Benchmark's own options.
namespace BenchOptions {

// Takes "--NAME VALUE" or "--NAME=VALUE" out of the arguments, so that the
// benchmark library never sees an option of the program's own.
inline std::optional<QString> takeOption(int& argc, char** argv, const QByteArray& name)
{
    const QByteArray flag = "--" + name;
    std::optional<QString> value;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == flag && i + 1 < argc)
            value = QString::fromLocal8Bit(argv[++i]);
        else if (a.startsWith(flag + '='))
            value = QString::fromLocal8Bit(a.mid(flag.size() + 1));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return value;
}

// Beside the median of repeated runs, the fastest of them (ComputeStatistics).
inline double fastest(const std::vector<double>& runs)
{
    return runs.empty() ? 0.0 : *std::min_element(runs.begin(), runs.end());
}

// Registers a benchmark timed in `unit` whose repeated runs report, beside
// the median, the fastest.
template <typename Function, typename... Args>
benchmark::internal::Benchmark* registerWithFastest(const std::string& name, benchmark::TimeUnit unit,
                                                    Function function, Args&&... args)
{
    return benchmark::RegisterBenchmark(name.c_str(), function, std::forward<Args>(args)...)
        ->Unit(unit)
        ->ComputeStatistics("min", fastest);
}

}  // namespace BenchOptions
