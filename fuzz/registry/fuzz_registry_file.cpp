// Any bytes as a registry file: parsing and looking values up must neither
// crash nor read outside the buffers, and a value must never be reported
// larger than the buffer it was copied into.
#include "platform/RegistryFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RegistryFile registry(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    for (const char* path : {"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "SOFTWARE", "K", ""}) {
        Registry::Key key = 0;
        if (registry.RegOpenKeyExA(Registry::HKEY_LOCAL_MACHINE, path, 0, 0x2003F, key) != 0) continue;
        for (const char* name : {"PATH", "MSINFO", "V", ""}) {
            char buffer[64];
            std::uint32_t type = 0;
            std::uint32_t length = sizeof buffer;
            if (registry.RegQueryValueExA(key, name, type, buffer, length) == 0 && length > sizeof buffer)
                std::abort();
        }
        registry.RegCloseKey(key);
    }
    return 0;
}
