#pragma once

#include <QColor>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

// A small document with every property the RTF writer carries: bold, italic,
// underline, strike-out, a font, a size, text and background colours, the
// four alignments, a tab, a line break, an empty paragraph, markup
// characters, accented, Cyrillic, CJK and non-BMP characters. Text without a
// size of its own has RTF's size, 12 points.
class RtfSampleDocument {
public:
    static void Build(QTextDocument& document) {
        QFont font = document.defaultFont();
        font.setPointSize(12);
        document.setDefaultFont(font);
        QTextCursor cursor(&document);
        QTextCharFormat bold, italic, underline, strike, arial, big, red, marked, all;
        bold.setFontWeight(QFont::Bold);
        italic.setFontItalic(true);
        underline.setFontUnderline(true);
        strike.setFontStrikeOut(true);
        arial.setFontFamilies({QStringLiteral("Arial")});
        big.setFontPointSize(20);
        red.setForeground(QColor(255, 0, 0));
        marked.setBackground(QColor(255, 255, 0));
        all = bold;
        all.merge(italic);
        all.merge(underline);
        all.merge(strike);
        all.merge(arial);
        all.merge(big);
        all.merge(red);
        all.merge(marked);
        cursor.insertText(QStringLiteral("Plain "));
        cursor.insertText(QStringLiteral("bold"), bold);
        cursor.insertText(QStringLiteral(" "), QTextCharFormat());
        cursor.insertText(QStringLiteral("italic"), italic);
        cursor.insertText(QStringLiteral("under"), underline);
        cursor.insertText(QStringLiteral("struck"), strike);
        QTextBlockFormat centered;
        centered.setAlignment(Qt::AlignHCenter);
        cursor.insertBlock(centered, QTextCharFormat());
        cursor.insertText(QStringLiteral("Arial"), arial);
        cursor.insertText(QStringLiteral("\tbig"), big);
        cursor.insertText(QString::fromUtf8("red\u2028line"), red);
        cursor.insertText(QStringLiteral("marked"), marked);
        QTextBlockFormat right;
        right.setAlignment(Qt::AlignRight);
        cursor.insertBlock(right, QTextCharFormat());
        cursor.insertText(QString::fromUtf8("{all} \\ café € Дом 日本 😀"), all);
        QTextBlockFormat justified;
        justified.setAlignment(Qt::AlignJustify);
        cursor.insertBlock(justified, QTextCharFormat());
        cursor.insertText(QStringLiteral("justified"));
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        cursor.insertText(QStringLiteral("after an empty paragraph"));
    }
};
