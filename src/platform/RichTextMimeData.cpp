/*
 * Builds the clipboard and drag data for a selection, offering plain text and RTF under two RTF
 * format names, and reads RTF back out of incoming data. Once the clipboard reports this object as
 * the primary selection, formats and retrieveData together hide the RTF, so only text is offered.
 */
#include "platform/RichTextMimeData.h"

#include "platform/rtf/RtfReader.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

namespace {

const QString kPlainText = QStringLiteral("text/plain");
const QStringList kRtfFormats{QStringLiteral("text/rtf"), QStringLiteral("application/rtf")};

}  // namespace

RichTextMimeData::RichTextMimeData(const QString& text, const QByteArray& rtf) {
    setText(text);
    for (const QString& format : kRtfFormats)
        setData(format, rtf);
    // The clipboard says when data becomes the selection; nothing else tells
    // the data where it is. This is before any other program can ask for it.
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Once set, the flag stays set for the object's lifetime.
    connect(clipboard, &QClipboard::changed, this, [this, clipboard](QClipboard::Mode mode) {
        if (mode == QClipboard::Selection && clipboard->mimeData(mode) == this) primarySelection_ = true;
    });
}

QStringList RichTextMimeData::formats() const {
    return primarySelection_ ? QStringList{kPlainText} : QMimeData::formats();
}

QVariant RichTextMimeData::retrieveData(const QString& mimeType, QMetaType type) const {
    // An empty variant keeps RTF from a reader that asks for it by name, not only from one that
    // lists formats.
    if (primarySelection_ && mimeType != kPlainText) return {};
    return QMimeData::retrieveData(mimeType, type);
}

bool RichTextMimeData::HasRtf(const QMimeData& data) {
    return std::any_of(kRtfFormats.cbegin(), kRtfFormats.cend(),
                       [&data](const QString& format) { return data.hasFormat(format); });
}

QByteArray RichTextMimeData::RtfOf(const QMimeData& data) {
    for (const QString& format : kRtfFormats) {
        if (!data.hasFormat(format)) continue;
        QByteArray rtf = data.data(format);
        // A format whose bytes lack the RTF signature is skipped for the next name; with none
        // valid the result is empty.
        if (RtfReader::IsRtf(rtf)) return rtf;
    }
    return {};
}

bool RichTextMimeData::IsFormatted(const QMimeData& data) {
    return HasRtf(data) || (data.hasText() && RtfReader::IsRtf(QStringView(data.text())));
}
