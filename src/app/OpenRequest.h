#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

#include <optional>

// What a later start of the program sends to the one already running: the
// files to open, as absolute paths. A message is a 4-byte big-endian length
// and a body: a fixed mark, then each path in UTF-8, every one ended by NUL.
// The running program answers a request it takes with Accepted.
class OpenRequest {
public:
    static constexpr qsizetype kHeaderSize = 4;
    // Longer bodies are refused unread.
    static constexpr qsizetype kMaxBodySize = qsizetype{1024} * 1024;
    static inline const QByteArray Accepted = QByteArrayLiteral("opened\n");

    // The whole message for the paths, which must be absolute.
    static QByteArray Encode(const QStringList& paths);
    // The body's length, read from the header; nothing for one too long.
    static std::optional<qsizetype> BodySize(QByteArrayView header);
    // The paths of a body, or nothing when it is not a request of ours or
    // holds anything but absolute paths in valid UTF-8.
    static std::optional<QStringList> Decode(QByteArrayView body);
};
