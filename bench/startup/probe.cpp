// Starts a program on the current X display and measures, from outside, the
// time to its first painted top-level window with a given title and the
// program's peak memory. It sees paints through the X DAMAGE extension, so
// any program is measured the same way, without code of its own.
//
//   startup_probe TITLE PROGRAM [ARGUMENTS...]
//
// Prints "first_paint_ms=... cpu_ms=... settled_ms=... max_rss_kb=...".
// cpu_ms is the processor time all the program's threads had used by the
// first paint, which other load on the machine disturbs far less than the
// wall time. Settled is the last paint before the window stayed unchanged for
// a quiet period.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kStartTimeout = std::chrono::seconds(30);
constexpr auto kQuietPeriod = std::chrono::milliseconds(300);
constexpr auto kSettleLimit = std::chrono::seconds(5);

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The window's title, from _NET_WM_NAME (UTF-8) or else WM_NAME.
std::string windowTitle(Display* display, Window window) {
    XTextProperty property{};
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    if (!XGetTextProperty(display, window, &property, netName) || !property.value)
        XGetWMName(display, window, &property);
    std::string title = property.value ? reinterpret_cast<const char*>(property.value) : "";
    if (property.value) XFree(property.value);
    return title;
}

// Processor time of all threads of the process so far, from the scheduler's
// nanosecond counters.
double cpuMilliseconds(pid_t pid) {
    double nanoseconds = 0;
    std::error_code error;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double onCpu = 0;
        if (schedstat >> onCpu) nanoseconds += onCpu;
    }
    return nanoseconds / 1e6;
}

pid_t startProgram(char* argv[]) {
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[0], argv);
        std::perror(argv[0]);
        _exit(127);
    }
    return pid;
}

bool hasEnded(pid_t pid) {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == pid;
}

// Waits for the next X event until `deadline`; false when none came in time
// or the program has ended.
bool nextEvent(Display* display, XEvent& event, Clock::time_point deadline, pid_t pid) {
    while (!XPending(display)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || hasEnded(pid)) return false;
        pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
        poll(&descriptor, 1, static_cast<int>(std::min<long>(left.count(), 50)));
    }
    XNextEvent(display, &event);
    return true;
}

struct TopLevel {
    Damage damage = 0;
    bool mapped = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TITLE PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    const std::string title = argv[1];
    Display* display = XOpenDisplay(nullptr);
    int damageEvent = 0;
    int damageError = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "startup_probe: needs an X display with the DAMAGE extension\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t pid = startProgram(argv + 2);
    std::map<Window, TopLevel> windows;
    std::optional<Clock::time_point> firstPaint;
    double cpuAtFirstPaint = 0;
    Clock::time_point lastPaint = start;
    Clock::time_point deadline = start + kStartTimeout;

    XEvent event;
    while (nextEvent(display, event, deadline, pid)) {
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            const Window window = event.xcreatewindow.window;
            windows[window].damage = XDamageCreate(display, window, XDamageReportNonEmpty);
        } else if (event.type == MapNotify && windows.count(event.xmap.window)) {
            windows[event.xmap.window].mapped = true;
        } else if (event.type == UnmapNotify && windows.count(event.xunmap.window)) {
            windows[event.xunmap.window].mapped = false;
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            const auto found = windows.find(damage.drawable);
            if (found == windows.end()) continue;
            XDamageSubtract(display, damage.damage, None, None);
            if (!found->second.mapped || windowTitle(display, damage.drawable) != title) continue;
            lastPaint = Clock::now();
            if (!firstPaint) {
                firstPaint = lastPaint;
                cpuAtFirstPaint = cpuMilliseconds(pid);
                deadline = lastPaint + kSettleLimit;
            }
        }
        if (firstPaint) deadline = std::min(lastPaint + kQuietPeriod, *firstPaint + kSettleLimit);
    }

    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    XCloseDisplay(display);
    if (!firstPaint) {
        std::fprintf(stderr, "startup_probe: no window titled \"%s\" was painted\n", title.c_str());
        return 1;
    }
    std::printf("first_paint_ms=%.1f cpu_ms=%.1f settled_ms=%.1f max_rss_kb=%ld\n",
                millisecondsBetween(start, *firstPaint), cpuAtFirstPaint,
                millisecondsBetween(start, lastPaint), usage.ru_maxrss);
    return 0;
}
