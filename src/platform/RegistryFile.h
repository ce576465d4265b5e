#pragma once

#include "platform/Registry.h"

#include <QHash>
#include <QString>

// A read-only registry whose keys and values come from a file in the registry
// editor's export format ("Windows Registry Editor Version 5.00" or
// "REGEDIT4", then [key] sections of "name"="text", dword:, hex: and hex(N):
// values). It stands in for the Windows registry elsewhere. Anything the
// parser does not understand is left out, so a malformed file or line only
// makes keys or values missing.
class RegistryFile : public Registry {
public:
    // Parses the bytes of an export file; UTF-16 with its byte order mark and
    // UTF-8 are understood.
    explicit RegistryFile(const QByteArray& contents);

    // The registry held by the file at path; a missing, unreadable or
    // oversized file holds no keys.
    static std::unique_ptr<RegistryFile> Load(const QString& path);
    // Where this program's registry file is: "Trawlex/registry.reg" in the
    // user's configuration folder, else in the system's (XDG_CONFIG_DIRS),
    // else in the configuration folder of the prefix the program is installed
    // under; empty when none has one.
    static QString StandardPath();

    long RegOpenKeyExA(Key key, const QByteArray& subKey, std::uint32_t options, std::uint32_t access,
                       Key& result) override;
    long RegQueryValueExA(Key key, const QByteArray& valueName, std::uint32_t& type, char* data,
                          std::uint32_t& size) override;
    long RegCloseKey(Key key) override;

    // Files larger than this are not read at all.
    static constexpr qint64 kMaxFileSize = 1 << 20;

private:
    struct Value {
        std::uint32_t type = REG_NONE;
        QByteArray data;  // as the 8-bit query returns it
    };
    // Keys are named "<root>\<path>" with the root as a number and the path
    // case-folded, since registry names ignore case.
    using Values = QHash<QString, Value>;
    bool resolve(Key key, QString& name) const;

    QHash<QString, Values> keys_;
    QHash<Key, QString> openKeys_;
    Key nextHandle_ = 1;
};
