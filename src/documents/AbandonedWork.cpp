#include "documents/AbandonedWork.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>

namespace {

const QString kLockSuffix = QStringLiteral(".lock");

// A copy's caption is kept beside its RTF: NUMBER.caption beside NUMBER.rtf.
QString captionPathOf(const QString& rtfPath) {
    const QFileInfo rtf(rtfPath);
    return rtf.path() + QLatin1Char('/') + rtf.completeBaseName() + QStringLiteral(".caption");
}

QString captionOf(const QString& rtfPath) {
    QFile file(captionPathOf(rtfPath));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The copies of one session folder, in the order their documents began.
QList<AbandonedWork::Copy> copiesIn(const QString& folder) {
    QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.rtf")}, QDir::Files);
    std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.completeBaseName().toInt() < b.completeBaseName().toInt();
    });
    QList<AbandonedWork::Copy> copies;
    for (const QFileInfo& file : files)
        copies.append({file.filePath(), captionOf(file.filePath())});
    return copies;
}

}  // namespace

AbandonedWork::AbandonedWork(const QString& root) {
    const QDir rootDir(root);
    QStringList sessions = rootDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Time | QDir::Reversed);
    // A lock without its folder is left over from a program that ended
    // before it wrote a copy.
    for (const QString& lock : rootDir.entryList({QStringLiteral("*") + kLockSuffix}, QDir::Files)) {
        const QString session = lock.chopped(kLockSuffix.size());
        if (!sessions.contains(session)) sessions.append(session);
    }
    for (const QString& session : sessions) {
        auto lock = std::make_unique<QLockFile>(rootDir.filePath(session + kLockSuffix));
        // A lock is free only when the program that held it is gone.
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0)) continue;
        const QString folder = rootDir.filePath(session);
        const QList<Copy> copies = copiesIn(folder);
        if (copies.isEmpty()) {
            QDir(folder).removeRecursively();
            continue;
        }
        copies_.append(copies);
        claims_.push_back({folder, std::move(lock)});
    }
}

AbandonedWork::~AbandonedWork() {
    for (const Claim& claim : claims_) {
        if (copiesIn(claim.folder).isEmpty()) QDir(claim.folder).removeRecursively();
    }
}

const QList<AbandonedWork::Copy>& AbandonedWork::Copies() const { return copies_; }

void AbandonedWork::Remove(const Copy& copy) {
    QFile::remove(copy.rtfPath);
    QFile::remove(captionPathOf(copy.rtfPath));
}
