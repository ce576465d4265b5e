/*
 * Opens the registry by loading the file found at the standard path.
 */
#include "platform/Registry.h"

#include "platform/RegistryFile.h"

std::unique_ptr<Registry> Registry::Open() { return RegistryFile::Load(RegistryFile::StandardPath()); }
