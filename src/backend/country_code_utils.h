#pragma once

#include <string>

#include "base/task.h"

/// The player's country as a geolocation service sees it: two letters, or the empty text while it is unknown.
namespace CountryCodeUtils {

/// Asks until it has had one good answer. Never fails.
Task<std::string> AsyncCountryCodeUtils();
const std::string& GetCode();
/// Stands in for the service's answer.
void SetCode(std::string code);

}  // namespace CountryCodeUtils
