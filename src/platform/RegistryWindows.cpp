#include "platform/RegistryWindows.h"

// After our own header: windows.h defines the root and type names as macros.
#include <windows.h>

namespace {

// The predefined roots are 32-bit values that the system sign-extends to a
// pointer; any other key is a handle the system gave us.
HKEY toHandle(Registry::Key key) {
    if (key >= 0x80000000u && key <= 0x80000006u)
        return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(key)));
    return reinterpret_cast<HKEY>(key);
}

}  // namespace

long RegistryWindows::RegOpenKeyExA(Key key, const QByteArray& subKey, std::uint32_t options,
                                    std::uint32_t access, Key& result) {
    HKEY opened = nullptr;
    const LSTATUS status =
        ::RegOpenKeyExA(toHandle(key), subKey.constData(), options, static_cast<REGSAM>(access), &opened);
    if (status == ERROR_SUCCESS) result = reinterpret_cast<Key>(opened);
    return status;
}

long RegistryWindows::RegQueryValueExA(Key key, const QByteArray& valueName, std::uint32_t& type, char* data,
                                       std::uint32_t& size) {
    DWORD valueType = 0;
    DWORD valueSize = size;
    const LSTATUS status = ::RegQueryValueExA(toHandle(key), valueName.constData(), nullptr, &valueType,
                                              reinterpret_cast<LPBYTE>(data), &valueSize);
    type = valueType;
    size = valueSize;
    return status;
}

long RegistryWindows::RegCloseKey(Key key) { return ::RegCloseKey(toHandle(key)); }
