#pragma once

#include <QByteArray>

// RTF of short paragraphs, each "bold and plain" with the first word bold:
// by default large enough that events run while it loads, on any machine.
inline QByteArray LargeRtf(int paragraphs = 100000) {
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < paragraphs; ++i)
        rtf += "{\\b bold} and plain\\par\n";
    return rtf + '}';
}
