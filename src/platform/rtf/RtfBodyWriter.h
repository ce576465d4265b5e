#pragma once

#include "platform/rtf/FieldChain.h"

#include <QByteArray>
#include <QFont>
#include <QTextFrame>
#include <vector>

class QTextBlock;
class QTextCharFormat;
class QTextDocument;
class QTextFragment;
class QTextTable;
class RtfOutput;
class RtfWriterTables;
struct PageSetup;

// Writes the content of a document as RTF: its paragraphs, tables and lists,
// its runs of text, pictures and fields, and its inline objects, with the
// content they hold written in place (a note's text in its \footnote).
class RtfBodyWriter {
public:
    // How a document's paragraphs end.
    enum class Marks {
        Every,       // every paragraph with \par, as a whole document's do
        AllButLast,  // the last one open: a selection, a note's content
        RunsOnly,    // no paragraph properties, \par between paragraphs: hidden text
    };

    RtfBodyWriter(const QTextDocument& document, RtfWriterTables& tables, RtfOutput& out);

    // With Marks::RunsOnly, `runsBase` is the size in half points the text
    // around the content has.
    void Write(Marks marks, int runsBase = 24);
    // The document's first paragraph is not its content's.
    void SkipFirstParagraph() { skipFirstParagraph_ = true; }
    // The words of a section's pages and its headers and footers.
    static void WritePageSetup(const PageSetup& page, RtfWriterTables& tables, RtfOutput& out);

private:
    struct RunFormat {
        QByteArray font;
        QByteArray words;  // all but the font and the size
        int halfPoints = 24;
        int objectType = 0;
        FieldChain fields;
    };

    void WriteChildren(QTextFrame::iterator it, int depth, bool lastMark);
    void WriteTable(const QTextTable& table, int depth);
    void WriteRowDefinition(const QTextTable& table, int row, const std::vector<int>& edges);
    // Writes a paragraph's start and its block's runs; returns the font size
    // its runs are written against. `goesOn`: the next block continues the
    // paragraph (ContinuationBlocks), and a run that goes on in it is left
    // open.
    int WriteBlock(const QTextBlock& block, int depth, bool sectionWritten, bool goesOn);
    int WriteParagraphStart(const QTextBlock& block, int depth);
    void WriteRuns(const QTextBlock& block, int base, bool sectionWritten, bool goesOn);
    void WriteObject(const QTextCharFormat& format, const RunFormat& run, bool sized, int base);
    void OpenRun(const RunFormat& run, bool sized);
    void WritePicture(const QTextCharFormat& format);
    void WriteContent(const QByteArray& rtf, Marks marks, int runsBase = 24);
    // Opens and closes fields to stand in `fields`.
    void SyncFields(const FieldChain& fields);
    void CloseFields(qsizetype keep = 0);
    bool StartsWithSectionBreak(const QTextBlock& block) const;
    FieldChain FieldsAtStart(const QTextBlock& block);
    const RunFormat& FormatAt(int index, const QTextFragment& fragment);
    int HalfPointsOf(const QTextCharFormat& format) const;

    const QTextDocument& document_;
    RtfWriterTables& tables_;
    RtfOutput& out_;
    const QFont defaultFont_;
    std::vector<RunFormat> formats_;  // by the document's format index
    std::vector<bool> formatKnown_;
    std::vector<QByteArray> paragraphWords_;
    std::vector<bool> paragraphKnown_;
    FieldChain openFields_;
    bool skipFirstParagraph_ = false;
    int openRun_ = -1;           // the format of the run a block left open for the next, if any
    QByteArray paragraphStart_;  // the words that began the paragraph being written
};
