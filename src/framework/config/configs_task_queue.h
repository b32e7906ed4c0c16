#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "framework/config/configs_pack_process_task.h"

/// How a refresh went, pack by pack, for the debug panel.
struct ConfigsLoadingSummary {
  struct Node {
    ConfigsPackProcessStatus Status;
    bool IsEmbedded;
  };

  /// Of the newest refresh that ran with `EnableDetailedSummary`. Main thread only.
  static std::optional<ConfigsLoadingSummary>& Latest();

  bool Success = false;
  OrderedMap<ConfigsPack, Node> Statuses;
};

/// The packs of one refresh. All or nothing: if one fails, none is saved.
class ConfigsTaskQueue {
 public:
  struct Result {
    bool Success = false;
    OrderedSet<ConfigsPack> Packs = {};
    OrderedMap<std::string, SavedEntry> SavedEntries = {};
    OrderedMap<std::string, ConfigInfo> ConfigsFromSave = {};
  };

  explicit ConfigsTaskQueue(std::shared_ptr<const ConfigsUtils> utils) : _utils(std::move(utils)) {}

  /// All tasks are made before the worker starts.
  std::shared_ptr<ConfigsPackProcessTask> CreateTask(ConfigsPack pack);
  bool HasUnfinishedDownloads() const;

  /// One step of the earliest task that has one for that thread; false when none has.
  bool ProcessOnMainThread() { return Process(true); }
  bool ProcessOnBackgroundThread() { return Process(false); }

  /// A task has failed, or all have finished.
  bool IsOver() const;
  /// Once it is over: saves the configs, or logs which pack failed.
  Result SaveResult() const;
  ConfigsLoadingSummary Summarize(bool success) const;

 private:
  bool Process(bool onMainThread);
  const ConfigsPackProcessTask* FindFailed() const;
  bool SaveConfigPackEntry(Result& result, ConfigsPack pack, const ConfigProcessData& entry) const;

  std::shared_ptr<const ConfigsUtils> _utils;
  OrderedMap<ConfigsPack, std::shared_ptr<ConfigsPackProcessTask>> _queue;
};
