#include "framework/config/configs_loader.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include "base/frame_time.h"
#include "framework/config/config_exceptions.h"
#include "framework/config/config_pack_loader.h"
#include "framework/config/configs_loader_state.h"
#include "framework/config/configs_processor.h"
#include "framework/config/configs_task_queue.h"
#include "framework/context/engine_context.h"
#include "framework/context/version_info.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/xml/xml_utils.h"

namespace {

bool IsDownloadable(ConfigsPack pack) { return pack == ConfigsPack::Events || pack == ConfigsPack::Purchases; }

void RunInParallel(const std::vector<std::function<void()>>& actions) {
  std::atomic<size_t> next = 0;
  const auto work = [&] {
    for (size_t i = next++; i < actions.size(); i = next++) SafeCallWrapper::Call(actions[i], "PreloadConfigs");
  };
  std::vector<std::jthread> workers(
      std::min<size_t>(actions.size(), std::max(1u, std::thread::hardware_concurrency())));
  for (std::jthread& worker : workers) worker = std::jthread(work);
}

}  // namespace

ConfigsLoader::ConfigsLoader(const VersionInfo& version, std::shared_ptr<const ConfigsUtils> utils,
                             Ref<IConfigPackLoader> packLoader)
    : _utils(std::move(utils)),
      _packLoader(std::move(packLoader)),
      _state(std::make_unique<ConfigsLoaderState>(_utils, version.ClientUniqueVer())) {
  EngineContext::AddUpdateCallbackSafe({this, &ConfigsLoader::ProcessTasks});
  EngineContext::AddDestroyCallbackSafe({this, &ConfigsLoader::StopBackgroundProcessing});
}

ConfigsLoader::~ConfigsLoader() = default;

std::shared_ptr<IConfig> ConfigsLoader::GetOutdatable(const ConfigKey& key, bool& isOutdated) {
  isOutdated = false;
  if (std::shared_ptr<IConfig> saved = _state->GetSaved(key)) return saved;
  const ConfigSetup* setup = _utils->Settings().TryCreateSetup(key.Name);
  isOutdated = setup && !_state->IsPackDownloaded(setup->Pack);
  return GetEmbedded(key);
}

std::shared_ptr<IConfig> ConfigsLoader::GetEmbedded(const ConfigKey& key) {
  if (std::shared_ptr<IConfig> cached = _state->FindEmbedded(key)) return cached;
  const std::optional<XmlDocument> document = XmlUtils::LoadXmlDocumentFromAssets(_utils->GetEmbeddedConfigPath(key));
  return document ? _state->LoadEmbedded(key, *document) : nullptr;
}

bool ConfigsLoader::HasConfigInSave(const ConfigKey& key) const { return _state->HasSavedEntry(key); }

void ConfigsLoader::Unload(const ConfigKey& key) { _state->Unload(key); }

void ConfigsLoader::ClearEmbeddedConfigs() { _state->ClearEmbeddedConfigs(); }

TimeSpan ConfigsLoader::Preload(const std::vector<ConfigKey>& keys) {
  const TimeSpan start = Clock::Monotonic();
  ConfigsLoaderState* state = _state.get();
  OrderedSet<std::string> seen;
  std::vector<std::function<void()>> actions;
  for (const ConfigKey& key : keys) {
    if (!seen.Add(key.FileName())) continue;
    if (HasConfigInSave(key)) {
      actions.emplace_back([state, key] { state->GetSaved(key); });
    } else if (!state->FindEmbedded(key)) {
      // Content files are the main thread's.
      const std::optional<XmlDocument> document =
          XmlUtils::LoadXmlDocumentFromAssets(_utils->GetEmbeddedConfigPath(key));
      if (document) actions.emplace_back([state, key, document] { state->LoadEmbedded(key, *document); });
    }
  }
  const TimeSpan reading = Clock::Monotonic() - start;
  RunInParallel(actions);
  return reading;
}

Promise<> ConfigsLoader::DownloadNewestConfigs() {
  if (IsTooSoon()) return Promise<>::Resolved();
  if (_queue) return _queue->HasUnfinishedDownloads() ? _commonPromise : Promise<>::Resolved();

  const ConfigsSettings& settings = _utils->Settings();
  if (!settings.EnableConfigs) {
    for (const ConfigsPack pack : settings.Packs) _state->MarkPackDownloaded(pack);
    return Promise<>::Resolved();
  }

  _commonPromise = Promise<>();
  _queue = std::make_unique<ConfigsTaskQueue>(_utils);
  // All tasks first: a download that ends at once must not start the worker on half a queue.
  std::vector<std::shared_ptr<ConfigsPackProcessTask>> tasks;
  for (const ConfigsPack pack : settings.Packs) {
    if (IsDownloadable(pack)) tasks.push_back(_queue->CreateTask(pack));
  }
  for (const auto& task : tasks) StartDownload(task);
  TryStartProcessing();
  return _commonPromise;
}

bool ConfigsLoader::IsTooSoon() {
  const ConfigsSettings& settings = _utils->Settings();
  if (!settings.EnableRequestPeriodCheck()) return false;
  const float now = FrameTime::RealTime();
  if (_lastRequestTime && *_lastRequestTime + settings.RequestPeriod.TotalSeconds() > now) return true;
  _lastRequestTime = now;
  return false;
}

void ConfigsLoader::StartDownload(std::shared_ptr<ConfigsPackProcessTask> task) {
  Promise<>::Resolved()
      .Then(this, [this, task] { return _packLoader->DownloadConfigPacks(*_state, task); })
      .Catch([task](const Failure& error) {
        Log::TraceException(ConfigPackDownloadException(EnumName(task->Pack), error));
        task->DownloadFailed("");
      })
      .Then(this, [this] { TryStartProcessing(); });
}

void ConfigsLoader::TryStartProcessing() {
  if (!_queue || _queue->HasUnfinishedDownloads() || _processor) return;
  _processor = std::make_unique<ConfigsProcessor>(
      *_queue, [state = _state.get(), queue = _queue.get()] { return state->Commit(*queue); });
}

void ConfigsLoader::ProcessTasks() {
  if (!_processor) return;
  _processor->ProcessOnMainThread();
  const std::optional<bool> success = _processor->Result();
  if (!success) return;

  // A continuation may let go of the loader, or start the next refresh.
  const Ref<ConfigsLoader> self = this;
  _processor.reset();
  if (_utils->Settings().EnableDetailedSummary) ConfigsLoadingSummary::Latest() = _queue->Summarize(*success);
  _queue.reset();
  std::exchange(_commonPromise, {}).Resolve();
  EventManager::Fire(Configs_Updated{});
  _configsLoaded = true;
}

void ConfigsLoader::StopBackgroundProcessing() {
  if (_processor) _processor->Stop();
}
