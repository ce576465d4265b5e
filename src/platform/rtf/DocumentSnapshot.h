#pragma once

#include "platform/rtf/TextFileFormat.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QTextDocument;

// A document's content as a save to a path writes it, taken on the thread
// the document belongs to. The snapshot no longer depends on the document:
// writing it to the file can happen on any thread, while the document is
// edited on.
class DocumentSnapshot {
public:
    DocumentSnapshot(const QTextDocument& document, const QString& path);

    // Writes the file atomically. Throws FileError.
    void Write() const;

    QString Path() const { return path_; }

    // A document's raw text (QTextDocument::toRawText) as the lines of plain
    // text, separated by '\n'. Tables become lines; pictures and other
    // embedded objects, which plain text cannot hold, are left out.
    static QString PlainLines(QStringView raw);

    // The plain-text format a save of `document` to `path` writes; none when
    // it writes RTF.
    static std::optional<TextFileFormat> PlainTextFormatFor(const QTextDocument& document,
                                                            const QString& path);

private:
    QString path_;
    std::optional<TextFileFormat> plainTextFormat_;
    QString plainText_;  // the document's raw text without continuation breaks, for plain text
    QByteArray rtf_;     // the finished file, for RTF
};
