#pragma once

#include <QByteArray>
#include <cstdint>
#include <memory>

// Read access to the system registry with the three calls the System
// Information start makes. Names and numbers follow the Windows registry API:
// results are 0 on success and a system error code otherwise; key and value
// names are 8-bit text in the local code page.
class Registry {
public:
    using Key = std::uintptr_t;

    static constexpr Key HKEY_CLASSES_ROOT = 0x80000000;
    static constexpr Key HKEY_CURRENT_USER = 0x80000001;
    static constexpr Key HKEY_LOCAL_MACHINE = 0x80000002;
    static constexpr Key HKEY_USERS = 0x80000003;
    static constexpr Key HKEY_CURRENT_CONFIG = 0x80000005;

    static constexpr std::uint32_t REG_NONE = 0;
    static constexpr std::uint32_t REG_SZ = 1;
    static constexpr std::uint32_t REG_EXPAND_SZ = 2;
    static constexpr std::uint32_t REG_BINARY = 3;
    static constexpr std::uint32_t REG_DWORD = 4;
    static constexpr std::uint32_t REG_MULTI_SZ = 7;

    static constexpr long ERROR_SUCCESS = 0;
    static constexpr long ERROR_FILE_NOT_FOUND = 2;
    static constexpr long ERROR_INVALID_HANDLE = 6;
    static constexpr long ERROR_MORE_DATA = 234;

    virtual ~Registry() = default;

    // Opens subKey below an open key or a predefined root.
    virtual long RegOpenKeyExA(Key key, const QByteArray& subKey, std::uint32_t options, std::uint32_t access,
                               Key& result) = 0;
    // Copies the value's data into data[0..size) and sets its type and size.
    // Data that does not fit gives ERROR_MORE_DATA and the size it needs.
    virtual long RegQueryValueExA(Key key, const QByteArray& valueName, std::uint32_t& type, char* data,
                                  std::uint32_t& size) = 0;
    virtual long RegCloseKey(Key key) = 0;

    // The registry of this system: a snapshot of the first registry file
    // found in the configuration folders.
    static std::unique_ptr<Registry> Open();
};
