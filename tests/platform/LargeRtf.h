#pragma once

#include <QByteArray>

// RTF of 100,000 short paragraphs, each "bold and plain" with the first word
// bold: large enough that events run while it loads, on any machine.
inline QByteArray LargeRtf() {
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < 100000; ++i)
        rtf += "{\\b bold} and plain\\par\n";
    return rtf + '}';
}
