/*
 * Writes and reads texts as compressed files or as entries of the profile store. The file calls
 * run inside Guarded, so a failure becomes false or none. The store calls pass the text on
 * uncompressed, and only a failed flush brings up the toast.
 */
#include "utils/core/save_load_tool.h"

#include "base/console.h"
#include "platform/file_system.h"
#include "platform/key_value_store.h"
#include "utils/compress_tool.h"
#include "utils/lobby/term_format.h"
#include "utils/lobby/toast_utils.h"

namespace SaveLoadTool {

bool SaveLocalString(const std::string& path, std::string_view data) {
  // Compression runs before the write starts, so an error in it leaves an existing file as it was.
  return Guarded([&] { FileSystem::Current().WriteAtomically(path, CompressTool::CompressGZipFromString(data)); });
}

std::optional<std::string> LoadLocalString(const std::string& path) {
  std::optional<std::string> text;
  if (ExistLocalString(path))
    Guarded([&] { text = CompressTool::DecompressGZipToString(FileSystem::Current().Read(path)); });
  return text;
}

bool ExistLocalString(const std::string& path) { return FileSystem::Current().FileExists(path); }

bool SaveKv(std::string_view key, std::string_view text) {
  KeyValueStore::Profile().SetString(key, std::string(text));
  if (KeyValueStore::Profile().Flush()) return true;
  ToastUtils::Show(AppUtils::TermFormat("Text_NotEnoughStorage"));
  return false;
}

std::string LoadKvString(std::string_view key, std::string_view defaultValue) {
  return KeyValueStore::Profile().GetString(key, defaultValue);
}

}  // namespace SaveLoadTool
