#pragma once
// Reading one registry value whatever its type and size, without trusting the
// stored text to end in a NUL.
#include "model/DocumentsFolder.h"

#include <windows.h>

#include <optional>
#include <string>

namespace corvale {

// The value Name of the key Root\Key opened for reading; none when the key does
// not open or has no such value.
std::optional<TRegistryValue> ReadRegistryValue(HKEY Root, const std::string &Key, const std::string &Name);
// The value Name of a key already open for reading; none when it has no such value.
std::optional<TRegistryValue> QueryRegistryValue(HKEY Key, const std::string &Name);

} // namespace corvale
