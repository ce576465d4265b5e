#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

// A text rendering of what a document shows: each paragraph with its
// alignment ("center|..."), each run of text with the properties the RTF
// reader and writer carry ("[b i]text"), adjacent runs of equal properties
// joined, paragraphs separated by newlines. Two documents that look the same
// have equal summaries, whatever fragments Qt split them into.
class RtfDocumentSummary {
public:
    static QString Of(const QTextDocument& document) { return Summarize(document, Detail::Full); }

    // Paragraphs without alignment and runs with only bold, italic, underline
    // and strike-out: what documents from different producers share.
    static QString Styles(const QTextDocument& document) { return Summarize(document, Detail::Styles); }

    // The text, paragraphs joined by '\n' and every other character as it is
    // (toPlainText turns line separators and no-break spaces into plain ones).
    static QString Text(const QTextDocument& document) {
        QStringList blocks;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            blocks << block.text();
        return blocks.join(QLatin1Char('\n'));
    }

private:
    enum class Detail { Full, Styles };

    static QString Summarize(const QTextDocument& document, Detail detail) {
        QStringList paragraphs;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            QString paragraph =
                detail == Detail::Full ? Alignment(block.blockFormat()) + QLatin1Char('|') : QString();
            QString lastProperties;
            bool firstRun = true;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const QString properties = Properties(document, fragment.charFormat(), detail);
                if (firstRun || properties != lastProperties)
                    paragraph += QLatin1Char('[') + properties + QLatin1Char(']');
                lastProperties = properties;
                firstRun = false;
                paragraph += fragment.text();
            }
            paragraphs.append(paragraph);
        }
        return paragraphs.join(QLatin1Char('\n'));
    }

    static QString Alignment(const QTextBlockFormat& format) {
        switch (format.alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute) {
            case Qt::AlignRight: return QStringLiteral("right");
            case Qt::AlignHCenter: return QStringLiteral("center");
            case Qt::AlignJustify: return QStringLiteral("justify");
            default: return QStringLiteral("left");
        }
    }

    // The properties that differ from the document's defaults, so that plain
    // text reads "[]text" and bold Arial 12 point "[Arial 12pt b]text".
    static QString Properties(const QTextDocument& document, const QTextCharFormat& format, Detail detail) {
        const QFont& defaults = document.defaultFont();
        QStringList properties;
        if (detail == Detail::Full) {
            const QStringList families = format.fontFamilies().toStringList();
            if (!families.isEmpty() && families.first() != defaults.family()) properties << families.first();
            if (format.hasProperty(QTextFormat::FontPointSize) &&
                format.fontPointSize() != defaults.pointSizeF())
                properties << QString::number(format.fontPointSize()) + QStringLiteral("pt");
        }
        if (format.fontWeight() >= QFont::DemiBold) properties << QStringLiteral("b");
        if (format.fontItalic()) properties << QStringLiteral("i");
        if (format.fontUnderline()) properties << QStringLiteral("u");
        if (format.fontStrikeOut()) properties << QStringLiteral("s");
        if (detail == Detail::Full && format.hasProperty(QTextFormat::ForegroundBrush))
            properties << QStringLiteral("fg") + format.foreground().color().name();
        if (detail == Detail::Full && format.hasProperty(QTextFormat::BackgroundBrush))
            properties << QStringLiteral("bg") + format.background().color().name();
        return properties.join(QLatin1Char(' '));
    }
};
