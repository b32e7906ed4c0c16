/*
 * Carries the packs of one refresh from their creation to the disk. Both threads step the tasks
 * through one shared scan in queue order, each asking for work of its own kind, until a task fails
 * or all have finished. Only then is SaveResult meant to run: it looks for a failed task before it
 * writes the first file, and gathers what was written into the result.
 */
#include "framework/config/configs_task_queue.h"

#include <algorithm>

#include "base/async_state.h"
#include "base/singleton.h"
#include "framework/config/config_exceptions.h"
#include "framework/log/log.h"
#include "framework/storage/file_utils.h"
#include "framework/xml/xml_utils.h"

std::optional<ConfigsLoadingSummary>& ConfigsLoadingSummary::Latest() {
  return Global<std::optional<ConfigsLoadingSummary>>();
}

std::shared_ptr<ConfigsPackProcessTask> ConfigsTaskQueue::CreateTask(ConfigsPack pack) {
  return _queue.Add(pack, std::make_shared<ConfigsPackProcessTask>(_utils, pack));
}

bool ConfigsTaskQueue::HasUnfinishedDownloads() const {
  return std::ranges::any_of(
      _queue, [](const auto& item) { return item.second->Status() == ConfigsPackProcessStatus::Downloading; });
}

bool ConfigsTaskQueue::IsOver() const {
  // One failure ends the refresh even while other packs are still downloading. An empty queue is
  // over at once, because all_of holds for no items.
  return FindFailed() || std::ranges::all_of(_queue, [](const auto& item) { return item.second->IsFinished(); });
}

ConfigsTaskQueue::Result ConfigsTaskQueue::SaveResult() const {
  if (const ConfigsPackProcessTask* failed = FindFailed()) {
    Log::TraceErrorFormat(LogTag::Configs, "ConfigsLoader: processing new configs failed: {0} = {1}", failed->Pack,
                          failed->Status());
    return {};
  }
  Result result{.Success = true};
  for (const auto& [pack, task] : _queue) {
    for (const ConfigProcessData& entry : task->Configs()) {
      // A write that fails discards the whole result, so the caller gets Success false with no
      // packs or entries in it.
      if (!SaveConfigPackEntry(result, pack, entry)) return {};
    }
    result.Packs.Add(pack);
  }
  return result;
}

ConfigsLoadingSummary ConfigsTaskQueue::Summarize(bool success) const {
  ConfigsLoadingSummary summary{.Success = success};
  for (const auto& [pack, task] : _queue) summary.Statuses.Add(pack, {task->Status(), task->IsEmbedded()});
  return summary;
}

bool ConfigsTaskQueue::Process(bool onMainThread) {
  // any_of stops at the first task that reports a step done, so a call does at most one such step
  // and earlier packs go first. After a failure neither thread gets more work.
  return !FindFailed() &&
         std::ranges::any_of(_queue, [&](const auto& item) { return item.second->Process(onMainThread); });
}

const ConfigsPackProcessTask* ConfigsTaskQueue::FindFailed() const {
  for (const auto& [pack, task] : _queue) {
    if (task->IsFailed()) return task.get();
  }
  return nullptr;
}

bool ConfigsTaskQueue::SaveConfigPackEntry(Result& result, ConfigsPack pack, const ConfigProcessData& entry) const {
  const XmlSaveResult saved = XmlUtils::SaveXmlContentToDirectory(
      entry.Content, entry.FileName, _utils->Settings().EnableEncryptConfigs, true, entry.RootPath);
  if (!saved.Success) {
    Log::TraceException(ConfigPackProcessException(EnumName(pack), Failure(saved.Exception)));
    return false;
  }
  XmlUtils::MarkAsNoBackupXmlDocumentInDirectory(entry.FileName, entry.RootPath);
  result.ConfigsFromSave.Set(entry.FileName, entry.Info);
  // The checksum is taken from the content as handed to the writer, so it does not depend on
  // whether the file is stored as Base64.
  result.SavedEntries.Set(entry.FileName, {HashUtils::Crc32String(entry.Content)});
  return true;
}
