// Measures, from outside, how a program opens a file chosen in its Open
// dialog: the program is already running, the dialog is open with the path
// typed in, away from the main window. The probe presses Return (through
// xdotool), takes the dialog closing as the moment the file was chosen, and
// from then on:
//
// - asks the main window every few milliseconds whether it answers, with the
//   _NET_WM_PING message window managers send: Qt answers it as soon as its
//   event loop runs, so the longest wait for an answer is the longest time the
//   window did not answer an event;
// - watches the main window's paints through the X DAMAGE extension and looks
//   at the part that was blank before the file was chosen: the first paint
//   that puts text there is the file's first screen.
//
//   load_probe PID MAIN_WINDOW DIALOG_WINDOW
//
// Prints "first_text_ms=... longest_unanswered_ms=... settled_ms=...
// cpu_ms=... rss_kb=... peak_rss_kb=...". Settled is the last paint before the
// window stayed unchanged, answering and idle for a quiet second (so that the
// document is laid out to its end); cpu_ms the processor time the program used
// from the choice until the end; rss_kb its resident memory at the end.
#include "../common/ProcessCpu.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kPingInterval = std::chrono::milliseconds(5);
constexpr auto kQuietPeriod = std::chrono::seconds(1);
constexpr auto kAnswering = std::chrono::milliseconds(100);
// Processor time in a quiet period below which the program counts as idle.
constexpr double kIdleCpuMs = 50;
constexpr auto kReturnInterval = std::chrono::milliseconds(500);
constexpr int kMaxReturns = 4;
constexpr auto kLimit = std::chrono::minutes(10);
// Dark pixels where the document was blank before: more than a caret has.
constexpr int kTextPixels = 100;

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// A field of /proc/PID/status, in kB.
long StatusKilobytes(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    }
    return 0;
}

struct ImageDeleter {
    void operator()(XImage* image) const { XDestroyImage(image); }
};
using Image = std::unique_ptr<XImage, ImageDeleter>;

Image Grab(Display* display, Window window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    return Image(XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap));
}

bool IsWhite(unsigned long pixel) { return (pixel & 0xFFFFFF) == 0xFFFFFF; }

bool IsDark(unsigned long pixel) {
    const unsigned long red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
    return red + green + blue < 3UL * 128;
}

// Whether the window now shows text where the blank document was.
bool ShowsText(const XImage& blank, const XImage& now) {
    int dark = 0;
    const int width = std::min(blank.width, now.width), height = std::min(blank.height, now.height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (IsWhite(XGetPixel(const_cast<XImage*>(&blank), x, y)) &&
                IsDark(XGetPixel(const_cast<XImage*>(&now), x, y)) && ++dark > kTextPixels)
                return true;
        }
    }
    return false;
}

class Pinger {
public:
    Pinger(Display* display, Window window)
        : display_(display),
          window_(window),
          protocols_(XInternAtom(display, "WM_PROTOCOLS", False)),
          ping_(XInternAtom(display, "_NET_WM_PING", False)) {}

    void Send(Clock::time_point now) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window_;
        event.xclient.message_type = protocols_;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(ping_);
        event.xclient.data.l[1] = ++sequence_;
        event.xclient.data.l[2] = static_cast<long>(window_);
        XSendEvent(display_, window_, False, NoEventMask, &event);
        XFlush(display_);
        sent_[sequence_] = now;
    }

    // An answer, which comes back to the root window.
    void Answered(const XClientMessageEvent& event, Clock::time_point now) {
        if (event.message_type != protocols_ || static_cast<Atom>(event.data.l[0]) != ping_) return;
        const auto found = sent_.find(event.data.l[1]);
        if (found == sent_.end()) return;
        longest_ = std::max(longest_, now - found->second);
        sent_.erase(sent_.begin(), std::next(found));
    }

    // How long the oldest unanswered ping has waited by `now`.
    Clock::duration Waiting(Clock::time_point now) const {
        return sent_.empty() ? Clock::duration() : now - sent_.begin()->second;
    }

    // The longest wait so far, counting pings still unanswered at `now`.
    Clock::duration Longest(Clock::time_point now) const { return std::max(longest_, Waiting(now)); }

private:
    Display* display_;
    Window window_;
    Atom protocols_;
    Atom ping_;
    long sequence_ = 0;
    std::map<long, Clock::time_point> sent_;
    Clock::duration longest_{};
};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s PID MAIN_WINDOW DIALOG_WINDOW\n", argv[0]);
        return 2;
    }
    const pid_t pid = static_cast<pid_t>(std::stol(argv[1]));
    const Window main = std::stoul(argv[2], nullptr, 0);
    const Window dialog = std::stoul(argv[3], nullptr, 0);
    Display* display = XOpenDisplay(nullptr);
    int damageEvent = 0;
    int damageError = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "load_probe: needs an X display with the DAMAGE extension\n");
        return 2;
    }
    // Answers to pings come to the root window, sent to its structure listeners.
    XSelectInput(display, DefaultRootWindow(display), StructureNotifyMask | SubstructureNotifyMask);
    XSelectInput(display, dialog, StructureNotifyMask);
    XDamageCreate(display, main, XDamageReportNonEmpty);
    const Image blank = Grab(display, main);
    XSync(display, False);
    Pinger pinger(display, main);

    std::optional<Clock::time_point> chosen, firstText;
    double cpuAtChoice = 0;
    Clock::time_point lastPaint = Clock::now();
    Clock::time_point nextPing = Clock::now();
    Clock::time_point nextReturn = Clock::now();
    Clock::time_point nextCpuSample = Clock::now();
    double lastCpu = 0;
    bool idle = false;
    int returns = 0;
    const Clock::time_point limit = Clock::now() + kLimit;
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (now >= limit) break;
        // Return first closes the list of the name completer, if it is up,
        // then accepts the dialog.
        if (!chosen && now >= nextReturn) {
            if (returns++ == kMaxReturns || std::system("xdotool key Return") != 0) break;
            nextReturn = now + kReturnInterval;
        }
        // Settled: no paint for a while, the window answers, and the program
        // has stopped working (Qt lays documents out in the background).
        if (chosen && now >= nextCpuSample) {
            const double cpu = ProcessCpuMilliseconds(pid);
            idle = cpu - lastCpu < kIdleCpuMs;
            lastCpu = cpu;
            nextCpuSample = now + kQuietPeriod;
        }
        if (chosen && idle && now - lastPaint >= kQuietPeriod && pinger.Waiting(now) < kAnswering) break;
        if (chosen && now >= nextPing) {
            pinger.Send(now);
            nextPing = now + kPingInterval;
        }
        if (!XPending(display)) {
            pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
            poll(&descriptor, 1, 1);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == UnmapNotify && event.xunmap.window == dialog && !chosen) {
            chosen = Clock::now();
            cpuAtChoice = ProcessCpuMilliseconds(pid);
            lastPaint = *chosen;
        } else if (event.type == ClientMessage) {
            pinger.Answered(event.xclient, Clock::now());
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            XDamageSubtract(display, damage.damage, None, None);
            if (!chosen) continue;
            lastPaint = Clock::now();
            if (!firstText && ShowsText(*blank, *Grab(display, main))) firstText = lastPaint;
        }
    }
    if (!chosen || !firstText) {
        std::fprintf(stderr, "load_probe: %s\n", chosen ? "no text was painted" : "the dialog did not close");
        return 1;
    }
    std::printf(
        "first_text_ms=%.1f longest_unanswered_ms=%.1f settled_ms=%.1f cpu_ms=%.1f rss_kb=%ld "
        "peak_rss_kb=%ld\n",
        MillisecondsBetween(*chosen, *firstText),
        std::chrono::duration<double, std::milli>(pinger.Longest(Clock::now())).count(),
        MillisecondsBetween(*chosen, lastPaint), ProcessCpuMilliseconds(pid) - cpuAtChoice,
        StatusKilobytes(pid, "VmRSS"), StatusKilobytes(pid, "VmHWM"));
    XCloseDisplay(display);
    return 0;
}
