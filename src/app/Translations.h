#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// The program's texts in the user's language. English is the source text; a
// translation is a file trawlex_LANGUAGE.qm, looked for beside the program,
// where a build leaves it, then in the translations folder of the prefix the
// program is installed under. Qt's own texts (the buttons of its dialogs)
// follow in the language of the translation found, and only then, so that
// the program never speaks two languages at once.
class Translations {
public:
    // Installs into the running application the translation for the first
    // of the locale's languages that one of `folders` holds, with Qt's own
    // from `qtFolder`. Without one nothing changes. Translations belong to
    // the application object: each new one needs them installed again.
    static void Install(const QLocale& locale, const QStringList& folders, const QString& qtFolder);
    // The same for the user's locale, from Folders() and Qt's translations.
    static void Install();

    // Where the program's translations are looked for, in that order.
    static QStringList Folders();
};
