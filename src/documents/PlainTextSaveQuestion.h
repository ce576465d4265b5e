#pragma once

#include <QCoreApplication>

class QString;
class RichTextBox;

// A document read from plain text is saved back as plain text. When the file
// could not hold everything the document now has (formatting, pictures,
// characters beyond the file's encoding), the user is asked first: save as
// plain text anyway, or cancel, so that Save As can choose an ".rtf" name.
class PlainTextSaveQuestion {
    Q_DECLARE_TR_FUNCTIONS(PlainTextSaveQuestion)

public:
    // True when the save to `path` may go ahead.
    static bool Confirm(const RichTextBox& text, const QString& path);
};
