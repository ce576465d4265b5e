// Memory a document takes in the control, beside the same document held by a
// bare QTextEdit: each measurement in a fresh process, once the document is
// laid out to its end and what the load needed only for a while is freed.
//
//   load_memory control FILE   RichTextBox::LoadFile, as File > Open loads
//   load_memory bare FILE      a bare QTextEdit: setPlainText of the text of a
//                              plain-text file; for RTF, the runs and
//                              paragraphs the file holds put through
//                              QTextCursor into a document away from the
//                              edit, which then takes it (setDocument)
//
// Prints "in_use_kb=... rss_kb=... paragraphs=... characters=...": the growth
// of the memory in use (allocated and not freed) and of the resident memory
// from before the file was read. All threads allocate from one malloc arena,
// so that the figures cover the loading thread too.
#include "platform/RichTextBox.h"
#include "platform/rtf/DocumentFile.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/TextFileDecoder.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

long ResidentKilobytes() {
    malloc_trim(0);
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

// Memory allocated and not yet freed; with one arena for all threads, the
// main arena's figures hold everything.
long InUseKilobytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

struct Run {
    QString text;
    QTextCharFormat format;
    QTextBlockFormat blockFormat;
    bool endsParagraph;
};

// The runs and paragraph ends of the RTF file, read before the measurement
// starts.
std::vector<Run> RunsOf(const QByteArray& rtf) {
    QTextDocument document;
    QTextCursor cursor(&document);
    RtfReader::Insert(cursor, rtf);
    std::vector<Run> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            runs.push_back({it.fragment().text(), it.fragment().charFormat(), block.blockFormat(), false});
        if (block.next().isValid())
            runs.push_back({{}, block.charFormat(), block.next().blockFormat(), true});
    }
    return runs;
}

// Built away from the edit, then handed to it: the fastest way Qt has.
void BuildBare(QTextEdit& edit, std::vector<Run>& runs) {
    auto* built = new QTextDocument(&edit);
    QTextDocument& document = *built;
    document.setUndoRedoEnabled(false);
    document.setPageSize(QSizeF(0, 0));
    document.setDefaultFont(edit.document()->defaultFont());
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const Run& run : runs) {
        if (run.endsParagraph)
            cursor.insertBlock(run.blockFormat, run.format);
        else
            cursor.insertText(run.text, run.format);
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(true);
    edit.setDocument(built);
    // The runs were only the recipe.
    runs = {};
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    mallopt(M_ARENA_MAX, 1);
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s control|bare FILE\n", argv[0]);
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString path = QString::fromLocal8Bit(argv[2]);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 1;
    RichTextBox control;
    QTextEdit bare;
    QTextEdit& edit = mode == QLatin1String("control") ? static_cast<QTextEdit&>(control) : bare;
    edit.resize(400, 300);
    edit.show();
    QApplication::processEvents();
    const long before = ResidentKilobytes();
    const long inUseBefore = InUseKilobytes();

    // What the bare edit is built from counts as the load's, like the bytes
    // and text the control reads and decodes on its way.
    QByteArray bytes = file.readAll();
    const bool rtf = RtfReader::IsRtf(bytes);
    QString text = mode == QLatin1String("bare") && !rtf ? TextFileDecoder::Decode(bytes).text : QString();
    std::vector<Run> runs = mode == QLatin1String("bare") && rtf ? RunsOf(bytes) : std::vector<Run>();
    bytes = {};
    if (mode == QLatin1String("control")) {
        control.LoadFile(path);
    } else if (rtf) {
        BuildBare(bare, runs);
    } else {
        bare.setPlainText(text);
        text = {};
    }
    // Laid out to the end, as the window lays it out in the background.
    edit.document()->documentLayout()->documentSize();
    QApplication::processEvents();
    const long resident = ResidentKilobytes() - before;
    std::printf("in_use_kb=%ld rss_kb=%ld paragraphs=%d characters=%d\n", InUseKilobytes() - inUseBefore,
                resident, edit.document()->blockCount(), edit.document()->characterCount());
    return 0;
}
