// Start-up as the user waits for it: from starting the process to its main
// window mapped on the X display, for the viewer and, in the same run, for a
// minimal Qt Widgets program. Each iteration is a fresh process; the window
// is then closed as the window manager would close it, so every child ends
// by itself. Needs an X display (Xvfb will do): DISPLAY names it.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace {

struct XcbFree
{
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, XcbFree>;

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::optional<std::uint32_t> windowPid(xcb_connection_t* c, xcb_window_t window, xcb_atom_t pidAtom)
{
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!reply || xcb_get_property_value_length(reply.get()) != 4)
        return std::nullopt;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

// Asks the window to close, the way a window manager does.
void requestClose(xcb_connection_t* c, xcb_window_t window)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom(c, "WM_PROTOCOLS");
    message.data.data32[0] = atom(c, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(c);
}

// One connection for the whole run, watching every window the root maps.
struct Display
{
    xcb_connection_t* connection = nullptr;
    xcb_atom_t pidAtom = XCB_ATOM_NONE;
};
Display g_display;

bool openDisplay()
{
    g_display.connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(g_display.connection))
        return false;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(g_display.connection)).data;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(g_display.connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    g_display.pidAtom = atom(g_display.connection, "_NET_WM_PID");
    xcb_flush(g_display.connection);
    return true;
}

void startToMapped(benchmark::State& state, const char* program)
{
    xcb_connection_t* c = g_display.connection;
    const xcb_atom_t pidAtom = g_display.pidAtom;
    if (xcb_connection_has_error(c)) {
        state.SkipWithError("no X display: set DISPLAY (Xvfb will do)");
        return;
    }
    for (auto _ : state) {
        QProcess child;
        child.setStandardOutputFile(QProcess::nullDevice());
        child.setStandardErrorFile(QProcess::nullDevice());
        const auto start = std::chrono::steady_clock::now();
        child.start(QString::fromLocal8Bit(program), {});
        if (!child.waitForStarted(10000)) {
            state.SkipWithError("the program did not start");
            break;
        }
        const auto pid = static_cast<std::uint32_t>(child.processId());
        xcb_window_t mapped = XCB_WINDOW_NONE;
        while (mapped == XCB_WINDOW_NONE) {
            const XcbReply<xcb_generic_event_t> event(xcb_wait_for_event(c));
            if (!event)
                break;
            if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY)
                continue;
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
            if (map->override_redirect == 0 && windowPid(c, map->window, pidAtom) == pid)
                mapped = map->window;
        }
        const auto end = std::chrono::steady_clock::now();
        if (mapped == XCB_WINDOW_NONE) {
            state.SkipWithError("the X connection ended");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        requestClose(c, mapped);
        if (!child.waitForFinished(10000)) {
            child.kill();
            child.waitForFinished();
            state.SkipWithError("the program did not end when its window was closed");
            break;
        }
    }
}

void BM_ViewerStartToMainWindowMapped(benchmark::State& state)
{
    startToMapped(state, VERK_VIEWER);
}
BENCHMARK(BM_ViewerStartToMainWindowMapped)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_MinimalWidgetsStartToWindowMapped(benchmark::State& state)
{
    startToMapped(state, VERK_MINIMAL_WIDGETS);
}
BENCHMARK(BM_MinimalWidgetsStartToWindowMapped)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!openDisplay()) {
        std::fputs("bench_startup: no X display: set DISPLAY (Xvfb will do)\n", stderr);
        xcb_disconnect(g_display.connection);
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    xcb_disconnect(g_display.connection);
    return 0;
}
