#pragma once

#include "BenchPlatform.h"
#include "GridFonts.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

// A benchmark's fixture, made on first use. `release` destroys it; the main
// below calls it before the application ends, so that no widget of the
// fixture outlives QApplication (which crashes at exit).
template <class Fixture>
class LazyFixture final
{
public:
    static Fixture& get()
    {
        std::unique_ptr<Fixture>& f = slot();
        if (!f)
            f = std::make_unique<Fixture>();
        return *f;
    }
    static void release() { slot().reset(); }

private:
    static std::unique_ptr<Fixture>& slot()
    {
        static std::unique_ptr<Fixture> f;
        return f;
    }
};

// The main of a grid benchmark program, within a time limit: xcb where
// DISPLAY is set, else the offscreen platform, unless the caller chose
// another; the grid's fonts, the benchmarks the command line selects, then
// `releaseFixtures` while the application still exists.
inline int runGridBenchmarks(int argc, char** argv, const std::function<void()>& releaseFixtures)
{
    BenchPlatform::choosePainted();
    const BenchPlatform::Watchdog watchdog("grid benchmark", 600);
    QApplication app(argc, argv);
    GridFonts::install();
    benchmark::Initialize(&argc, argv);
    BenchPlatform::report();
    benchmark::RunSpecifiedBenchmarks();
    releaseFixtures();
    benchmark::Shutdown();
    return 0;
}
