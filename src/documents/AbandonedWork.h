#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class QLockFile;

// The recovery copies of programs that ended without removing them (a crash,
// a kill, a power loss), claimed by taking their session's lock: no program
// started at the same time can claim them too, and the copies of a program
// that is still running are never claimed. Claims that are not removed are
// freed again, so that a later start finds the copies once more.
class AbandonedWork {
public:
    struct Copy {
        QString rtfPath;
        QString caption;  // the document's name, empty when it was not kept
    };

    // Claims every abandoned session folder under `root`. Folders without a
    // copy in them are removed at once.
    explicit AbandonedWork(const QString& root);
    // Frees the claims; a folder whose copies were all removed goes with its
    // lock.
    ~AbandonedWork();
    AbandonedWork(const AbandonedWork&) = delete;
    AbandonedWork& operator=(const AbandonedWork&) = delete;

    // Oldest session first; in a session, in the order the documents began.
    const QList<Copy>& Copies() const;
    // Removes a copy for good.
    void Remove(const Copy& copy);

private:
    struct Claim {
        QString folder;
        std::unique_ptr<QLockFile> lock;
    };

    std::vector<Claim> claims_;
    QList<Copy> copies_;
};
