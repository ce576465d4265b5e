/*
 * Converts the path to native form, then accepts only existing files that are not hidden.
 */
#include "platform/FileTest.h"

#include "platform/NativePath.h"

#include <QFileInfo>

bool IsOrdinaryFile(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo info(NativePath(path));
    return info.isFile() && !info.isHidden();
}
