#pragma once

#include <QString>

// Whether an ordinary file exists at a registry-style path: not a folder,
// not hidden, not a system file.
bool IsOrdinaryFile(const QString& path);
