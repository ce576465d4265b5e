#include "app/SavedPlacement.h"

#include "AppInfo.h"
#include "platform/Settings.h"
#include "platform/SingleText.h"
#include "platform/Twips.h"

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
    if (!twips)
        return std::nullopt;
    try {
        const int pixels = Twips::ToPixels(*twips);
        if (std::abs(pixels) > QWIDGETSIZE_MAX)
            return std::nullopt;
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

int readSize(const Entry& entry, int minimum) {
    std::optional<int> pixels = readPixels(entry);
    if (!pixels || *pixels < minimum)
        pixels = defaultPixels(entry);
    return std::max(*pixels, minimum);
}

void store(const Entry& entry, int pixels) {
    const auto twips = static_cast<float>(Twips::FromPixels(pixels));
    Settings::SaveSetting(appName(), section(), QString::fromLatin1(entry.key), SingleText::Format(twips));
}

}  // namespace

void SavedPlacement::Restore(QWidget& window) {
    window.move(readPosition(kLeft), window.pos().y());
    window.move(window.pos().x(), readPosition(kTop));

    // The store holds outer bounds; the frame is added by the window system.
    const QSize frame = window.frameGeometry().size() - window.size();
    const QSize minimum = window.minimumSizeHint().expandedTo(window.minimumSize()).expandedTo({1, 1}) + frame;
    window.resize(readSize(kWidth, minimum.width()) - frame.width(), window.height());
    window.resize(window.width(), readSize(kHeight, minimum.height()) - frame.height());
}

void SavedPlacement::Save(const QWidget& window) {
    const QRect bounds = window.frameGeometry();
    store(kLeft, bounds.x());
    store(kTop, bounds.y());
    store(kWidth, bounds.width());
    store(kHeight, bounds.height());
}
