#pragma once

#include "platform/WorkQueue.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <memory>

class QLockFile;
class RecoveryCopy;
class frmDocument;

// This program's recovery copies: for each document with unsaved changes, its
// RTF and its caption, in a folder of the program's own under the user's
// state folder ($XDG_STATE_HOME, by default ~/.local/state, then
// Trawlex/recovery). A lock file beside the folder says that the program is
// alive; a folder whose lock is free belongs to a program that ended without
// removing its copies. Files are written whole or not at all, in order, by a
// thread of their own.
class RecoverySession : public QObject {
    Q_OBJECT
public:
    // The folder under which every program keeps its session folder.
    static QString DefaultRoot();

    explicit RecoverySession(const QString& root = DefaultRoot(), QObject* parent = nullptr);
    // Waits for the writes, removes the folder when no copy is left in it,
    // and frees the lock. Copies of documents that still have changes stay.
    ~RecoverySession() override;

    // Keeps a copy of the document while it has unsaved changes. Without the
    // lock (a state folder that cannot be written) no copy is kept.
    void Keep(frmDocument& document);
    // Writes the copy of every document with changes now and waits until
    // every copy is on disk.
    void WriteAllNow();
    // Waits until every write and removal asked for so far is done.
    void WaitForWrites();

    // How long after the last change a copy is written.
    std::chrono::milliseconds Delay() const;
    void SetDelay(std::chrono::milliseconds delay);

    QString Root() const;
    // This program's folder: its copies are NUMBER.rtf beside NUMBER.caption.
    QString Folder() const;

    // Writes, after everything asked for before, the copy with this number.
    void Write(int number, const QByteArray& rtf, const QString& caption);
    // Removes, after everything asked for before, the copy with this number.
    void Remove(int number);

private:
    QString root_;
    QString name_;
    std::unique_ptr<QLockFile> lock_;
    WorkQueue writer_;
    std::chrono::milliseconds delay_{3000};
    int copiesMade_ = 0;
    QList<QPointer<RecoveryCopy>> copies_;
};
