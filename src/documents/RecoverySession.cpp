#include "documents/RecoverySession.h"

#include "AppInfo.h"
#include "documents/RecoveryCopy.h"
#include "platform/rtf/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QUuid>

namespace {

constexpr QFileDevice::Permissions kOwnerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// A folder only the user can enter: the copies hold the user's text.
bool makePrivateFolder(const QString& path) {
    return QDir().mkpath(path) && QFile::setPermissions(path, kOwnerOnly);
}

// A copy that cannot be written is left as it was; the next change tries again.
void writeWhole(const QString& path, const QByteArray& bytes) {
    try {
        AtomicFile::Write(path, bytes);
    } catch (const std::exception&) {}
}

QString copyPath(const QString& folder, int number, const char* suffix) {
    return QStringLiteral("%1/%2.%3").arg(folder).arg(number).arg(QLatin1String(suffix));
}

}  // namespace

QString RecoverySession::DefaultRoot() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative path is not a state folder the user meant.
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QLatin1Char('/') + QLatin1String(AppInfo::Title) + QStringLiteral("/recovery");
}

RecoverySession::RecoverySession(const QString& root, QObject* parent)
    : QObject(parent), root_(root), name_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    if (!makePrivateFolder(root_)) return;
    // The lock comes first: a folder is never seen without its live lock.
    auto lock = std::make_unique<QLockFile>(root_ + QLatin1Char('/') + name_ + QStringLiteral(".lock"));
    // Held for the program's whole life, however long: only a program that
    // is gone frees it.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) lock_ = std::move(lock);
}

RecoverySession::~RecoverySession() {
    writer_.WaitForDone();
    if (lock_) QDir(root_).rmdir(name_);
}

void RecoverySession::Keep(frmDocument& document) {
    if (!lock_) return;
    copies_.removeIf([](const QPointer<RecoveryCopy>& copy) { return copy.isNull(); });
    copies_.append(new RecoveryCopy(document, *this, ++copiesMade_));
}

void RecoverySession::WriteAllNow() {
    for (const QPointer<RecoveryCopy>& copy : copies_) {
        if (copy) copy->WriteNow();
    }
    WaitForWrites();
}

void RecoverySession::WaitForWrites() { writer_.WaitForDone(); }

std::chrono::milliseconds RecoverySession::Delay() const { return delay_; }

void RecoverySession::SetDelay(std::chrono::milliseconds delay) { delay_ = delay; }

QString RecoverySession::Root() const { return root_; }

QString RecoverySession::Folder() const { return root_ + QLatin1Char('/') + name_; }

void RecoverySession::Write(int number, const QByteArray& rtf, const QString& caption) {
    writer_.Post([folder = Folder(), number, rtf, caption] {
        if (!makePrivateFolder(folder)) return;
        // The caption first: a copy is whole once its RTF is there.
        writeWhole(copyPath(folder, number, "caption"), caption.toUtf8());
        writeWhole(copyPath(folder, number, "rtf"), rtf);
    });
}

void RecoverySession::Remove(int number) {
    writer_.Post([folder = Folder(), number] {
        QFile::remove(copyPath(folder, number, "rtf"));
        QFile::remove(copyPath(folder, number, "caption"));
    });
}
