#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <stdexcept>

class QTextDocument;

// Loading and saving a whole document. Files are read as RTF when they carry
// its signature and as plain text otherwise. A document read from plain
// text is saved back as plain text in the format it was read in; every other
// document, and any save to a name ending in ".rtf", is written as RTF.
class DocumentFile {
    Q_DECLARE_TR_FUNCTIONS(DocumentFile)

public:
    // Told now and then how far a load has come, in percent; returning false
    // stops the load.
    using Progress = std::function<bool(int percent)>;

    // What Load throws when its progress stopped it.
    class Stopped : public std::runtime_error {
    public:
        Stopped();
    };

    // Replaces the document's content with the file's, leaving no undo
    // history and the document unchanged. Throws FileError for a file that
    // cannot be read (missing, unreadable, a folder, too large), leaving the
    // document as it was. A load that is stopped or fails while the document
    // is built leaves it partly built: load into a fresh document where that
    // matters.
    static void Load(QTextDocument& document, const QString& path, const Progress& progress = {});

    // Writes the document atomically (see AtomicFile). Throws FileError; on
    // failure an existing file is left exactly as it was.
    static void Save(const QTextDocument& document, const QString& path);

    // Whether saving to `path` writes plain text rather than RTF.
    static bool SavesAsPlainText(const QTextDocument& document, const QString& path);
    // Whether saving to `path` writes plain text that cannot hold everything
    // the document has: formatting, pictures, tables, or characters the
    // file's encoding lacks.
    static bool SaveLosesContent(const QTextDocument& document, const QString& path);

    // The largest file a document takes: its characters are counted in
    // 32-bit integers, and no machine holds a larger one in memory twice.
    static constexpr qint64 kMaxFileSize = qint64(1) << 30;
};
