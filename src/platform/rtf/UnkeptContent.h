#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <cstdint>

class QTextDocument;

// What a save would not keep of a document: content its file held that was
// not read (a drawing's shape, an embedded object's data), and content the
// document holds that RTF cannot carry. Documents that the program reads
// from LibreOffice, pandoc and common word processors have none.
class UnkeptContent {
    Q_DECLARE_TR_FUNCTIONS(UnkeptContent)

public:
    enum class Kind : std::uint8_t {
        DrawingShapes,     // shapes and text boxes: their text is kept, not the shape
        EmbeddedObjects,   // objects of other programs: their picture is kept, not the object
        ParagraphBorders,  // lines drawn around paragraphs
        PositionedFrames,  // paragraphs placed at a position of their own on the page
        Columns,           // text in more than one column
        IndexEntries,      // entries for an index or a table of contents
        FormFields,        // the settings of form fields
        Revisions,         // tracked changes: the text is kept as it shows
        UnsavedPictures,   // pictures whose bytes the document does not have
        OtherFormatting,   // formatting that has no RTF form
    };

    // The kinds a save of the document would not keep, each once, in the
    // order above; empty when everything is kept.
    static QList<Kind> Of(const QTextDocument& document);
    // A name for the user, in a sentence such as "The file will not keep:
    // drawing shapes."
    static QString Name(Kind kind);
};
