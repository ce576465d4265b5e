/*
 * Keeps one program per user and display. ServerPath names a socket after the runtime folder, the
 * desktop file name and the display. Under a lock file, HandOverOrListen first sends the files to
 * a listener; only when nobody is listening does it remove a leftover socket and listen itself. On
 * the listening side, each pending connection goes to Serve. Serve checks the peer's user, arms an
 * abort timer, and on each readyRead waits until the whole message is in before it answers
 * Accepted and emits FilesRequested.
 */
#include "app/SingleInstance.h"

#include "AppInfo.h"
#include "app/OpenRequest.h"

#include <sys/socket.h>
#include <unistd.h>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

namespace {

// A running program answers at once; these only bound the wait for one
// that hangs.
constexpr int kConnectMilliseconds = 2000;
constexpr int kAnswerMilliseconds = 10000;
// How long a connection may take to deliver its request.
constexpr int kRequestMilliseconds = 5000;
// Two programs starting together take turns; a lock left by a crashed one is
// taken over.
constexpr int kLockMilliseconds = 5000;

// The display the program shows on, as a file name: the platform named in
// QT_QPA_PLATFORM and the Wayland and X displays, where set.
QString DisplayName() {
    QStringList parts;
    for (const char* variable : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty()) parts.append(value);
    }
    if (parts.isEmpty()) return QStringLiteral("none");
    // Each character outside letters, digits, dot, underscore and hyphen becomes "_". For example,
    // "xcb" and ":0" give "xcb-_0".
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    return parts.join(u'-').replace(unsafe, QStringLiteral("_"));
}

bool PeerIsThisUser(const QLocalSocket& connection) {
    ucred peer{};
    socklen_t size = sizeof peer;
    // SO_PEERCRED gives the connecting process's user id. A failed call or a short answer counts
    // as another user.
    return getsockopt(int(connection.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           size == sizeof peer && peer.uid == geteuid();
}

}  // namespace

QString SingleInstance::ServerPath() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // With an empty path, HandOverOrListen returns false at once and never listens.
    if (runtime.isEmpty()) return {};
    return QStringLiteral("%1/%2.%3")
        .arg(runtime, QString::fromUtf8(AppInfo::DesktopFileName), DisplayName());
}

SingleInstance::SingleInstance(const QString& serverPath, QObject* parent)
    : QObject(parent), serverPath_(serverPath), server_(new QLocalServer(this)) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        // One signal can stand for several queued connections, so the loop drains them all.
        while (QLocalSocket* connection = server_->nextPendingConnection())
            Serve(connection);
    });
}

bool SingleInstance::HandOverOrListen(const QStringList& paths) {
    if (serverPath_.isEmpty()) return false;
    QLockFile lock(serverPath_ + QStringLiteral(".lock"));
    // The hand-over goes on whether or not the lock was had in time. While held, it lasts until
    // HandOverOrListen returns, after listen, so a second start waits until this one is listening.
    lock.tryLock(kLockMilliseconds);
    switch (HandOverTo(paths)) {
        case HandOver::Taken: return true;
        case HandOver::NotTaken: return false;
        case HandOver::NobodyListens: break;
    }
    // This is reached only when connecting found no socket or was refused, so the file it removes
    // has no live server behind it.
    QLocalServer::removeServer(serverPath_);
    server_->listen(serverPath_);
    return false;
}

bool SingleInstance::IsListening() const { return server_->isListening(); }

SingleInstance::HandOver SingleInstance::HandOverTo(const QStringList& paths) {
    QLocalSocket socket;
    socket.connectToServer(serverPath_);
    // A timeout or any other error gives NotTaken. HandOverOrListen then returns false without
    // listening.
    if (!socket.waitForConnected(kConnectMilliseconds)) {
        const bool nobody = socket.error() == QLocalSocket::ServerNotFoundError ||
                            socket.error() == QLocalSocket::ConnectionRefusedError;
        return nobody ? HandOver::NobodyListens : HandOver::NotTaken;
    }
    socket.write(OpenRequest::Encode(paths));
    QByteArray answer;
    // The loop reads until the answer is at least as long as Accepted or a wait times out.
    // Anything but exactly Accepted, including an empty answer, is NotTaken.
    while (answer.size() < OpenRequest::Accepted.size() && socket.waitForReadyRead(kAnswerMilliseconds))
        answer += socket.readAll();
    answer += socket.readAll();
    return answer == OpenRequest::Accepted ? HandOver::Taken : HandOver::NotTaken;
}

void SingleInstance::Serve(QLocalSocket* connection) {
    // This is connected before the user check, so every closed connection is deleted. The timer
    // and the readyRead handler use the connection as context and go with it.
    connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
    if (!PeerIsThisUser(*connection)) {
        connection->abort();
        connection->deleteLater();
        return;
    }
    QTimer::singleShot(kRequestMilliseconds, connection, &QLocalSocket::abort);
    connect(connection, &QLocalSocket::readyRead, connection, [this, connection] {
        // peek leaves the bytes buffered, so each readyRead sees the whole message so far, not
        // just the new part.
        const QByteArray received = connection->peek(connection->bytesAvailable());
        const std::optional<qsizetype> bodySize = OpenRequest::BodySize(received);
        // A complete header announcing more than kMaxBodySize aborts the connection before any
        // body is read.
        if (received.size() >= OpenRequest::kHeaderSize && !bodySize) {
            connection->abort();
            return;
        }
        // With fewer than 4 bytes, or fewer than 4 plus the body size, the handler waits for more.
        // Bytes beyond the body are not looked at.
        if (!bodySize || received.size() < OpenRequest::kHeaderSize + *bodySize) return;
        const std::optional<QStringList> paths =
            OpenRequest::Decode(QByteArrayView(received).sliced(OpenRequest::kHeaderSize, *bodySize));
        if (!paths) {
            connection->abort();
            return;
        }
        // The answer is queued and the connection closed before the signal, so the receivers'
        // handling of the files comes after the sender has been answered.
        connection->write(OpenRequest::Accepted);
        connection->disconnectFromServer();
        emit FilesRequested(*paths);
    });
}
