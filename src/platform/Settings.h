#pragma once

#include <QString>

// The per-user settings store: text values under an application and a
// section, kept in Qt's native per-user settings of organization "Trawlex".
class Settings {
public:
    // The stored text, or `defaultValue` when the key is missing.
    static QString GetSetting(const QString& appName, const QString& section, const QString& key,
                              const QString& defaultValue);
    // Creates or replaces the entry. Throws std::runtime_error when the store
    // cannot be written.
    static void SaveSetting(const QString& appName, const QString& section, const QString& key,
                            const QString& value);
};
