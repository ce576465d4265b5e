#pragma once

#include <QString>

// A path as the registry writes it, with backslashes between folders, in the
// form this system's file functions take: a backslash separates folders here
// too, so registry paths keep working.
inline QString NativePath(const QString& registryPath) {
    QString path = registryPath;
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}
