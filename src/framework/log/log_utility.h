#pragma once

#include <memory>
#include <set>
#include <vector>

#include "framework/enums/enum_factory.h"
#include "framework/log/log.h"

class ITraceHandler;
class LogTagUtility;

using LogTypeFactory = EnumFactory<LogType>;

NAMED_ENUM(HandlerType, None, FileHandler, EngineHandler);

/// What the log lets through, and where it goes.
struct LogSettings {
  /// Errors and exceptions of every tag, to the console.
  static LogSettings CreateDefaultSettings();

  std::vector<int> Tags = {};
  std::vector<LogType> Types = {};
  bool AnyTag = false;
  bool AnyType = false;
  std::vector<HandlerType> BuildHandlers = {};
};

/// The state behind `Log`. It sets itself up on first use from the "LogSettings" asset, if there is one, and from
/// the overrides that the debug panel stored. The setters belong to the main thread.
namespace LogUtility {

/// Starts afresh from these settings and the stored overrides.
void Initialize(const LogSettings& settings);

std::shared_ptr<ITraceHandler> Handler();
const LogTagUtility& TagUtility();
std::vector<int> GetAllTags();
std::vector<LogType> GetAllTypes();

bool IsTagRequired(int tag);
bool IsTypeRequired(LogType type);
std::set<int> ActiveTags();
std::set<LogType> ActiveTypes();
/// These are stored for later runs; an empty set brings the configured one back then.
void SetActiveTags(std::set<int> tags);
void SetActiveTypes(std::set<LogType> types);

bool OverrideFileLoggingEnabled();
void SetOverrideFileLoggingEnabled(bool enabled);

}  // namespace LogUtility
