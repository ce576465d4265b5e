#pragma once

#include "platform/rtf/PageSetup.h"
#include "platform/rtf/TextProperty.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QTextCharFormat>
#include <cstdint>
#include <optional>

// What a document holds that Qt's text document has no place for rides in
// the text as inline objects: one object replacement character each, with
// the object's type and payload in its format, so that cut, copy, paste and
// undo carry it like any character. Content (a note's text, hidden text)
// is kept as a document of its own, in RTF.
namespace InlineObject {

enum Type : int {
    Note = QTextFormat::UserObject + 1,  // NoteObject: a footnote or an endnote at its mark
    Comment,                             // CommentObject: an annotation at its mark
    HiddenText,                          // HiddenTextObject: text the reader does not see
    BookmarkStart,                       // MarkObject: where a bookmark begins
    BookmarkEnd,                         // MarkObject: where it ends
    CommentStart,                        // MarkObject: the beginning of the text a comment is on
    CommentEnd,                          // MarkObject: its end
    PageBreak,                           // no payload
    SectionBreak,                        // SectionBreakObject: the end of a section
    AutoText,                            // AutoTextObject: a page number, a date...
    EmptyField,                          // EmptyFieldObject: a field with no result to show
    PicturePlaceholder,                  // EmbeddedPicture: a picture that cannot be shown
};

bool IsInlineObject(int objectType);

// The format of an object of a type with its payload, on top of the text's
// own format `base`.
template <typename Payload>
QTextCharFormat Format(int type, const Payload& payload, QTextCharFormat base = {}) {
    base.setObjectType(type);
    base.setProperty(TextProperty::ObjectData, QVariant::fromValue(payload));
    return base;
}

// The format of an object of a type that has no payload (a page break).
inline QTextCharFormat FormatWithoutPayload(int type, QTextCharFormat base = {}) {
    base.setObjectType(type);
    return base;
}

// The payload of a format of the type, or nothing for any other format.
template <typename Payload>
std::optional<Payload> PayloadOf(const QTextFormat& format, int type) {
    if (format.objectType() != type) return std::nullopt;
    return format.property(TextProperty::ObjectData).value<Payload>();
}

}  // namespace InlineObject

struct NoteObject {
    bool endnote = false;
    bool autoNumber = true;  // numbered by the program, else marked by the text before it
    QByteArray content;
    QString text;  // the content as plain text, for the tip

    friend bool operator==(const NoteObject&, const NoteObject&) = default;
};

struct CommentObject {
    QString initials;
    QString author;
    QString reference;  // ties the comment to the range it is on
    QString date;       // as the document gives it
    QByteArray content;
    QString text;

    friend bool operator==(const CommentObject&, const CommentObject&) = default;
};

struct HiddenTextObject {
    QByteArray content;

    friend bool operator==(const HiddenTextObject&, const HiddenTextObject&) = default;
};

struct MarkObject {
    QString name;

    friend bool operator==(const MarkObject&, const MarkObject&) = default;
};

struct SectionBreakObject {
    PageSetup next;  // the pages of the section that follows

    friend bool operator==(const SectionBreakObject&, const SectionBreakObject&) = default;
};

struct AutoTextObject {
    enum class Kind : std::uint8_t { PageNumber, NoteNumber, CommentMark, Date, LongDate, ShortDate, Time };
    Kind kind = Kind::PageNumber;

    friend bool operator==(const AutoTextObject&, const AutoTextObject&) = default;
};

struct EmptyFieldObject {
    QString instruction;

    friend bool operator==(const EmptyFieldObject&, const EmptyFieldObject&) = default;
};

Q_DECLARE_METATYPE(NoteObject)
Q_DECLARE_METATYPE(CommentObject)
Q_DECLARE_METATYPE(HiddenTextObject)
Q_DECLARE_METATYPE(MarkObject)
Q_DECLARE_METATYPE(SectionBreakObject)
Q_DECLARE_METATYPE(AutoTextObject)
Q_DECLARE_METATYPE(EmptyFieldObject)
