/*
 * Finds a text of the tables and hands it to `GameData::Load`, trying the cached file, then the
 * content server, then the packaged content. Each source ends in `InitFromJson`, whose false sends
 * `InitFromWeb` on to the next one. A text is either plain JSON or compressed, encrypted and in
 * Base64; decrypting a plain text gives it back unchanged, so the steps can decrypt again without
 * harm. The preferences remember the name of the cache file.
 */
#include "economy/data_load.h"

#include <cstdint>

#include "backend/environment.h"
#include "base/format.h"
#include "base/strings.h"
#include "economy/game_data.h"
#include "engine/content/content_files.h"
#include "framework/log/debug.h"
#include "platform/data_folder.h"
#include "platform/fetch.h"
#include "platform/file_system.h"
#include "platform/key_value_store.h"
#include "utils/compress_tool.h"
#include "utils/crypto_util.h"

namespace DataLoad {
namespace {

constexpr std::string_view PackagedDocument = "gde_data.txt";
constexpr std::string_view SourceSuffix = ".json";

/// With the game's version in it, so that an update never reads tables made for the build before.
std::string TableVersion() { return "table_version_" + GlobalVars::Version(); }

/// FNV-1a: the standard hash may differ from one build to the next.
uint32_t StableHash(std::string_view text) {
  uint32_t hash = 2166136261;
  // The product wraps at 32 bits, as the hash expects. Cache file names rest on this result, so
  // any change here makes existing cache files look out of date.
  for (const unsigned char byte : text) hash = (hash ^ byte) * 16777619;
  return hash;
}

}  // namespace

Task<> InitFromWeb(std::string file) {
  const std::string cached = CacheFile();
  const std::string wanted = ConvertCacheFilename(file);
  // Without a named version whatever is cached will do; a named one must hash to the cached file's
  // name. On a first start both names are empty, `LoadTable` gives an empty text, and the packaged
  // tables are used. A matching cache that does not load is downloaded again.
  if ((wanted.empty() || wanted == cached) && InitFromJson(LoadTable(cached))) co_return;

  if (!wanted.empty()) {
    const std::string json = co_await GetUrlDataAsync(GetUrl(file));
    // Only what has loaded is cached, or one bad download would break every later start.
    if (InitFromJson(json)) {
      // The result is not needed: the tables are in force already, and a failed save only leaves
      // the next start without this cache.
      SaveTable(wanted, json);
      co_return;
    }
  }
  // Nothing is left to fall back on, and a lobby without its tables would fail far from the cause: the start stops
  // here.
  if (!InitFromResources()) throw InvalidOperationException("The game's own tables cannot be loaded.");
}

bool InitFromResources() {
  return InitFromJson(ContentFiles::Exists(PackagedDocument) ? DecryptData(ContentFiles::Read(PackagedDocument))
                                                             : JoinSources());
}

bool InitFromJson(std::string_view text) {
  if (text.empty()) return false;
  try {
    GameData::Load(DecryptData(text));
    return true;
  } catch (const FormatException& error) {
    Debug::LogErrorFormat("cannot load game table : {0}", error.what());
    return false;
  }
}

std::vector<std::string> SourceFiles() { return ContentFiles::List("tables", SourceSuffix); }

std::string SchemaOf(std::string_view sourceFile) {
  // The suffix is cut by length, without a look at it, so the name must end in it:
  // "tables/Quest.json" becomes "tables/Quest", and then "Quest".
  sourceFile.remove_suffix(SourceSuffix.size());
  return Path::FileName(sourceFile);
}

std::string JoinSources() {
  std::vector<std::string> members;
  for (const std::string& file : SourceFiles())
    members.push_back('"' + SchemaOf(file) + "\":" + ContentFiles::Read(file));
  // A file Quest.json that holds [] gives {"Quest":[]}. With no source files the result is {},
  // which `GameData::Load` refuses because it holds no table.
  return '{' + Strings::Join(",", members) + '}';
}

std::string CacheFile() { return KeyValueStore::Preferences().GetString(TableVersion()); }

void SetCacheFile(std::string_view name) {
  KeyValueStore::Preferences().SetString(TableVersion(), std::string(name));
  KeyValueStore::Preferences().Flush();
}

std::string ConvertCacheFilename(std::string_view file) {
  // The same version always gives the same name, which is how `InitFromWeb` knows a current cache
  // without storing the version itself. `DeleteAllTable` finds old files by the prefix.
  return file.empty() ? "" : Format("{0}{1:x8}.bin", PrefixTable, StableHash(file));
}

std::string GetUrl(std::string_view file) {
  return Format("{0}/{1}/config/{2}.txt", Defines::Environment().CdnUrl, Defines::platform, file);
}

Task<std::string> GetUrlDataAsync(std::string url) {
  const HttpResponse response = co_await Fetch({.Url = url});
  // An empty text stands for the failure, and `InitFromWeb` then falls back on the packaged
  // tables.
  if (!response.IsSuccess() || response.Body.empty()) co_return "";
  try {
    co_return DecryptData(response.Body);
  } catch (const Exception& error) {
    Debug::LogErrorFormat("cannot download game table : {0}\n{1}", url, ToText(error));
    co_return "";
  }
}

std::string LoadTable(std::string_view filename) {
  if (filename.empty()) return {};
  try {
    const auto text = FileSystem::Current().TryRead(DataFolder::PathOf(filename));
    return text ? DecryptData(*text) : "";
  } catch (const Exception&) {
    // A damaged cache counts as no cache, and is not logged.
    return {};
  }
}

bool SaveTable(std::string_view filename, std::string_view json) {
  if (filename.empty() || json.empty()) return false;
  try {
    const std::string encrypted = EncryptData(json);
    // The order matters. Encrypting can throw, so it comes while the old cache is still there. The
    // name is recorded last, once the file is written; should the write fail, the old name leads
    // to a deleted file, which `LoadTable` answers with an empty text.
    DeleteAllTable();
    FileSystem::Current().WriteAtomically(DataFolder::PathOf(filename), encrypted);
    SetCacheFile(filename);
    return true;
  } catch (const Exception& error) {
    Debug::LogException(error);
    return false;
  }
}

void DeleteAllTable() {
  FileSystem& files = FileSystem::Current();
  // One failure ends the whole clearing and leaves the remaining files, but `SaveTable` still goes
  // on to write the new one.
  try {
    for (const std::string& name : files.ListFiles(DataFolder::Root())) {
      if (Strings::Contains(name, PrefixTable)) files.Delete(DataFolder::PathOf(name));
    }
  } catch (const Exception& error) {
    Debug::LogException(error);
  }
}

std::string EncryptData(std::string_view text) {
  if (IsEncrypted(text)) return std::string(text);
  // Compression has to come first, since encrypted bytes hardly shrink.
  auto encrypted = CryptoUtil::EncryptAes128ToBase64(CompressTool::CompressGZip(text));
  if (!encrypted) throw InvalidOperationException("The tables cannot be encrypted.");
  return std::move(*encrypted);
}

std::string DecryptData(std::string_view text) {
  // The first character alone decides. JSON that opens with a space or a byte order mark would be
  // taken for the encrypted form.
  if (!IsEncrypted(text)) return std::string(text);
  const auto packed = CryptoUtil::DecryptAes128FromBase64ToBytes(text);
  if (!packed) throw FormatException("The tables cannot be decrypted.");
  return CompressTool::DecompressGZip(*packed);
}

}  // namespace DataLoad
