// The work queue runs its work in order on one thread of its own, waits for
// it when asked and when destroyed, and goes on past work that throws.
#include "platform/WorkQueue.h"

#include <QTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

class WorkQueueTest : public QObject {
    Q_OBJECT

private slots:
    void runsWorkInOrderOnOneOtherThread() {
        WorkQueue queue;
        std::vector<int> done;  // only the queue's thread touches it until WaitForDone
        std::vector<std::thread::id> threads;
        for (int i = 0; i < 100; ++i) {
            queue.Post([&done, &threads, i] {
                // The first piece takes a while, so later ones queue up behind it.
                if (i == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
                done.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
        }
        queue.WaitForDone();
        QCOMPARE(done.size(), size_t(100));
        for (int i = 0; i < 100; ++i)
            QCOMPARE(done[size_t(i)], i);
        for (const std::thread::id thread : threads) {
            QCOMPARE(thread, threads.front());
            QVERIFY(thread != std::this_thread::get_id());
        }
    }

    void waitsForWorkPostedAfterAnEarlierWait() {
        WorkQueue queue;
        int count = 0;
        queue.Post([&count] { ++count; });
        queue.WaitForDone();
        QCOMPARE(count, 1);
        queue.Post([&count] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ++count;
        });
        queue.WaitForDone();
        QCOMPARE(count, 2);
        // Nothing given: returns at once.
        queue.WaitForDone();
    }

    void workThatThrowsDoesNotStopTheRest() {
        WorkQueue queue;
        bool after = false;
        queue.Post([] { throw std::runtime_error("disk full"); });
        queue.Post([&after] { after = true; });
        queue.WaitForDone();
        QVERIFY(after);
    }

    void destroyingTheQueueWaitsForItsWork() {
        auto finished = std::make_shared<std::atomic<int>>(0);
        {
            WorkQueue queue;
            for (int i = 0; i < 3; ++i) {
                queue.Post([finished] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    ++*finished;
                });
            }
        }
        QCOMPARE(finished->load(), 3);
    }
};

QTEST_GUILESS_MAIN(WorkQueueTest)
#include "tst_workqueue.moc"
