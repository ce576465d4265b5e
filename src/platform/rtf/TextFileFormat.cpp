#include "platform/rtf/TextFileFormat.h"

#include <QTextDocument>
#include <QVariant>

namespace {

// A property of the document object rather than of its content: setting it
// is no edit, so it neither marks the document changed nor enters its undo
// history.
constexpr char kProperty[] = "trawlexTextFileFormat";

}  // namespace

std::optional<TextFileFormat> TextFileFormat::Of(const QTextDocument& document) {
    const QVariant value = document.property(kProperty);
    if (!value.canConvert<TextFileFormat>()) return std::nullopt;
    return value.value<TextFileFormat>();
}

void TextFileFormat::Attach(QTextDocument& document, std::optional<TextFileFormat> format) {
    document.setProperty(kProperty, format ? QVariant::fromValue(*format) : QVariant());
}
