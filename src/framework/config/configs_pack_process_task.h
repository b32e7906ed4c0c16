#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/enum.h"
#include "framework/config/config_info.h"
#include "framework/config/configs_utils.h"
#include "framework/config/xml_validator.h"

NAMED_ENUM(ConfigsPackProcessStatus, Downloading, DownloadFailed, ArchiveReady, UnpackFailed, Parsing, ParsingFailed,
           PrepareForProcessing, Processing, ProcessingFailed, Loading, LoadingFailed, PrepareForFinish, Finished);

/// One file of an archive on its way to being a config.
struct ConfigProcessData {
  ConfigKey Key;
  std::string FileName;
  std::string SchemaPath;
  std::string Content;
  /// The folder to save it in.
  std::string RootPath = {};
  /// From parsing until loading.
  std::optional<XmlDocument> RawXmlDoc = {};
  ConfigInfo Info = {};
};

/// Carries one pack from its download to loaded configs, one small step at a time.
///
/// The status says which thread owns the task. Any thread may read it, and changing it hands all the rest over.
class ConfigsPackProcessTask {
 public:
  ConfigsPackProcessTask(std::shared_ptr<const ConfigsUtils> utils, ConfigsPack pack)
      : Pack(pack), _utils(std::move(utils)) {}

  ConfigsPackProcessStatus Status() const { return _status; }
  bool IsFailed() const;
  bool IsFinished() const { return Status() == ConfigsPackProcessStatus::Finished; }
  /// The pack brought nothing, so the built-in copies stand.
  bool IsEmbedded() const { return IsFinished() && _configs.empty() && !_fromCache; }
  /// Once finished.
  const std::vector<ConfigProcessData>& Configs() const { return _configs; }

  // The three outcomes of a download.
  void DownloadFailed(std::string url);
  void ArchiveReady(std::string data, std::string url);
  void PrepareForFinish(bool fromCache, std::string url);

  /// Runs the next step if it belongs to that thread, and tells whether there was one.
  bool Process(bool onMainThread);

  const ConfigsPack Pack;

 private:
  using Stage = ConfigsPackProcessStatus;
  using EntryStep = bool (ConfigsPackProcessTask::*)(ConfigProcessData&);

  void Unpack();
  void StepEntry(EntryStep step, Stage done, Stage failed);
  bool ParseEntry(ConfigProcessData& entry);
  bool ValidateEntry(ConfigProcessData& entry);
  bool LoadEntry(ConfigProcessData& entry);
  void PrepareValidator();
  void Finish();
  void Fail(Stage status);

  std::shared_ptr<const ConfigsUtils> _utils;
  std::atomic<Stage> _status = Stage::Downloading;
  std::string _url;
  bool _fromCache = false;
  std::string _data;
  std::vector<ConfigProcessData> _configs;
  std::size_t _nextEntry = 0;
  XmlValidator _validator{_utils};
};
