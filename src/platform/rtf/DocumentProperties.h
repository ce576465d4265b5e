#pragma once

#include "platform/rtf/PageSetup.h"
#include "platform/rtf/UnkeptContent.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <array>
#include <optional>

class QTextDocument;

// What a document holds about itself as a whole: its pages, its information
// (title, author, dates) and what its file held that was not kept. Kept
// beside the text in the document's root frame, so that QTextDocument::clone
// copies it with the text.
struct DocumentProperties {
    struct Info {
        enum class Kind : std::uint8_t { Text, Time, Number };
        Kind kind = Kind::Text;
        QString name;  // "title", "author", "creatim"...
        QString text;
        std::array<int, 6> time{};  // year, month, day, hour, minute, second
        int number = 0;

        friend bool operator==(const Info&, const Info&) = default;
    };

    std::optional<PageSetup> page;  // nothing when the document gives no page set-up
    QList<Info> info;
    int defaultTab = 0;  // twips between default tab stops, 0 when not given
    bool facingPages = false;
    QList<UnkeptContent::Kind> unkept;

    friend bool operator==(const DocumentProperties&, const DocumentProperties&) = default;

    bool IsEmpty() const { return *this == DocumentProperties(); }
    // The text of an information entry, empty when there is none.
    QString InfoText(QStringView name) const;
    void AddUnkept(UnkeptContent::Kind kind);

    static DocumentProperties Of(const QTextDocument& document);
    static void Set(QTextDocument& document, const DocumentProperties& properties);
    // Content read into `document` brings its properties along: all of them
    // into a document that was empty, and otherwise what a save would not
    // keep of it, which is the document's to ask about from then on.
    static void Receive(QTextDocument& document, const DocumentProperties& read, bool documentWasEmpty);
};

Q_DECLARE_METATYPE(DocumentProperties)
