#pragma once

#include <QMetaType>

#include <optional>

class QTextDocument;

// How a plain-text file is written: the encoding of its characters and the
// line break between its lines. A document read from such a file keeps the
// format with it, so that saving it writes the file back the same way.
struct TextFileFormat {
    enum class Encoding { Utf8, Utf8WithBom, Utf16LEWithBom, Utf16BEWithBom, Windows1252 };
    enum class LineBreak { CrLf, Lf, Cr };

    Encoding encoding = Encoding::Utf8;
    LineBreak lineBreak = LineBreak::Lf;

    friend bool operator==(const TextFileFormat&, const TextFileFormat&) = default;

    // The format `document` was read in; none for a document read from RTF
    // or never read from a file.
    static std::optional<TextFileFormat> Of(const QTextDocument& document);
    // Records the format with `document`; none makes it an RTF document.
    static void Attach(QTextDocument& document, std::optional<TextFileFormat> format);
};

Q_DECLARE_METATYPE(TextFileFormat)
