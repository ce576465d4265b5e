#pragma once

// Texts and what File > Scan For Addresses makes of them: the "@" count and
// the text of the RESULTS.txt window. The scan command's tests and the
// command-line scan's tests hold both front ends to these same results.

#include <QList>
#include <QString>

struct ScanReferenceCase {
    const char* name;
    QString text;
    int count;
    // The results window's text, lines ended by CR LF; null when no window
    // opens (an empty text, or no "@").
    QString results;
};

inline QString WithCrLf(QString text) { return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n")); }

inline const QList<ScanReferenceCase>& ScanReferenceCases() {
    const QString x63(63, u'x');
    static const QList<ScanReferenceCase> cases{
        {"empty document", QString(), 0, QString()},
        {"only a space", QStringLiteral(" "), 0, QString()},
        {"at sign without address", QStringLiteral("meet me @ noon"), 1, QStringLiteral("")},
        {"two addresses on a line", QStringLiteral("a@example.com b@example.net"), 2,
         WithCrLf(QStringLiteral("a@example.com\n@example.net\n"))},
        {"only at signs", QStringLiteral("@@@"), 3, QStringLiteral("")},
        {"three lines", WithCrLf(QStringLiteral("a@example.com\nb@example.net\nc@example.org")), 3,
         WithCrLf(QStringLiteral("a@example.com\nb@example.net\nc@example.org\n"))},
        // The first entry keeps everything from the start of the text, line
        // ends included, so it fills more than one line of the window.
        {"first entry spans lines", WithCrLf(QStringLiteral("Dear Ann,\nwrite to a@example.com")), 1,
         WithCrLf(QStringLiteral("Dear Ann,\nwrite to a@example.com\n"))},
        // The window ends between CR and LF: the window shows the lone CR
        // as a line end of its own, so an empty line follows the entry.
        {"window ends inside a line end", QStringLiteral("see.com a@") + x63 + QStringLiteral("\r\nnext"), 1,
         QStringLiteral("see.com a@") + x63 + QStringLiteral("\r\n\r\n")},
        // A line break inside a paragraph stays inside the line.
        {"line separator in an entry", QStringLiteral("Dear Ann\u2028a@example.com"), 1,
         QStringLiteral("Dear Ann\u2028a@example.com\r\n")},
    };
    return cases;
}
