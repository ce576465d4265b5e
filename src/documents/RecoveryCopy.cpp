#include "documents/RecoveryCopy.h"

#include "documents/RecoverySession.h"
#include "documents/frmDocument.h"
#include "platform/RichTextBox.h"
#include "platform/rtf/RtfWriter.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

// At most one part in this many of the user-interface thread's time goes to
// the copies of one document.
constexpr int kShareOfTime = 20;

}  // namespace

RecoveryCopy::RecoveryCopy(frmDocument& document, RecoverySession& session, int number)
    : QObject(&document), document_(document), session_(&session), number_(number) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &RecoveryCopy::WriteNow);
    RichTextBox* text = document.rtfText();
    connect(text, &QTextEdit::textChanged, this, &RecoveryCopy::Schedule);
    connect(&document, &QWidget::windowTitleChanged, this, &RecoveryCopy::Schedule);
    connect(text, &RichTextBox::ModifiedChanged, this, [this](bool modified) {
        if (modified)
            Schedule();
        else
            Forget();
    });
    connect(&document, &frmDocument::Closed, this, [this] {
        Forget();
        session_ = nullptr;
    });
}

void RecoveryCopy::WriteNow() {
    timer_.stop();
    if (!session_ || !document_.rtfText()->IsModified()) return;
    // The RTF is made here, where the document lives; the file is written by
    // the session's own thread.
    QElapsedTimer cost;
    cost.start();
    session_->Write(number_, RtfWriter::Write(*document_.rtfText()->document()), document_.Caption());
    written_ = true;
    lastCost_ = std::chrono::milliseconds(cost.elapsed());
}

void RecoveryCopy::Schedule() {
    if (!session_ || !document_.rtfText()->IsModified()) return;
    timer_.start(std::max(session_->Delay(), lastCost_ * kShareOfTime));
}

void RecoveryCopy::Forget() {
    timer_.stop();
    if (written_ && session_) session_->Remove(number_);
    written_ = false;
}
