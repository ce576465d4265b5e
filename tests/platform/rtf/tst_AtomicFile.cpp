#include "platform/FileError.h"
#include "platform/rtf/AtomicFile.h"
#include "support/TestFiles.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

// Files replaced in one step, and the temporary files of writes that never
// finished.
class tst_AtomicFile : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

    QString Path(const QString& name) const { return dir_.filePath(name); }

    QStringList Entries() const {
        return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    // The number of a process that has ended.
    static qint64 EndedProcess() {
        QProcess process;
        process.start(QStringLiteral("true"), {});
        process.waitForFinished();
        return process.processId() ? process.processId() : 999999;
    }

    static QString TemporaryName(const QString& target, qint64 pid, const QString& suffix = "abc123") {
        return QStringLiteral(".%1.trawlex-save-%2-%3").arg(target).arg(pid).arg(suffix);
    }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }
    void init() {
        for (const QString& name : Entries())
            QFile::remove(Path(name));
    }

    // A new file is made as any new file of the user's would be; a link is
    // written through to the file it names.
    void newFilesFollowTheUsersDefaultsAndLinksStay() {
        QVERIFY(WriteBytes(Path("made by the user"), "x"));
        AtomicFile::Write(Path("new.rtf"), "new content");
        QCOMPARE(ReadBytes(Path("new.rtf")), QByteArray("new content"));
        QCOMPARE(QFile::permissions(Path("new.rtf")), QFile::permissions(Path("made by the user")));

        QVERIFY(WriteBytes(Path("real.txt"), "old"));
        QVERIFY(QFile::link(Path("real.txt"), Path("link.txt")));
        AtomicFile::Write(Path("link.txt"), "through the link");
        QVERIFY(QFileInfo(Path("link.txt")).isSymLink());
        QCOMPARE(ReadBytes(Path("real.txt")), QByteArray("through the link"));
        QCOMPARE(Entries(), (QStringList{"link.txt", "made by the user", "new.rtf", "real.txt"}));
    }

    // A temporary file of an earlier write of the same target whose process
    // has ended is removed; those of running processes, of other targets or
    // not named by us stay.
    void staleTemporariesOfTheTargetAreRemoved() {
        QProcess running;
        running.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(running.waitForStarted());
        const qint64 ended = EndedProcess();
        const QStringList kept{
            TemporaryName("doc.rtf", running.processId()),
            TemporaryName("doc.rtf", QCoreApplication::applicationPid()),
            TemporaryName("other.rtf", ended),
            QStringLiteral("doc.rtf.trawlex-save-%1-abc123").arg(ended),
            QStringLiteral(".doc.rtf.trawlex-save-%1-abc123.bak").arg(ended),
        };
        for (const QString& name : kept)
            QVERIFY(WriteBytes(Path(name), "somebody's"));
        QVERIFY(WriteBytes(Path(TemporaryName("doc.rtf", ended)), "half a save"));
        QVERIFY(WriteBytes(Path(TemporaryName("doc.rtf", ended, "xyz789")), "another half"));

        AtomicFile::Write(Path("doc.rtf"), "saved");
        running.kill();
        running.waitForFinished();

        QStringList expected = kept;
        expected << QStringLiteral("doc.rtf");
        expected.sort();
        QCOMPARE(Entries(), expected);
    }

    // A write killed half-way leaves the target as it was and its temporary
    // file beside it, which the next write of the target removes.
    void killedWriteLeavesTheTargetAndItsTemporaryGoesNext() {
        const QString target = Path("big.rtf");
        QVERIFY(WriteBytes(target, "the old version"));
        QProcess writer;
        writer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--write"), target});
        QVERIFY(writer.waitForStarted());
        const qint64 writerId = writer.processId();
        QStringList temporaries;
        QDeadlineTimer deadline(20000);
        while (temporaries.isEmpty() && !deadline.hasExpired()) {
            temporaries =
                QDir(dir_.path()).entryList({".big.rtf.trawlex-save-*"}, QDir::Files | QDir::Hidden);
            QThread::msleep(1);
        }
        writer.kill();
        writer.waitForFinished();
        QCOMPARE(temporaries.size(), 1);
        QCOMPARE(ReadBytes(target), QByteArray("the old version"));
        QCOMPARE(temporaries.constFirst(),
                 TemporaryName("big.rtf", writerId, temporaries.constFirst().right(6)));

        AtomicFile::Write(target, "the new version");
        QCOMPARE(ReadBytes(target), QByteArray("the new version"));
        QCOMPARE(Entries(), QStringList{"big.rtf"});
    }
};

// With "--write PATH" the program only writes a large file there, slowly
// enough to be killed half-way.
int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--write") == 0) {
        AtomicFile::Write(QString::fromLocal8Bit(argv[2]), QByteArray(qsizetype{128} * 1024 * 1024, 'x'));
        return 0;
    }
    tst_AtomicFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_AtomicFile.moc"
