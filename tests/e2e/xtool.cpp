// The two things the end-to-end tests need from X that xdotool does not do:
//
//   trawlex_e2e_xtool close WINDOW
//       asks the window to close the way a title bar's close button does
//       (a WM_DELETE_WINDOW message), which works without a window manager;
//   trawlex_e2e_xtool find-picture WINDOW PICTURE
//       prints "X Y", the centre of the first place where the window shows the
//       picture (light grey pixels of the picture count as transparent), in
//       window coordinates; fails when the window does not show it.
#include <QImage>
#include <QPoint>
#include <QString>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr unsigned long kRgbMask = 0xffffff;
constexpr unsigned long kTransparentGrey = 0xc0c0c0;

struct ImageDeleter {
    void operator()(XImage* image) const { XDestroyImage(image); }
};
using WindowImage = std::unique_ptr<XImage, ImageDeleter>;

// A window that is gone or partly off the screen makes a request fail; the
// caller sees the failure in the result instead of the process ending.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

int Close(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return 0;
}

bool showsPictureAt(const XImage& shown, const QImage& picture, int left, int top) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const unsigned long wanted = picture.pixel(x, y) & kRgbMask;
            if (wanted == kTransparentGrey) continue;
            if ((XGetPixel(const_cast<XImage*>(&shown), left + x, top + y) & kRgbMask) != wanted)
                return false;
        }
    return true;
}

std::optional<QPoint> findPicture(const XImage& shown, const QImage& picture) {
    for (int top = 0; top + picture.height() <= shown.height; ++top)
        for (int left = 0; left + picture.width() <= shown.width; ++left)
            if (showsPictureAt(shown, picture, left, top))
                return QPoint(left + picture.width() / 2, top + picture.height() / 2);
    return std::nullopt;
}

int findPicture(Display* display, Window window, const char* path) {
    const QImage picture = QImage(QString::fromLocal8Bit(path)).convertToFormat(QImage::Format_RGB32);
    XWindowAttributes attributes{};
    if (picture.isNull() || !XGetWindowAttributes(display, window, &attributes)) {
        std::fprintf(stderr, "find-picture: cannot read %s or the window\n", path);
        return 2;
    }
    const WindowImage shown(
        XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap));
    if (!shown || shown->depth < 24) {
        std::fprintf(stderr, "find-picture: cannot read the window's pixels\n");
        return 2;
    }
    const std::optional<QPoint> centre = findPicture(*shown, picture);
    if (!centre) return 1;
    std::printf("%d %d\n", centre->x(), centre->y());
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string command = argc > 2 ? argv[1] : "";
    if (!((command == "close" && argc == 3) || (command == "find-picture" && argc == 4))) {
        std::fprintf(stderr, "usage: %s close WINDOW | find-picture WINDOW PICTURE\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    const Window window = std::strtoul(argv[2], nullptr, 0);
    const int status = command == "close" ? Close(display, window) : findPicture(display, window, argv[3]);
    XCloseDisplay(display);
    return status;
}
