#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/task.h"

/// Brings the tables from the cache, the content server or the game's own files. An empty text means none.
namespace DataLoad {

inline constexpr std::string_view PrefixTable = "tarvik_table_";

/// Ends with tables loaded from one of the three. `file` is the table version that the server named.
Task<> InitFromWeb(std::string file = {});
/// A packaged "gde_data.txt", in either form, or else the source files. False when they did not load.
bool InitFromResources();
/// Takes either form. A text that cannot be loaded is logged, and leaves the tables as they were.
bool InitFromJson(std::string_view text);

/// The files that the built-in document is joined from, each named after its kind.
std::vector<std::string> SourceFiles();
std::string SchemaOf(std::string_view sourceFile);
std::string JoinSources();

/// The cache file last written by this version of the game.
std::string CacheFile();
void SetCacheFile(std::string_view name);
std::string ConvertCacheFilename(std::string_view file);
std::string GetUrl(std::string_view file);
/// These two give the plain form.
Task<std::string> GetUrlDataAsync(std::string url);
std::string LoadTable(std::string_view filename);
/// Leaves this as the only cache file.
bool SaveTable(std::string_view filename, std::string_view json);
void DeleteAllTable();

inline bool IsEncrypted(std::string_view text) { return !text.starts_with('{'); }
std::string EncryptData(std::string_view text);
/// Throws when the text is in neither form.
std::string DecryptData(std::string_view text);

}  // namespace DataLoad
