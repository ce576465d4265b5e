#include "platform/BackgroundTask.h"

bool BackgroundTask::Control::Report(int percent) {
    task_.percent_.store(percent, std::memory_order_relaxed);
    return !StopRequested();
}

bool BackgroundTask::Control::StopRequested() const {
    return task_.stopRequested_.load(std::memory_order_relaxed);
}

BackgroundTask::BackgroundTask(Work work, QObject* parent) : QObject(parent) {
    thread_ = std::thread([this, work = std::move(work)] {
        Control control(*this);
        try {
            work(control);
        } catch (...) {
            failure_ = std::current_exception();
        }
        finished_.store(true, std::memory_order_release);
        // Delivered on the task's own thread; dropped if the task is gone by
        // then. Invoked by name: the event then carries no slot object that
        // both threads would share, whose release Qt orders in code the
        // thread sanitizer cannot see.
        QMetaObject::invokeMethod(this, "Finished", Qt::QueuedConnection);
    });
}

BackgroundTask::~BackgroundTask() {
    RequestStop();
    Wait();
}

void BackgroundTask::RequestStop() { stopRequested_.store(true, std::memory_order_relaxed); }

int BackgroundTask::Percent() const { return percent_.load(std::memory_order_relaxed); }

bool BackgroundTask::IsFinished() const { return finished_.load(std::memory_order_acquire); }

void BackgroundTask::Wait() {
    if (thread_.joinable()) thread_.join();
}

void BackgroundTask::RethrowFailure() const {
    if (IsFinished() && failure_) std::rethrow_exception(failure_);
}
