/*
 * Builds and reads the OpenRequest wire format. The sender calls Encode. The receiver calls
 * BodySize on the first four bytes, waits for that many more, and passes them to Decode.
 */
#include "app/OpenRequest.h"

#include <QStringDecoder>
#include <QtEndian>

namespace {

constexpr QByteArrayView kMark("trawlex-open-1\0", 15);

}  // namespace

QByteArray OpenRequest::Encode(const QStringList& paths) {
    QByteArray body(kMark.data(), kMark.size());
    for (const QString& path : paths) {
        body += path.toUtf8();
        body += '\0';
    }
    QByteArray message(kHeaderSize, Qt::Uninitialized);
    // The length counts only the body. For example, one path "/a" gives a body of 15 + 3 = 18
    // bytes.
    qToBigEndian(quint32(body.size()), message.data());
    return message + body;
}

std::optional<qsizetype> OpenRequest::BodySize(QByteArrayView header) {
    if (header.size() < kHeaderSize) return std::nullopt;
    const quint32 size = qFromBigEndian<quint32>(header.data());
    if (size > kMaxBodySize) return std::nullopt;
    return qsizetype(size);
}

std::optional<QStringList> OpenRequest::Decode(QByteArrayView body) {
    if (!body.startsWith(kMark)) return std::nullopt;
    QByteArrayView rest = body.sliced(kMark.size());
    QStringList paths;
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf('\0');
        // A last path with no NUL spoils the whole body. A body holding only the mark decodes to
        // an empty list.
        if (end < 0) return std::nullopt;
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString path = utf8.decode(rest.first(end));
        // A relative or empty path refuses the whole request, not just that entry.
        if (utf8.hasError() || !path.startsWith(u'/')) return std::nullopt;
        paths.append(path);
        rest = rest.sliced(end + 1);
    }
    return paths;
}
