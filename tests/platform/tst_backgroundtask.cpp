// Work on a thread of its own: its end signalled on the task's thread, its
// progress, its failure handed on, and a stop when the task goes.

#include "platform/BackgroundTask.h"
#include "platform/FileError.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

using namespace std::chrono_literals;

class BackgroundTaskTest : public QObject {
    Q_OBJECT

private slots:
    void workRunsOnItsOwnThreadAndItsEndIsSignalledOnTheTasksThread() {
        std::thread::id workThread;
        int result = 0;
        BackgroundTask task([&](BackgroundTask::Control& control) {
            workThread = std::this_thread::get_id();
            QVERIFY(control.Report(40));
            result = 42;
        });
        QSignalSpy finished(&task, &BackgroundTask::Finished);
        QVERIFY(finished.wait(10000));
        QVERIFY(task.IsFinished());
        QCOMPARE(result, 42);
        QCOMPARE(task.Percent(), 40);
        QVERIFY(workThread != std::this_thread::get_id());
        task.RethrowFailure();
    }

    void failureIsHandedOnAsThrown() {
        BackgroundTask task([](BackgroundTask::Control&) {
            throw FileError(QStringLiteral("gone.txt"), QStringLiteral("No such file"));
        });
        task.Wait();
        try {
            task.RethrowFailure();
            QFAIL("no failure handed on");
        } catch (const FileError& error) {
            QCOMPARE(error.path(), QStringLiteral("gone.txt"));
        }
    }

    // The work sees a stop; a task destroyed while its work runs stops it
    // and waits for it to end.
    void destroyingTheTaskStopsTheWorkAndWaitsForIt() {
        std::atomic<bool> started{false};
        bool ended = false;
        {
            BackgroundTask task([&](BackgroundTask::Control& control) {
                started = true;
                while (control.Report(1))
                    std::this_thread::sleep_for(1ms);
                ended = control.StopRequested();
            });
            while (!started)
                std::this_thread::sleep_for(1ms);
        }
        QVERIFY(ended);
    }

    // A task gone before its end was delivered takes the delivery with it.
    void endOfAGoneTaskIsNotDelivered() {
        bool delivered = false;
        auto* task = new BackgroundTask([](BackgroundTask::Control&) {});
        connect(task, &BackgroundTask::Finished, this, [&delivered] { delivered = true; });
        task->Wait();
        delete task;
        QCoreApplication::processEvents();
        QVERIFY(!delivered);
    }
};

QTEST_GUILESS_MAIN(BackgroundTaskTest)
#include "tst_backgroundtask.moc"
