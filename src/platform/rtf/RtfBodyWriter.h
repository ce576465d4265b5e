#pragma once

#include "platform/rtf/FieldChain.h"

#include <QByteArray>
#include <QFont>
#include <QTextBlock>
#include <QTextFrame>
#include <vector>

class QTextCharFormat;
class QTextDocument;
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
        AllButLast,  // the last one open: a selection
        Content,     // the last one open unless empty (the reader drops an empty one after the last
                     // mark): a note's, a comment's, a header's
        RunsOnly,    // runs, each paragraph's properties at its \par only: hidden text
    };

    RtfBodyWriter(const QTextDocument& document, RtfWriterTables& tables, RtfOutput& out);

    // With Marks::RunsOnly, `runsBase` is the size in half points the text
    // around the content has, and `runsDepth` the depth of the table it is in.
    void Write(Marks marks, int runsBase = 24, int runsDepth = 0);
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
    // Writes a paragraph's start and its block's runs from `begin`, its first
    // fragment; returns the font size its runs are written against.
    // `goesOn`: the next block continues the paragraph (ContinuationBlocks),
    // and a run that goes on in it is left open.
    int WriteBlock(const QTextBlock& block, const QTextBlock::iterator& begin, int depth, bool sectionWritten,
                   bool goesOn);
    int WriteParagraphStart(const QTextBlock& block, int depth);
    // The paragraph's list and its own properties.
    void WriteParagraphWords(const QTextBlock& block);
    void WriteRuns(const QTextBlock& block, QTextBlock::iterator it, int base, bool sectionWritten,
                   bool goesOn);
    void WriteObject(const QTextCharFormat& format, const RunFormat& run, bool sized, int base);
    void WriteSectionBreak(const QTextCharFormat& format, const RunFormat& run);
    void OpenRun(const RunFormat& run, bool sized);
    void WriteRunWords(const RunFormat& run, bool sized);
    void WritePicture(const QTextCharFormat& format);
    void WriteContent(const QByteArray& rtf, Marks marks, int runsBase = 24);
    // The words that put a paragraph into the table at `depth`, none at 0.
    void WriteTableDepth(int depth);
    // Opens and closes fields to stand in `fields`.
    void SyncFields(const FieldChain& fields);
    void CloseFields(qsizetype keep = 0);
    // The format of a paragraph's first run; null for an empty paragraph.
    // Good until the next look-up of a format, which may move them.
    const RunFormat* FirstRunAt(const QTextBlock::iterator& begin);
    // The run format of the document's format of that index.
    const RunFormat& FormatAt(int index);
    int HalfPointsOf(const QTextCharFormat& format) const;

    const QTextDocument& document_;
    RtfWriterTables& tables_;
    RtfOutput& out_;
    const QFont defaultFont_;
    // The document's text, taken once: copying each paragraph's text
    // costs more than the whole.
    const QString text_;
    const QList<QTextFormat> documentFormats_;  // by index, as fragments and paragraphs refer to them
    std::vector<RunFormat> formats_;            // by the document's format index
    std::vector<bool> formatKnown_;
    std::vector<QByteArray> paragraphWords_;
    std::vector<bool> paragraphKnown_;
    FieldChain openFields_;
    bool skipFirstParagraph_ = false;
    int openRun_ = -1;           // the format of the run a block left open for the next, if any
    QByteArray paragraphStart_;  // the words that began the paragraph being written
    int depth_ = 0;              // the depth of the table that paragraph is in
};
