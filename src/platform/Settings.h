#pragma once

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

// The per-user settings store: text values under an application and a
// section, kept in Qt's native per-user settings format, in the file
// "Trawlex/<application>.conf" of the user's configuration folder.
//
// A file this program did not write (larger than kMaxStoreSize, or not
// well-formed) is read as an empty store; the first save keeps it as
// "<application>.conf.bad" beside the store and starts a clean one.
class Settings {
    Q_DECLARE_TR_FUNCTIONS(Settings)

public:
    // The stored text, or `defaultValue` when the key is missing.
    static QString GetSetting(const QString& appName, const QString& section, const QString& key,
                              const QString& defaultValue);
    // Creates or replaces the entry. Throws std::runtime_error when the store
    // cannot be written.
    static void SaveSetting(const QString& appName, const QString& section, const QString& key,
                            const QString& value);

    // The four placement values take a few dozen bytes; a store this large
    // was not written by this program.
    static constexpr qint64 kMaxStoreSize = 1 << 20;
};
