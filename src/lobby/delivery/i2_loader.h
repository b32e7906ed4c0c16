#pragma once

#include <string>

#include "base/task.h"

struct ContentElement;

/// Brings in a language that is not among the built-in terms, from the bundle "i2subset_<language>" and its file
/// of the same name, which ends in ".language.xml". Failures are logged, and the texts stay as they were.
namespace I2Loader {

void Load(const std::string& language, bool relocalize);
/// A request that comes while another runs is dropped.
Task<> LoadAsync(std::string language, bool relocalize);
/// Adds the font that the language's term "Font_Normal" names, "Font/<NAME>", from the bundle of that name in lower
/// case, which holds a font file of the same name. A font the game knows is not loaded again.
void LoadFont(const ContentElement& terms);

}  // namespace I2Loader
