#include "framework/config/configs_pack_process_task.h"

#include "framework/config/config.h"
#include "framework/config/config_exceptions.h"
#include "framework/log/log.h"
#include "framework/xml/xml_utils.h"
#include "platform/compression.h"
#include "platform/file_system.h"

bool ConfigsPackProcessTask::IsFailed() const {
  const Stage status = Status();
  return status == Stage::DownloadFailed || status == Stage::UnpackFailed || status == Stage::ParsingFailed ||
         status == Stage::ProcessingFailed || status == Stage::LoadingFailed;
}

void ConfigsPackProcessTask::DownloadFailed(std::string url) {
  _url = std::move(url);
  _status = Stage::DownloadFailed;
}

void ConfigsPackProcessTask::ArchiveReady(std::string data, std::string url) {
  _data = std::move(data);
  _url = std::move(url);
  _status = Stage::ArchiveReady;
}

void ConfigsPackProcessTask::PrepareForFinish(bool fromCache, std::string url) {
  _fromCache = fromCache;
  _url = std::move(url);
  _status = Stage::PrepareForFinish;
}

bool ConfigsPackProcessTask::Process(bool onMainThread) {
  // Read once: between two readings the other thread could hand over a step that is not ours.
  const Stage status = Status();
  const bool isMainThreadRequired = status == Stage::PrepareForProcessing || status == Stage::PrepareForFinish;
  if (isMainThreadRequired != onMainThread) return false;

  using Self = ConfigsPackProcessTask;
  switch (status) {
    case Stage::ArchiveReady: Unpack(); return true;
    case Stage::Parsing: StepEntry(&Self::ParseEntry, Stage::PrepareForProcessing, Stage::ParsingFailed); return true;
    case Stage::PrepareForProcessing: PrepareValidator(); return true;
    case Stage::Processing: StepEntry(&Self::ValidateEntry, Stage::Loading, Stage::ProcessingFailed); return true;
    case Stage::Loading: StepEntry(&Self::LoadEntry, Stage::PrepareForFinish, Stage::LoadingFailed); return true;
    case Stage::PrepareForFinish: Finish(); return true;
    default: return false;
  }
}

void ConfigsPackProcessTask::Unpack() {
  try {
    for (ZipEntry& entry : Zip::Unpack(std::exchange(_data, {}))) {
      const std::string name = Path::FileName(entry.Name);
      const std::optional<ConfigSetup> setup = _utils->TryCreateSetupByFileName(name);
      if (name.starts_with('.') || !setup || setup->Pack != Pack) continue;
      _configs.push_back({setup->Key, name, ConfigsUtils::GetSchemaPath(name), std::move(entry.Bytes)});
    }
    _status = Stage::Parsing;
  } catch (const std::exception& error) {
    Log::TraceException(ConfigPackProcessException(_url, error));
    Fail(Stage::UnpackFailed);
  }
}

void ConfigsPackProcessTask::StepEntry(EntryStep step, Stage done, Stage failed) {
  if (_nextEntry == _configs.size()) {
    _nextEntry = 0;
    _status = done;
    return;
  }
  ConfigProcessData& entry = _configs[_nextEntry++];
  try {
    if ((this->*step)(entry)) return;
  } catch (const std::exception& error) {
    Log::TraceException(ConfigPackProcessException(EnumName(Pack), ConfigException_Parse(entry.FileName, error)));
  }
  Fail(failed);
}

bool ConfigsPackProcessTask::ParseEntry(ConfigProcessData& entry) {
  const XmlLoadResult result = XmlUtils::TextToXmlDocument(entry.Content);
  if (!result.Success) std::rethrow_exception(result.Exception);
  entry.RawXmlDoc = result.Document;
  return true;
}

bool ConfigsPackProcessTask::ValidateEntry(ConfigProcessData& entry) {
  if (!entry.RawXmlDoc->Root()) throw InvalidXmlDocumentException();
  return !_utils->Settings().EnableRuntimeValidate ||
         _validator.ValidateXmlDocument(entry.FileName, *entry.RawXmlDoc, entry.SchemaPath);
}

bool ConfigsPackProcessTask::LoadEntry(ConfigProcessData& entry) {
  const std::shared_ptr<IConfig> config = entry.Key.Create();
  if (!config->Load(entry.RawXmlDoc->Root()) && _utils->Settings().EnableRuntimeValidate)
    throw InvalidXmlDocumentException();
  entry.RawXmlDoc.reset();
  entry.Info = {config, entry.Key.Variant, entry.FileName};
  return true;
}

void ConfigsPackProcessTask::PrepareValidator() {
  for (const ConfigProcessData& entry : _configs) _validator.PreloadSchemaSet(entry.SchemaPath);
  _status = Stage::Processing;
}

void ConfigsPackProcessTask::Finish() {
  for (ConfigProcessData& entry : _configs) entry.RootPath = XmlUtils::GetDefaultDataDirectory();
  _status = Stage::Finished;
}

void ConfigsPackProcessTask::Fail(Stage status) {
  _configs.clear();
  _status = status;
}
