#pragma once

#include <QObject>

#include <atomic>
#include <exception>
#include <functional>
#include <thread>

// A piece of work done on a thread of its own while the program goes on.
// The work tells how far it has come and looks now and then whether it is
// asked to stop; the task signals when the work has ended (on the thread that
// made the task) and hands on what the work threw. Destroying the task asks
// the work to stop and waits for it: no thread outlives its task.
class BackgroundTask : public QObject {
    Q_OBJECT
public:
    // What the work sees of its task.
    class Control {
    public:
        // Records how far the work has come, in percent; false once the work
        // is asked to stop.
        bool Report(int percent);
        bool StopRequested() const;

    private:
        friend class BackgroundTask;
        explicit Control(BackgroundTask& task) : task_(task) {}
        BackgroundTask& task_;
    };

    using Work = std::function<void(Control&)>;

    // Starts the work at once.
    explicit BackgroundTask(Work work, QObject* parent = nullptr);
    ~BackgroundTask() override;
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    void RequestStop();
    // How far the work has come, in percent; -1 until it reports.
    int Percent() const;
    bool IsFinished() const;
    // Blocks until the work has ended.
    void Wait();
    // Once the work has ended: throws what it threw, if anything.
    void RethrowFailure() const;

signals:
    void Finished();

private:
    std::atomic<int> percent_{-1};
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> finished_{false};
    std::exception_ptr failure_;  // written by the work's thread before finished_
    std::thread thread_;
};
