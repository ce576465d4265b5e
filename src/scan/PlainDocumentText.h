#pragma once

#include <QString>
#include <QStringView>

// The text DocumentText::Of gives for a document whose whole content was set
// as this plain text, worked out without building the document: CR LF, a
// lone CR, a lone LF, the paragraph separator and the frame marks each end a
// line, written as CR LF; every other character stays as it is.
class PlainDocumentText {
public:
    static QString Of(QStringView plainText);
};
