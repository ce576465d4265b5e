#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>

class RecoverySession;
class frmDocument;

// The recovery copy of one document window, owned by the window. While the
// document has unsaved changes, the copy is written a few seconds after the
// last change (of its text or of its caption); once the document has none,
// or the window closes, the copy goes.
class RecoveryCopy : public QObject {
    Q_OBJECT
public:
    RecoveryCopy(frmDocument& document, RecoverySession& session, int number);

    // Writes the copy at once when the document has unsaved changes.
    void WriteNow();

private:
    void Schedule();
    void Forget();

    frmDocument& document_;
    QPointer<RecoverySession> session_;
    const int number_;
    QTimer timer_;
    bool written_ = false;
    // The user-interface time the last copy took: copies of a large document
    // are spaced out so that writing them never takes more than a small share.
    std::chrono::milliseconds lastCost_{0};
};
