#include "platform/rtf/AtomicFile.h"

#include "platform/FileError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace {

constexpr char kMarker[] = ".trawlex-save-";
constexpr int kNameAttempts = 16;

QRegularExpression TemporaryNamePattern(const QString& targetName) {
    return QRegularExpression(
        QStringLiteral("^\\.%1%2(\\d+)-[A-Za-z0-9]{6}$")
            .arg(QRegularExpression::escape(targetName), QRegularExpression::escape(QLatin1String(kMarker))));
}

QString RandomSuffix() {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(kAlphabet[QRandomGenerator::global()->bounded(int(sizeof kAlphabet) - 1)]);
    return suffix;
}

qint64 OwnProcessId() { return QCoreApplication::applicationPid(); }

// A temporary file belongs to a write still going on while the process that
// named it runs; elsewhere than on Unix that cannot be told, and the file is
// left alone.
bool ProcessIsRunning(qint64 pid) {
#ifdef Q_OS_UNIX
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#else
    Q_UNUSED(pid);
    return true;
#endif
}

bool IsOurs(const QFileInfo& file) {
#ifdef Q_OS_UNIX
    return file.ownerId() == getuid();
#else
    Q_UNUSED(file);
    return true;
#endif
}

// Temporary files of earlier writes of the target whose process has ended:
// a write that was killed before it could replace the target.
void RemoveStaleTemporaries(const QDir& dir, const QString& targetName) {
    const QRegularExpression pattern = TemporaryNamePattern(targetName);
    const QStringList candidates =
        dir.entryList({QLatin1Char('.') + QLatin1String("*") + QLatin1String(kMarker) + QLatin1Char('*')},
                      QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : candidates) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (!match.hasMatch()) continue;
        const qint64 pid = match.captured(1).toLongLong();
        if (pid == OwnProcessId() || ProcessIsRunning(pid)) continue;
        if (IsOurs(QFileInfo(dir.filePath(name)))) QFile::remove(dir.filePath(name));
    }
}

// Where the bytes finally go: through a symbolic link to the file it names.
QString FinalPath(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink()) return path;
    return info.exists() ? info.canonicalFilePath() : info.symLinkTarget();
}

// The temporary file of one write, removed again unless it took the
// target's place.
class TemporaryFile {
public:
    TemporaryFile(const QDir& dir, const QString& targetName, const QString& reportedPath) {
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            file_.setFileName(dir.filePath(QStringLiteral(".%1%2%3-%4")
                                               .arg(targetName, QLatin1String(kMarker),
                                                    QString::number(OwnProcessId()), RandomSuffix())));
            // A new file only: never one another write has just made.
            if (file_.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return;
            if (!file_.exists()) break;
        }
        throw FileError(reportedPath, file_.errorString());
    }
    ~TemporaryFile() {
        if (!committed_) file_.remove();
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    QFile& file() { return file_; }
    void Committed() { committed_ = true; }

private:
    QFile file_;
    bool committed_ = false;
};

// Written data must be on the disk before the file replaces the target, or a
// power loss could leave an empty target.
bool SyncToDisk(QFile& file) {
    if (!file.flush()) return false;
#ifdef Q_OS_UNIX
    return fsync(file.handle()) == 0;
#else
    return true;
#endif
}

}  // namespace

void AtomicFile::Write(const QString& path, QByteArrayView bytes) {
    if (path.isEmpty()) throw FileError(path, AtomicFile::tr("No file name was given."));
    const QFileInfo target(FinalPath(path));
    if (target.isDir()) throw FileError(path, AtomicFile::tr("The path is a folder, not a file."));
    const QDir dir = target.absoluteDir();
    const QString targetName = target.fileName();
    RemoveStaleTemporaries(dir, targetName);

    TemporaryFile temporary(dir, targetName, path);
    QFile& file = temporary.file();
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !SyncToDisk(file))
        throw FileError(path, file.errorString());
    if (target.exists() && !file.setPermissions(target.permissions()))
        throw FileError(path, file.errorString());
    file.close();

    std::error_code error;
    std::filesystem::rename(QFile::encodeName(file.fileName()).toStdString(),
                            QFile::encodeName(target.absoluteFilePath()).toStdString(), error);
    if (error) throw FileError(path, QString::fromLocal8Bit(error.message()));
    temporary.Committed();
}
