#pragma once

#include "platform/Registry.h"

// The Windows registry itself, through the system's 8-bit API. Built on
// Windows only.
class RegistryWindows : public Registry {
public:
    long RegOpenKeyExA(Key key, const QByteArray& subKey, std::uint32_t options, std::uint32_t access,
                       Key& result) override;
    long RegQueryValueExA(Key key, const QByteArray& valueName, std::uint32_t& type, char* data,
                          std::uint32_t& size) override;
    long RegCloseKey(Key key) override;
};
