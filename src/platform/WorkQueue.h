#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// Pieces of work done one after another, in the order they were given, on a
// thread of the queue's own, while the program goes on: writes that must
// reach the disk in order without anyone waiting for them. The thread starts
// with the first piece of work. Destroying the queue waits for all the work
// given to it.
class WorkQueue {
public:
    WorkQueue() = default;
    ~WorkQueue();
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    void Post(std::function<void()> work);
    // Blocks until every piece of work given so far is done.
    void WaitForDone();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> waiting_;  // guarded by mutex_
    bool working_ = false;                       // guarded by mutex_
    bool ending_ = false;                        // guarded by mutex_
    std::thread thread_;
};
