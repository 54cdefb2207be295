#pragma once

#include <QByteArray>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

// Where a painted benchmark paints: on an X server (xcb) when DISPLAY names
// one, since that is what the user waits for, else on the offscreen
// platform. A platform the caller chose (QT_QPA_PLATFORM) is kept. Call
// before the application object exists.
namespace BenchPlatform {

inline void choosePainted()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
}

// For a benchmark that paints nothing worth timing: always offscreen.
inline void chooseOffscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Says on standard output and in the benchmark's context which platform
// paints; call once the application object exists.
inline void report()
{
    const QByteArray name = QGuiApplication::platformName().toUtf8();
    std::printf("platform: %s\n", name.constData());
    std::fflush(stdout);
    benchmark::AddCustomContext("platform", name.toStdString());
}

// Ends the process with status 3 when a run outlives its limit: a display
// that stops answering must not hold the caller.
class Watchdog final
{
public:
    Watchdog(const char* program, int seconds)
        : m_thread([this, program, seconds] {
              std::unique_lock lock(m_mutex);
              if (!m_done.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_finished; })) {
                  std::fprintf(stderr, "%s: over the time limit of %d s\n", program, seconds);
                  std::_Exit(3);
              }
          })
    {}
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_one();
        m_thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread;
};

}  // namespace BenchPlatform
