#pragma once

#include <QByteArrayView>
#include <QCoreApplication>
#include <QString>

// Replaces a file's content in one step. The bytes go to a temporary file
// beside the target, which takes the target's place only once everything is
// written and on the disk: whatever happens on the way (a full disk, a
// crash, a kill), the target holds either its old content or the new.
//
// Temporary files are hidden and named after their target and the process
// that wrote them (".NAME.trawlex-save-PID-XXXXXX"), so that one left behind
// by a process that was killed is recognisable and is removed by the next
// write of the same target. Safe to call on any thread.
class AtomicFile {
    Q_DECLARE_TR_FUNCTIONS(AtomicFile)

public:
    // Writes `bytes` to `path`, keeping the permissions of an existing file
    // and writing through a symbolic link to the file it names. Throws
    // FileError; on failure an existing file is left exactly as it was and no
    // temporary file remains.
    static void Write(const QString& path, QByteArrayView bytes);
};
