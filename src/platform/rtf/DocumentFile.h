#pragma once

#include <QCoreApplication>
#include <QString>

class QTextDocument;

// Loading and saving a whole document. Files are written as RTF; files are
// read as RTF when they carry its signature and as plain text otherwise.
class DocumentFile {
    Q_DECLARE_TR_FUNCTIONS(DocumentFile)

public:
    // Replaces the document's content with the file's. Throws FileError (a
    // missing, unreadable or directory path) and leaves the document as it was.
    static void Load(QTextDocument& document, const QString& path);
    // Writes the document as RTF atomically. Throws FileError; on failure an
    // existing file is left exactly as it was.
    static void Save(const QTextDocument& document, const QString& path);
};
