// One program per user and display: a later start hands its files to the
// running one; a socket left by a crashed program does not stand in the way;
// anything but a request for absolute paths from the same user is refused.

#include "app/OpenRequest.h"
#include "app/SingleInstance.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstring>
#include <memory>
#include <optional>

namespace {

constexpr uid_t kNobody = 65534;

// Connects to the socket from a child process, as another program would,
// optionally as another user; sends the bytes and gives what came back
// before the connection closed. Plain system calls only, since the child is
// a copy of a process that runs threads.
QByteArray AnswerFromChild(const QString& socketPath, const QByteArray& request,
                           std::optional<uid_t> user = std::nullopt) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "no pipe";
    const QByteArray path = QFile::encodeName(socketPath);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        if (user && (setgid(*user) != 0 || setuid(*user) != 0)) _exit(3);
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) _exit(4);
        if (write(fd, request.constData(), size_t(request.size())) != request.size()) _exit(5);
        char answer[64];
        ssize_t got;
        while ((got = read(fd, answer, sizeof answer)) > 0)
            if (write(pipeEnds[1], answer, size_t(got)) != got) _exit(6);
        _exit(0);
    }
    close(pipeEnds[1]);
    int status = 0;
    // The server answers from the event loop of this process.
    if (!QTest::qWaitFor([&] { return waitpid(child, &status, WNOHANG) == child; }, 10000)) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    QByteArray answer;
    char buffer[64];
    ssize_t got;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        answer.append(buffer, got);
    close(pipeEnds[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed";
    return answer;
}

// A later start of the program in a thread of its own, so that this thread
// can serve it. Gives whether its files were taken.
bool HandOverFromThread(const QString& serverPath, const QStringList& paths) {
    bool taken = false;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        SingleInstance later(serverPath);
        taken = later.HandOverOrListen(paths);
    }));
    thread->start();
    if (!QTest::qWaitFor([&] { return thread->isFinished(); }, 20000)) qFatal("the hand-over hangs");
    return taken;
}

// A socket file that nobody listens on, as a crashed program leaves it.
void LeaveStaleSocket(const QString& socketPath) {
    const QByteArray path = QFile::encodeName(socketPath);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) qFatal("cannot bind");
    close(fd);
}

}  // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString socket_;

private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        socket_ = dir_->filePath(QStringLiteral("trawlex"));
    }

    void serverPathIsPerUserAndDisplay() {
        const QByteArray runtime = QFile::encodeName(dir_->path());
        qputenv("XDG_RUNTIME_DIR", runtime);
        qputenv("DISPLAY", ":1");
        qunsetenv("WAYLAND_DISPLAY");
        qunsetenv("QT_QPA_PLATFORM");
        const QString first = SingleInstance::ServerPath();
        QCOMPARE(first, dir_->path() + QStringLiteral("/io.github.trawlex.Trawlex._1"));
        qputenv("DISPLAY", ":2");
        QCOMPARE(SingleInstance::ServerPath(),
                 dir_->path() + QStringLiteral("/io.github.trawlex.Trawlex._2"));
        qputenv("WAYLAND_DISPLAY", "/run/a b/wayland-0");
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QCOMPARE(SingleInstance::ServerPath(),
                 dir_->path() + QStringLiteral("/io.github.trawlex.Trawlex.offscreen-_run_a_b_wayland-0-_2"));
    }

    void laterStartHandsOverItsFiles() {
        SingleInstance first(socket_);
        QSignalSpy requested(&first, &SingleInstance::FilesRequested);
        QVERIFY(!first.HandOverOrListen({QStringLiteral("/tmp/first.rtf")}));
        QVERIFY(first.IsListening());
        QVERIFY(requested.isEmpty());

        const QStringList files{QStringLiteral("/home/ann/a.rtf"), QString::fromUtf8("/tmp/caf\u00e9 b.txt")};
        QVERIFY(HandOverFromThread(socket_, files));
        QCOMPARE(requested.size(), 1);
        QCOMPARE(requested.takeFirst().first().toStringList(), files);

        // None: the running program only comes to the front.
        QVERIFY(HandOverFromThread(socket_, {}));
        QCOMPARE(requested.size(), 1);
        QCOMPARE(requested.takeFirst().first().toStringList(), QStringList());
    }

    void staleSocketDoesNotBlockStartUp() {
        LeaveStaleSocket(socket_);
        QVERIFY(QFile::exists(socket_));
        SingleInstance restarted(socket_);
        QSignalSpy requested(&restarted, &SingleInstance::FilesRequested);
        QVERIFY(!restarted.HandOverOrListen({}));
        QVERIFY(restarted.IsListening());
        QVERIFY(HandOverFromThread(socket_, {QStringLiteral("/tmp/c.rtf")}));
        QCOMPARE(requested.size(), 1);
    }

    // A program that listens but does not take the files keeps its socket:
    // the later start runs on its own without taking the name.
    void unansweredHandOverLeavesTheRunningProgramAlone() {
        QLocalServer other;
        QVERIFY(other.listen(socket_));
        connect(&other, &QLocalServer::newConnection, &other, [&] {
            while (QLocalSocket* connection = other.nextPendingConnection())
                connection->abort();
        });
        QVERIFY(!HandOverFromThread(socket_, {QStringLiteral("/tmp/d.rtf")}));
        QVERIFY(QFile::exists(socket_));
        QVERIFY(other.isListening());
    }

    void noPathMeansOnItsOwn() {
        SingleInstance alone{QString()};
        QVERIFY(!alone.HandOverOrListen({QStringLiteral("/tmp/e.rtf")}));
        QVERIFY(!alone.IsListening());
    }

    // Whatever is not a request for absolute paths is dropped unanswered.
    void refusesAnythingElse_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("answer");
        const QByteArray valid = OpenRequest::Encode({QStringLiteral("/tmp/f.rtf")});
        QTest::newRow("a request for absolute paths") << valid << OpenRequest::Accepted;
        QTest::newRow("a relative path") << OpenRequest::Encode({QStringLiteral("f.rtf")}) << QByteArray();
        QTest::newRow("an empty path") << OpenRequest::Encode({QString()}) << QByteArray();
        QByteArray otherMark = valid;
        otherMark[OpenRequest::kHeaderSize] = 'X';
        QTest::newRow("another program's message") << otherMark << QByteArray();
        QByteArray invalidUtf8 = valid;
        invalidUtf8[invalidUtf8.size() - 3] = char(0xFF);
        QTest::newRow("invalid UTF-8") << invalidUtf8 << QByteArray();
        QByteArray unterminated = valid;
        unterminated.chop(1);
        unterminated[3] = char(unterminated[3] - 1);
        QTest::newRow("a path without its end") << unterminated << QByteArray();
        QTest::newRow("a length beyond the limit")
            << QByteArray("\x00\x10\x00\x01trawlex", 11) << QByteArray();
    }
    void refusesAnythingElse() {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, answer);
        SingleInstance running(socket_);
        QSignalSpy requested(&running, &SingleInstance::FilesRequested);
        QVERIFY(!running.HandOverOrListen({}));
        QCOMPARE(AnswerFromChild(socket_, request), answer);
        QCOMPARE(requested.size(), answer.isEmpty() ? 0 : 1);
    }

    // Another user who reaches the socket (here through a folder and a
    // socket opened to everyone) is not heard, with a request that the same
    // user's program gets answered.
    void refusesAnotherUser() {
        if (geteuid() != 0) QSKIP("acting as another user needs root");
        SingleInstance running(socket_);
        QSignalSpy requested(&running, &SingleInstance::FilesRequested);
        QVERIFY(!running.HandOverOrListen({}));
        QVERIFY(QFile::setPermissions(dir_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                        QFile::ExeGroup | QFile::ExeOther));
        QVERIFY(QFile::setPermissions(socket_, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                                                   QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup));
        const QByteArray request = OpenRequest::Encode({QStringLiteral("/tmp/g.rtf")});

        QCOMPARE(AnswerFromChild(socket_, request, kNobody), QByteArray());
        QCOMPARE(requested.size(), 0);
        QCOMPARE(AnswerFromChild(socket_, request), OpenRequest::Accepted);
        QCOMPARE(requested.size(), 1);
    }

    void requestsRoundTrip() {
        const QStringList paths{QStringLiteral("/a"), QString::fromUtf8("/\u00fc/\u65e5 \u672c\n.txt")};
        const QByteArray message = OpenRequest::Encode(paths);
        const std::optional<qsizetype> size = OpenRequest::BodySize(message);
        QVERIFY(size);
        QCOMPARE(*size, message.size() - OpenRequest::kHeaderSize);
        QCOMPARE(OpenRequest::Decode(QByteArrayView(message).sliced(OpenRequest::kHeaderSize)), paths);
        QVERIFY(!OpenRequest::BodySize(QByteArray("\0\0\0", 3)));
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"
