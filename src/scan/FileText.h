#pragma once

#include <QString>

class QIODevice;

// A file's text as a document window shows it once File > Open has loaded
// the file: RTF goes through the document loader, any other file is decoded
// as plain text. Plain text, the common case of a scan over many files, is
// worked out without building a text document; it comes out the same.
class FileText {
public:
    // Throws FileError when the file cannot be read.
    static QString Read(const QString& path);
    // What the device gives until its end, `name` standing for it in a
    // FileError.
    static QString Read(QIODevice& device, const QString& name);
};
