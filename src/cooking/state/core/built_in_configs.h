#pragma once

#include <string>

class ConfigsUtils;
class XmlDocument;

/// Loads the document of a file under "Configs/" into a new record, as the game would. Throws `ContentError` when the
/// game would never find the file, or the record is not valid.
void LoadBuiltInConfig(const ConfigsUtils& utils, const std::string& file, const XmlDocument& document);
