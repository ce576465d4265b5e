#include "platform/Registry.h"

#ifdef Q_OS_WIN
#include "platform/RegistryWindows.h"
#else
#include "platform/RegistryFile.h"
#endif

std::unique_ptr<Registry> Registry::Open() {
#ifdef Q_OS_WIN
    return std::make_unique<RegistryWindows>();
#else
    return RegistryFile::Load(RegistryFile::StandardPath());
#endif
}
