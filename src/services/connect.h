#pragma once

#include <string>

/// Installs the HTTP client and the settings that `--services` asks for: "local", "offline" or the path of a JSON
/// file. Throws when the file cannot be read or holds a faulty setting.
void ConnectServices(const std::string& option);
