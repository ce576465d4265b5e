#include "platform/Settings.h"

#include <QSettings>

#include <stdexcept>

namespace {

const QString kOrganization = QStringLiteral("Trawlex");

QString entryPath(const QString& section, const QString& key) { return section + u'/' + key; }

}  // namespace

QString Settings::GetSetting(const QString& appName, const QString& section, const QString& key,
                             const QString& defaultValue) {
    const QSettings store(QSettings::NativeFormat, QSettings::UserScope, kOrganization, appName);
    return store.value(entryPath(section, key), defaultValue).toString();
}

void Settings::SaveSetting(const QString& appName, const QString& section, const QString& key,
                           const QString& value) {
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, kOrganization, appName);
    store.setValue(entryPath(section, key), value);
    store.sync();
    if (store.status() != QSettings::NoError)
        throw std::runtime_error("The settings store " + store.fileName().toStdString() +
                                 " cannot be written");
}
