#include "app/FileOpenQueue.h"

#include "platform/RichTextBox.h"

#include <QApplication>
#include <QTimer>

namespace {

// How often the queue looks again while a modal dialog is open or a file
// loads.
constexpr int kRetryMilliseconds = 100;

}  // namespace

FileOpenQueue::FileOpenQueue(std::function<void(const QString&)> open, QObject* parent)
    : QObject(parent), open_(std::move(open)), retry_(new QTimer(this)) {
    retry_->setSingleShot(true);
    retry_->setInterval(kRetryMilliseconds);
    connect(retry_, &QTimer::timeout, this, &FileOpenQueue::OpenWaiting);
}

void FileOpenQueue::Add(const QStringList& paths) {
    waiting_.append(paths);
    QTimer::singleShot(0, this, &FileOpenQueue::OpenWaiting);
}

void FileOpenQueue::OpenWaiting() {
    // A message shown while a file opens runs the event loop again; the
    // files that wait behind it go on once it is closed.
    if (opening_) return;
    opening_ = true;
    // Files load one at a time: one that File > Open is loading goes first.
    while (!waiting_.isEmpty() && !QApplication::activeModalWidget() && !RichTextBox::IsAnyLoading())
        open_(waiting_.takeFirst());
    opening_ = false;
    if (!waiting_.isEmpty()) retry_->start();
}
