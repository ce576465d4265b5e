/*
 * Installs the program's own translation, then Qt's base translation in the language that
 * translation turned out to be in. The folders are tried in the order given, and the search stops
 * at the first one that holds a file. Each translator installed belongs to the application object.
 */
#include "app/Translations.h"

#include "AppInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

// Installs the translation `name` for the locale from `folder`, owned by the
// application; gives the language it is in, or nothing when there is none.
QString installFrom(const QLocale& locale, const QString& name, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    // Qt tries the locale's languages in order, joining name, "_" and language into file names. On
    // failure the unique_ptr deletes the unused translator.
    if (!translator->load(locale, name, QStringLiteral("_"), folder)) return QString();
    const QString language = translator->language();
    // With the application object as parent it is deleted with the application; release() then
    // gives up the local ownership.
    translator->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(translator.release());
    // A .qm file may name no language; the locale's own name then stands in.
    return language.isEmpty() ? locale.name() : language;
}

}  // namespace

void Translations::Install(const QLocale& locale, const QStringList& folders, const QString& qtFolder) {
    for (const QString& folder : folders) {
        const QString language = installFrom(locale, QStringLiteral("trawlex"), folder);
        if (language.isEmpty()) continue;
        // Qt's texts follow the language found, not the user's locale. Its return value is
        // ignored: when no Qt file exists for it, Qt's texts stay in English while the program's
        // are translated.
        installFrom(QLocale(language), QStringLiteral("qtbase"), qtFolder);
        return;
    }
}

void Translations::Install() {
    Install(QLocale(), Folders(), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

QStringList Translations::Folders() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    return {programFolder,
            QDir::cleanPath(programFolder + u'/' + QString::fromUtf8(AppInfo::PrefixTranslationsDir))};
}
