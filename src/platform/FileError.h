#pragma once

#include <QString>
#include <stdexcept>

// A file that could not be read or written. Carries the path and the system's
// reason so that a command can tell the user exactly what went wrong.
class FileError : public std::runtime_error {
public:
    FileError(const QString& path, const QString& reason)
        : std::runtime_error((path + QStringLiteral(": ") + reason).toStdString()),
          path_(path),
          reason_(reason) {}

    const QString& path() const { return path_; }
    const QString& reason() const { return reason_; }

private:
    QString path_;
    QString reason_;
};
