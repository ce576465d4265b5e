/*
 * Runs posted functions in order on one worker thread started by the first Post; waiting_,
 * working_ and ending_, guarded by mutex_ and signalled through changed_, tell the worker,
 * WaitForDone and the destructor where the queue stands.
 */
#include "platform/WorkQueue.h"

WorkQueue::~WorkQueue() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void WorkQueue::Post(std::function<void()> work) {
    {
        const std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(work));
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    changed_.notify_all();
}

void WorkQueue::WaitForDone() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.empty() && !working_; });
}

// Work that throws is given up; the pieces after it still run.
void WorkQueue::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return !waiting_.empty() || ending_; });
        // Empty here only once ending_ is set, so work still queued at destruction runs before the
        // thread exits.
        if (waiting_.empty()) return;
        std::function<void()> work = std::move(waiting_.front());
        waiting_.pop_front();
        working_ = true;
        lock.unlock();
        try {
            work();
        } catch (...) {}
        lock.lock();
        working_ = false;
        changed_.notify_all();
    }
}
