/*
 * Decides which messages pass and which handler receives them. Settings and stored overrides are
 * combined into a route, which is published behind a mutex as a shared pointer to const. Readers
 * take a snapshot of it, while setters copy the route, change the copy and publish that. The first
 * use on the main thread starts the log, and `Log` then filters and forwards through the current
 * route.
 */
#include "framework/log/log_utility.h"

#include <mutex>
#include <thread>

#include "base/console.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "engine/content/resources.h"
#include "framework/context/project_context.h"
#include "framework/log/file_trace_handler.h"
#include "framework/storage/device_storage.h"

namespace {

constexpr std::string_view EnableFileLoggingKey = "EnableFileLogging";
constexpr std::string_view LogTagsKey = "LogTags";
constexpr std::string_view LogTypesKey = "LogTypes";

/// All that a message needs. It is replaced and never changed, so other threads can go on with the one they hold.
struct Route {
  std::set<int> Tags;
  std::set<LogType> Types;
  std::shared_ptr<ITraceHandler> Handler;
};

/// Outside `Global`, which is for the main thread only. `Logging` empties it when it goes.
struct PublishedRoute {
  std::mutex Mutex;
  std::shared_ptr<const Route> Current;
};

// Set during static initialization, which is taken to run on the main thread.
const std::thread::id MainThread = std::this_thread::get_id();

PublishedRoute& Published() {
  static PublishedRoute published;
  return published;
}

std::shared_ptr<const Route> PeekRoute() {
  const std::scoped_lock lock(Published().Mutex);
  return Published().Current;
}

void Publish(std::shared_ptr<const Route> route) {
  const std::scoped_lock lock(Published().Mutex);
  // After the swap the parameter holds the old route. It is released once the lock is gone, so a
  // handler destroyed with it may log without blocking on this mutex.
  Published().Current.swap(route);
}

void Publish(Route route) { Publish(std::make_shared<const Route>(std::move(route))); }

/// Serves while the log starts, and a worker that logs before the main thread ever has.
Route ConsoleRoute() {
  // Both sets are empty, so just errors and exceptions get through. Nothing here touches `Global`
  // or the project context, which lets a worker build it.
  return {{}, {}, std::make_shared<EngineTraceHandler>(LogTagUtility(&Tag_Cooking_Log::Table()), nullptr)};
}

struct Logging {
  LogTagUtility Tags{ProjectContextResolver::LogTags()};
  LogSettings Settings;

  ~Logging() { Publish(nullptr); }
};

IDeviceStorage& Storage() { return ProjectContextResolver::DeviceStorage(); }

// Tags 2 and 5 are stored as "2|5", the form that `LoadSet` splits again.
template <class T>
void SaveSet(std::string_view key, const std::set<T>& members) {
  std::vector<std::string> texts;
  for (const T& member : members) texts.push_back(ToText(member));
  Storage().SetString(key, Strings::Join("|", texts));
}

/// A stored set replaces the configured one.
template <class T, class Parser>
void LoadSet(std::string_view key, std::set<T>& members, Parser parse) {
  const std::string stored = Storage().GetString(key);
  if (stored.empty()) return;
  members.clear();
  for (const std::string_view text : Strings::SplitViews(stored, '|')) {
    // Pieces that don't parse are skipped: "2|x|5" gives 2 and 5. If none parses, the set stays
    // empty.
    if (const std::optional<T> member = parse(text)) members.insert(*member);
  }
}

void ApplyOverrides(Route& route) {
  LoadSet(LogTagsKey, route.Tags, Strings::TryParseInt);
  LoadSet(LogTypesKey, route.Types, [](std::string_view text) { return LogTypeFactory::Parse(text); });
}

std::shared_ptr<ITraceHandler> CreateHandler(HandlerType type) {
  const LogTagUtility& tags = LogUtility::TagUtility();
  switch (type) {
    case HandlerType::EngineHandler:
      return std::make_shared<EngineTraceHandler>(tags, ProjectContextResolver::Logger());
    case HandlerType::FileHandler:
      return std::make_shared<FileTraceHandler>(tags, ProjectContextResolver::Version().ClientVerString());
    // An unlisted type gets a handler too, so callers need no null check.
    default: return std::make_shared<EmptyTraceHandler>();
  }
}

std::shared_ptr<ITraceHandler> CreateHandler(const std::vector<HandlerType>& types) {
  if (types.size() <= 1) return CreateHandler(types.empty() ? HandlerType::None : types.front());
  std::vector<std::shared_ptr<ITraceHandler>> handlers;
  for (const HandlerType type : types) handlers.push_back(CreateHandler(type));
  return std::make_shared<CompositeTraceHandler>(std::move(handlers));
}

void InstallHandler(Route route) {
  // The stored switch replaces the whole configured list with the file handler alone.
  route.Handler = LogUtility::OverrideFileLoggingEnabled() ? CreateHandler(HandlerType::FileHandler)
                                                           : CreateHandler(Global<Logging>().Settings.BuildHandlers);
  // Initialized before it is published, so other threads can't trace through a handler that isn't
  // ready. If this throws, the previous route stays in force.
  route.Handler->Init();
  Publish(std::move(route));
}

/// The settings as the content file LogSettings.asset.xml.
struct LogSettingsAsset final : DataAsset, LogSettings {
  void Describe(Fields& f) override {
    f("Tags", Tags);
    f("Types", Types);
    f("AnyTag", AnyTag);
    f("AnyType", AnyType);
    f("BuildHandlers", BuildHandlers);
  }
};

REGISTER_COMPONENT_AS(LogSettingsAsset, "LogSettings");

LogSettings LoadSettings() {
  const Ref<LogSettingsAsset> asset = Resources::Load<LogSettingsAsset>("LogSettings");
  // Copies just the settings part out of the asset, so the result doesn't depend on the asset's
  // lifetime.
  return asset ? LogSettings(*asset) : LogSettings::CreateDefaultSettings();
}

void StartUp() {
  // Loading the settings may itself log. With a route already in place, such a message finds it
  // instead of starting the log again.
  Publish(ConsoleRoute());
  try {
    LogUtility::Initialize(LoadSettings());
  } catch (const std::exception& error) {
    // The defaults are installed before the error is reported, so the report goes through them.
    // Should they fail as well, the console route remains.
    Guarded([] { LogUtility::Initialize(LogSettings::CreateDefaultSettings()); });
    Log::TraceException(error, true);
  }
}

std::shared_ptr<const Route> CurrentRoute() {
  if (auto route = PeekRoute()) return route;
  if (std::this_thread::get_id() != MainThread) return std::make_shared<const Route>(ConsoleRoute());
  StartUp();
  return PeekRoute();
}

}  // namespace

LogSettings LogSettings::CreateDefaultSettings() {
  return {.Types = {LogType::Error, LogType::Exception}, .AnyTag = true, .BuildHandlers = {HandlerType::EngineHandler}};
}

void LogUtility::Initialize(const LogSettings& settings) {
  // Stored first, because `InstallHandler` reads the handler list from here.
  Global<Logging>().Settings = settings;
  const std::vector<int> tags = settings.AnyTag ? GetAllTags() : settings.Tags;
  const std::vector<LogType> types = settings.AnyType ? GetAllTypes() : settings.Types;
  Route route{{tags.begin(), tags.end()}, {types.begin(), types.end()}, nullptr};
  // Applied last, so a stored set wins even over `AnyTag`: with "2|5" stored, only tags 2 and 5
  // are active.
  ApplyOverrides(route);
  InstallHandler(std::move(route));
}

// The caller shares ownership, so the handler survives a route change in the middle of a call.
std::shared_ptr<ITraceHandler> LogUtility::Handler() { return CurrentRoute()->Handler; }
const LogTagUtility& LogUtility::TagUtility() { return Global<Logging>().Tags; }
std::vector<int> LogUtility::GetAllTags() { return TagUtility().Values(); }
std::vector<LogType> LogUtility::GetAllTypes() { return EnumValues<LogType>(); }
bool LogUtility::IsTagRequired(int tag) { return CurrentRoute()->Tags.contains(tag); }
bool LogUtility::IsTypeRequired(LogType type) { return CurrentRoute()->Types.contains(type); }
std::set<int> LogUtility::ActiveTags() { return CurrentRoute()->Tags; }
std::set<LogType> LogUtility::ActiveTypes() { return CurrentRoute()->Types; }

void LogUtility::SetActiveTags(std::set<int> tags) {
  // Copying keeps the current handler, so changing the filter neither initializes a handler nor
  // opens a new file.
  Route route = *CurrentRoute();
  route.Tags = std::move(tags);
  SaveSet(LogTagsKey, route.Tags);
  Publish(std::move(route));
}

void LogUtility::SetActiveTypes(std::set<LogType> types) {
  Route route = *CurrentRoute();
  route.Types = std::move(types);
  SaveSet(LogTypesKey, route.Types);
  Publish(std::move(route));
}

bool LogUtility::OverrideFileLoggingEnabled() { return Storage().GetBool(EnableFileLoggingKey); }

void LogUtility::SetOverrideFileLoggingEnabled(bool enabled) {
  Route route = *CurrentRoute();
  // Must come before `InstallHandler`, which reads this switch back from storage. Switching off
  // leaves the active sets as they are.
  Storage().SetBool(EnableFileLoggingKey, enabled);
  if (enabled) ApplyOverrides(route);
  InstallHandler(std::move(route));
}

bool Log::IsTraceRequired(LogType type, int tag) {
  // An error passes with any tag. A warning with tag 5 needs both Warning among the types and 5
  // among the tags.
  return IsMandatoryType(type) || (LogUtility::IsTypeRequired(type) && LogUtility::IsTagRequired(tag));
}

void Log::Write(int tag, LogType type, LogContext context, std::string_view message) {
  if (IsTraceRequired(type, tag)) Guarded([&] { LogUtility::Handler()->Trace(tag, type, context, message); });
}

void Log::TraceException(const std::exception& error, bool important) {
  // Neither the type nor the tag filter applies to exceptions logged this way.
  Guarded([&] { LogUtility::Handler()->TraceException(error, important); });
}

void Log::TraceException(const std::exception_ptr& error, bool important) {
  try {
    // Rethrowing is how the object behind the pointer can be reached and its type told apart.
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& thrown) {
    TraceException(thrown, important);
  } catch (...) {
    // Not every throw is an exception object, and the log must never hand one back.
    TraceException(Exception("Unknown exception."), important);
  }
}
