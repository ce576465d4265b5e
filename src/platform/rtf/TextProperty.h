#pragma once

#include <QTextFormat>

// Properties of our own that formats carry beside Qt's, for what documents
// hold and Qt's formats have no property for. Saving writes them back.
namespace TextProperty {
enum : int {
    // Character formats.
    UnderlineKind = QTextFormat::UserProperty + 1,  // int: an UnderlineKind Qt cannot draw as it is
    DoubleStrikeOut,                                // bool
    Fields,                                         // FieldChain: the fields whose result the text is
    // Block formats.
    KeepWithNext,         // bool
    ListLeftIndent,       // int twips: a list paragraph's own indents, which the
    ListFirstLineIndent,  // list's indentation shows in its place
    TabLeaders,           // QString: a TabLeader per tab position
    Continuation,         // bool: the block goes on with the paragraph before (ContinuationBlocks)
    // List formats.
    ListLevel,  // ListLevel: numbering as the document defines it
    // Table cell formats.
    RowHeight,  // int twips, of the row the cell starts in
    // Image formats and inline objects.
    Picture,     // EmbeddedPicture
    ObjectData,  // the payload of an inline object, by object type
    // The root frame.
    Document,  // DocumentProperties
};
}  // namespace TextProperty
