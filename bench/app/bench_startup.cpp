// Start-up as the user waits for it: from starting the process to the first
// frame its window paints on the X display, for the viewer and, in the same
// run, for a bare Qt Widgets window. Each iteration is a fresh process; the
// window is then closed as a window manager closes it, so every child ends
// by itself.
//
// The frame is seen on the program's own window, whatever a window manager
// does with it: each top-level window created on the display is watched
// with the X Damage extension, and the first of the child's windows that
// anything is drawn into ends the measurement. A reparenting window manager
// (openbox) moves that window into its frame; the watch stays on the window.
// Every wait has a time limit. Needs an X display (Xvfb will do): DISPLAY
// names it.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>

#include <poll.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::seconds kFrameLimit{30};  // from the start to the first frame
constexpr int kEndLimitMs = 10000;               // from the close request to the process's end

struct XcbFree
{
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, XcbFree>;

// Costs a round trip, since the reply is waited for. The 0 asks the server to create the atom if
// nobody has yet; a failed request gives XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// One connection for the whole run, told of every window made on the root.
struct Display
{
    xcb_connection_t* connection = nullptr;
    xcb_atom_t pidAtom = XCB_ATOM_NONE;
    std::uint8_t damageEvent = 0;  // the Damage extension's first event code
};
Display g_display;

std::optional<std::uint32_t> windowPid(xcb_window_t window)
{
    xcb_connection_t* c = g_display.connection;
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, g_display.pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!reply || xcb_get_property_value_length(reply.get()) != 4)
        return std::nullopt;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

// Asks the window to close, the way a window manager does.
void requestClose(xcb_window_t window)
{
    xcb_connection_t* c = g_display.connection;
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

bool openDisplay()
{
    g_display.connection = xcb_connect(nullptr, nullptr);
    xcb_connection_t* c = g_display.connection;
    if (xcb_connection_has_error(c))
        return false;
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
    if (!damage || !damage->present)
        return false;
    g_display.damageEvent = damage->first_event;
    const XcbReply<xcb_damage_query_version_reply_t> version(xcb_damage_query_version_reply(
        c, xcb_damage_query_version(c, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
    if (!version)
        return false;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    g_display.pidAtom = atom(c, "_NET_WM_PID");
    xcb_flush(c);
    return true;
}

// The next event, or nothing once `deadline` has passed or the connection
// has ended.
XcbReply<xcb_generic_event_t> nextEvent(Clock::time_point deadline)
{
    xcb_connection_t* c = g_display.connection;
    for (;;) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(c))
            return XcbReply<xcb_generic_event_t>(event);
        if (xcb_connection_has_error(c))
            return nullptr;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return nullptr;
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        ::poll(&fd, 1, static_cast<int>(left));
    }
}

// Watches the top-level windows made while a child starts, each with a
// damage object, and tells the first of the child's windows drawn into.
class FirstFrameWatch final
{
public:
    ~FirstFrameWatch()
    {
        for (const auto& [window, damage] : m_damages)
            xcb_damage_destroy(g_display.connection, damage);
        xcb_flush(g_display.connection);
    }

    std::optional<xcb_window_t> wait(std::uint32_t pid, Clock::time_point deadline)
    {
        xcb_connection_t* c = g_display.connection;
        while (const XcbReply<xcb_generic_event_t> event = nextEvent(deadline)) {
            const std::uint8_t type = event->response_type & 0x7F;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* created = reinterpret_cast<const xcb_create_notify_event_t*>(event.get());
                if (created->override_redirect == 0 && !m_damages.contains(created->window)) {
                    const xcb_damage_damage_t damage = xcb_generate_id(c);
                    xcb_damage_create(c, damage, created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    xcb_flush(c);
                    m_damages.emplace(created->window, damage);
                }
            } else if (type == g_display.damageEvent + XCB_DAMAGE_NOTIFY) {
                const auto* drawn = reinterpret_cast<const xcb_damage_notify_event_t*>(event.get());
                if (windowPid(drawn->drawable) == pid)
                    return drawn->drawable;
            }
        }
        return std::nullopt;
    }

private:
    std::map<xcb_window_t, xcb_damage_damage_t> m_damages;
};

void startToFirstFrame(benchmark::State& state, const char* program)
{
    for (auto _ : state) {
        QProcess child;
        child.setStandardOutputFile(QProcess::nullDevice());
        child.setStandardErrorFile(QProcess::nullDevice());
        std::optional<xcb_window_t> painted;
        Clock::time_point end;
        const Clock::time_point start = Clock::now();
        {
            FirstFrameWatch watch;
            child.start(QString::fromLocal8Bit(program), {});
            if (!child.waitForStarted(kEndLimitMs)) {
                state.SkipWithError("the program did not start");
                break;
            }
            painted = watch.wait(static_cast<std::uint32_t>(child.processId()), start + kFrameLimit);
            end = Clock::now();
        }
        if (painted)
            requestClose(*painted);
        else
            child.terminate();
        if (!child.waitForFinished(kEndLimitMs)) {
            child.kill();
            child.waitForFinished();
            state.SkipWithError("the program did not end when its window was closed");
            break;
        }
        if (!painted) {
            state.SkipWithError("no frame painted within the time limit");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

void BM_ViewerStartToFirstFrame(benchmark::State& state)
{
    startToFirstFrame(state, VERK_VIEWER);
}
BENCHMARK(BM_ViewerStartToFirstFrame)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_BareWindowStartToFirstFrame(benchmark::State& state)
{
    startToFirstFrame(state, VERK_MINIMAL_WIDGETS);
}
BENCHMARK(BM_BareWindowStartToFirstFrame)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!openDisplay()) {
        std::fputs("bench_startup: no X display with the Damage extension: set DISPLAY (Xvfb will do)\n", stderr);
        xcb_disconnect(g_display.connection);
        return 1;
    }
    std::puts("platform: xcb");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    xcb_disconnect(g_display.connection);
    return 0;
}
