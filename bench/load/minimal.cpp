// The smallest program that opens a file the fastest way Qt has: the baseline
// Trawlex's loading is measured beside. A main window of Trawlex's shape (an
// MDI area with one document holding a text edit) whose File > Open (Ctrl+O)
// asks for a file in Qt's own file dialog, titled "Open" as Trawlex's, and
// then, on the UI thread:
// - plain text: setPlainText of the decoded text on the text edit;
// - RTF: reads it into a document away from any control, with no undo and no
//   layout while it is built (page size 0 x 0) and the edit's font, then
//   hands that document to the edit with setDocument.
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/TextFileDecoder.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

void Open(QMainWindow& window, QTextEdit& edit) {
    QFileDialog dialog(&window, QStringLiteral("Open"));
    dialog.setOptions(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    QFile file(dialog.selectedFiles().constFirst());
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = file.readAll();
    if (!RtfReader::IsRtf(bytes)) {
        edit.setPlainText(TextFileDecoder::Decode(bytes).text);
        return;
    }
    auto* document = new QTextDocument(&edit);
    document->setUndoRedoEnabled(false);
    document->setPageSize(QSizeF(0, 0));
    document->setDefaultFont(edit.document()->defaultFont());
    QTextCursor cursor(document);
    RtfReader::Insert(cursor, bytes);
    document->setUndoRedoEnabled(true);
    edit.setDocument(document);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    auto* area = new QMdiArea(&window);
    window.setCentralWidget(area);
    auto* edit = new QTextEdit;
    QMdiSubWindow* child = area->addSubWindow(edit);
    child->setWindowTitle(QStringLiteral("Document 1"));
    QAction* open = window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Open..."));
    open->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    QObject::connect(open, &QAction::triggered, &window, [&window, edit] { Open(window, *edit); });
    // Trawlex's place and size on a first run, so both show the same area.
    window.setGeometry(67, 67, 433, 433);
    window.show();
    child->show();
    edit->setFocus();
    return QApplication::exec();
}
