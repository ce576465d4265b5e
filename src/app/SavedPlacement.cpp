#include "app/SavedPlacement.h"

#include "AppInfo.h"
#include "platform/Settings.h"
#include "platform/SingleText.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace {

struct Entry {
    const char* key;
    const char* defaultText;
};

constexpr Entry kLeft{"MainLeft", "1000"};
constexpr Entry kTop{"MainTop", "1000"};
constexpr Entry kWidth{"MainWidth", "6500"};
constexpr Entry kHeight{"MainHeight", "6500"};

QString appName() { return QString::fromUtf8(AppInfo::Title); }
QString section() { return QStringLiteral("Settings"); }

// The pixels a text of twips stands for, or nothing when the text is not a
// number a window coordinate can hold.
std::optional<int> pixelsOf(const QString& text) {
    const std::optional<float> twips = SingleText::Parse(text);
    if (!twips) return std::nullopt;
    try {
        const int pixels = Twips::ToPixels(*twips);
        if (std::abs(pixels) > QWIDGETSIZE_MAX) return std::nullopt;
        return pixels;
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

int defaultPixels(const Entry& entry) { return *pixelsOf(QString::fromLatin1(entry.defaultText)); }

std::optional<int> readPixels(const Entry& entry) {
    const QString defaultText = QString::fromLatin1(entry.defaultText);
    return pixelsOf(Settings::GetSetting(appName(), section(), QString::fromLatin1(entry.key), defaultText));
}

int readPosition(const Entry& entry) { return readPixels(entry).value_or(defaultPixels(entry)); }

// A size larger than every screen together is cut to theirs: the window
// system would otherwise have to give the window a buffer of that size.
int readSize(const Entry& entry, int minimum, int maximum) {
    std::optional<int> pixels = readPixels(entry);
    if (!pixels || *pixels < minimum) pixels = defaultPixels(entry);
    return std::max(std::min(*pixels, maximum), minimum);
}

void store(const Entry& entry, int pixels) {
    const auto twips = static_cast<float>(Twips::FromPixels(pixels));
    Settings::SaveSetting(appName(), section(), QString::fromLatin1(entry.key), SingleText::Format(twips));
}

// A window manager adds its frame only when the window first appears, so until
// then the window cannot tell how much of the stored outer size the frame will
// take. Once the frame is known, the outer size is applied once more, so that
// the frame comes out of the stored size instead of being added to it.
class OuterSizeOnceFramed : public QObject {
public:
    OuterSizeOnceFramed(QWidget& window, QSize outer) : QObject(&window), window_(window), outer_(outer) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Move && event->type() != QEvent::Resize) return false;
        const QSize frame = window_.frameGeometry().size() - window_.size();
        if (frame.isNull()) return false;
        window_.removeEventFilter(this);
        window_.resize(outer_ - frame);
        deleteLater();
        return false;
    }

private:
    QWidget& window_;
    QSize outer_;
};

}  // namespace

void SavedPlacement::Restore(QWidget& window) {
    window.move(readPosition(kLeft), window.pos().y());
    window.move(window.pos().x(), readPosition(kTop));

    // The store holds outer bounds; the frame is added by the window system.
    const QSize frame = window.frameGeometry().size() - window.size();
    const QSize minimum =
        window.minimumSizeHint().expandedTo(window.minimumSize()).expandedTo({1, 1}) + frame;
    const QSize desktop = window.screen()->virtualSize();
    window.resize(readSize(kWidth, minimum.width(), desktop.width()) - frame.width(), window.height());
    window.resize(window.width(), readSize(kHeight, minimum.height(), desktop.height()) - frame.height());
    if (frame.isNull() && !window.isVisible()) new OuterSizeOnceFramed(window, window.size());
}

void SavedPlacement::Save(const QWidget& window) {
    const QRect bounds = window.frameGeometry();
    store(kLeft, bounds.x());
    store(kTop, bounds.y());
    store(kWidth, bounds.width());
    store(kHeight, bounds.height());
}
