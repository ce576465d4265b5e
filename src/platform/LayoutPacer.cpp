#include "platform/LayoutPacer.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <limits>

namespace {

// Work in one slice, and characters laid out at a time within it.
constexpr int kSliceMs = 15;
constexpr int kCharactersPerStep = 2000;

}  // namespace

LayoutPacer::LayoutPacer(QTextEdit& edit) : QObject(&edit), edit_(edit) {
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &LayoutPacer::Step);
}

void LayoutPacer::Start() {
    Stop();
    layout_ = edit_.document()->documentLayout();
    position_ = 0;
    // Qt's own steps come through timer events of its layout.
    layout_->installEventFilter(this);
    // A change that lays the whole document out again starts Qt's steps from
    // the top: so do ours.
    connect(layout_, &QAbstractTextDocumentLayout::update, this, [this](const QRectF& rect) {
        if (rect.height() >= std::numeric_limits<int>::max() / 2.0) position_ = 0;
    });
    timer_.start();
}

bool LayoutPacer::IsRunning() const { return timer_.isActive(); }

bool LayoutPacer::eventFilter(QObject* watched, QEvent* event) {
    return watched == layout_ && event->type() == QEvent::Timer;
}

void LayoutPacer::Step() {
    QTextDocument* document = edit_.document();
    if (!layout_ || layout_ != document->documentLayout()) {
        Stop();
        return;
    }
    const int last = document->characterCount() - 1;
    QElapsedTimer slice;
    slice.start();
    QRectF laidOut;
    do {
        position_ = std::min(position_ + kCharactersPerStep, last);
        laidOut = layout_->blockBoundingRect(document->findBlock(position_));
    } while (position_ < last && slice.elapsed() < kSliceMs);
    // The control sizes its scroll bars by what is laid out so far (the size
    // of all of it would lay out the rest at once).
    emit layout_->documentSizeChanged(position_ < last ? QSizeF(laidOut.right(), laidOut.bottom())
                                                       : layout_->documentSize());
    if (position_ >= last) Stop();
}

void LayoutPacer::Stop() {
    timer_.stop();
    if (!layout_) return;
    layout_->removeEventFilter(this);
    disconnect(layout_, nullptr, this, nullptr);
    layout_.clear();
}
