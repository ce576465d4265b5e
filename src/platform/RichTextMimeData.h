#pragma once

#include <QMimeData>

// A document's selection on the clipboard or in a drag: the text a reader
// sees as text/plain, which other programs paste, and its RTF as text/rtf and
// application/rtf, for programs that keep formatting. Once it is the X
// primary selection (what a middle click pastes) it offers the text alone.
class RichTextMimeData : public QMimeData {
    Q_OBJECT
public:
    RichTextMimeData(const QString& text, const QByteArray& rtf);

    QStringList formats() const override;

    // Whether clipboard data offers RTF proper; asks for the format names only.
    static bool HasRtf(const QMimeData& data);
    // The RTF that clipboard data carries as RTF proper, or an empty array.
    static QByteArray RtfOf(const QMimeData& data);
    // Whether the data pastes formatted: RTF proper, or text that starts with
    // the RTF signature (as earlier versions of this program put it there).
    static bool IsFormatted(const QMimeData& data);

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    bool primarySelection_ = false;
};
