#include "framework/config/configs_loader_state.h"

#include "base/async_state.h"
#include "framework/config/config.h"
#include "framework/config/config_exceptions.h"
#include "framework/config/configs_task_queue.h"
#include "framework/log/log.h"
#include "framework/storage/io_exception_filter.h"
#include "framework/xml/xml_utils.h"

ConfigsLoaderState::ConfigsLoaderState(std::shared_ptr<const ConfigsUtils> utils, int clientVersion)
    : _utils(std::move(utils)), _clientVersion(clientVersion), _folder(XmlUtils::GetDefaultDataDirectory()) {
  // Globals are made on the main thread only, and the worker may be the first to record a failed write.
  IOExceptionFilter::FilterFirst([](const WriteFileException&) { return false; });
  if (_utils->Settings().EnableConfigs) LoadIndex();
}

bool ConfigsLoaderState::HasSavedEntry(const ConfigKey& key) const {
  const std::lock_guard lock(_mutex);
  return _savedEntries.Contains(key.FileName());
}

std::shared_ptr<IConfig> ConfigsLoaderState::GetSaved(const ConfigKey& key) {
  const std::string fileName = key.FileName();
  std::unique_lock lock(_mutex);
  if (const ConfigInfo* cached = _configsFromSave.Find(fileName)) return cached->Config;
  if (!_savedEntries.Contains(fileName)) return nullptr;
  lock.unlock();

  const std::shared_lock files(_filesMutex);
  lock.lock();
  const SavedEntry* found = _savedEntries.Find(fileName);
  if (!found) return nullptr;
  const SavedEntry entry = *found;
  lock.unlock();

  const std::shared_ptr<IConfig> config = ReadSavedFile(key, entry);
  if (!config) XmlUtils::DeleteSavedXmlDocumentInDirectory(fileName, _folder);
  lock.lock();
  if (config) {
    _configsFromSave.Set(fileName, {config, key.Variant, fileName});
  } else {
    _savedEntries.Remove(fileName);
  }
  return config;
}

std::shared_ptr<IConfig> ConfigsLoaderState::ReadSavedFile(const ConfigKey& key, const SavedEntry& entry) const {
  const XmlLoadResult file = XmlUtils::LoadXmlDocumentFromDirectory(
      key.FileName(), _utils->Settings().EnableEncryptConfigs, entry.Crc32, _folder);
  try {
    const std::shared_ptr<IConfig> config = key.Create();
    if (file.Root() && config->Load(file.Root())) return config;
  } catch (const std::exception& error) {
    Log::TraceException(ConfigException_Parse(key.FileName(), error));
  }
  return nullptr;
}

std::shared_ptr<IConfig> ConfigsLoaderState::FindEmbedded(const ConfigKey& key) const {
  const std::lock_guard lock(_mutex);
  const ConfigInfo* cached = _embeddedConfigs.Find(key.FileName());
  return cached ? cached->Config : nullptr;
}

std::shared_ptr<IConfig> ConfigsLoaderState::LoadEmbedded(const ConfigKey& key, const XmlDocument& document) {
  if (!document.Root()) return nullptr;
  try {
    const std::shared_ptr<IConfig> config = key.Create();
    if (config->Load(document.Root())) {
      const std::lock_guard lock(_mutex);
      _embeddedConfigs.TryAdd(key.FileName(), {config, key.Variant, key.FileName()});
    }
    return config;
  } catch (const std::exception& error) {
    Log::TraceException(ConfigException_Parse(key.FileName(), error));
    return nullptr;
  }
}

void ConfigsLoaderState::Unload(const ConfigKey& key) {
  const std::lock_guard lock(_mutex);
  _configsFromSave.Remove(key.FileName());
  _embeddedConfigs.Remove(key.FileName());
}

void ConfigsLoaderState::ClearEmbeddedConfigs() {
  const std::lock_guard lock(_mutex);
  _embeddedConfigs.Clear();
}

bool ConfigsLoaderState::Commit(const ConfigsTaskQueue& queue) {
  const std::lock_guard files(_filesMutex);
  const ConfigsTaskQueue::Result result = queue.SaveResult();
  {
    const std::lock_guard lock(_mutex);
    for (const ConfigsPack pack : result.Packs) _downloadedConfigsPacks.Add(pack);
    for (const auto& [name, entry] : result.SavedEntries) _savedEntries.Set(name, entry);
    for (const auto& [name, info] : result.ConfigsFromSave) _configsFromSave.Set(name, info);
    _latestSuccess = result.Success;
  }
  if (result.Success) SaveIndex();
  return result.Success;
}

bool ConfigsLoaderState::LatestSuccess() const {
  const std::lock_guard lock(_mutex);
  return _latestSuccess;
}

bool ConfigsLoaderState::IsPackDownloaded(ConfigsPack pack) const {
  const std::lock_guard lock(_mutex);
  return _downloadedConfigsPacks.Contains(pack);
}

void ConfigsLoaderState::MarkPackDownloaded(ConfigsPack pack) {
  const std::lock_guard lock(_mutex);
  _downloadedConfigsPacks.Add(pack);
}

void ConfigsLoaderState::LoadIndex() {
  const ConfigsSettings& settings = _utils->Settings();
  const XmlLoadResult index =
      XmlUtils::LoadXmlDocumentFromDirectory(settings.ConfigsFilename, settings.EnableEncryptConfigs, 0, _folder);
  if (const XmlNode root = index.Root(); root && root.GetAttrValue("client", 0) == _clientVersion) {
    try {
      const std::vector<std::string> packs = root.LoadNodeList("pack", "name");
      _savedEntries = root.LoadNodeDict<SavedEntry>("config");
      for (const std::string& pack : packs) _downloadedConfigsPacks.Add(Factory_Configs_Pack::Parse(pack));
      return;
    } catch (const InvalidOperationException&) {
      // An entry without a name: the index is as good as missing.
    }
  }
  XmlUtils::DeleteSavedXmlDocumentInDirectory(settings.ConfigsFilename, _folder);
}

void ConfigsLoaderState::SaveIndex() const {
  const XmlDocument index;
  const XmlNode root = index.CreateRoot();
  root.AddAttrValue("client", _clientVersion);
  {
    const std::lock_guard lock(_mutex);
    root.SaveNodeDict("config", _savedEntries);
    root.SaveNodeList("pack", "name", _downloadedConfigsPacks);
  }

  const std::string& name = _utils->Settings().ConfigsFilename;
  const XmlSaveResult saved =
      XmlUtils::SaveXmlDocumentToDirectory(index, name, _utils->Settings().EnableEncryptConfigs, true, _folder);
  if (saved.Success) return XmlUtils::MarkAsNoBackupXmlDocumentInDirectory(name, _folder);
  XmlUtils::DeleteSavedXmlDocumentInDirectory(name, _folder);
  Log::TraceException(ConfigPackProcessException(name, Failure(saved.Exception)));
}
