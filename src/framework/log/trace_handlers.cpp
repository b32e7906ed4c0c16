/*
 * Writes log messages as console lines and passes them on to an optional crash logger. The
 * composite handler repeats each call to its handlers in list order, while the engine handler
 * builds the line from the tag's name, the message and the subject's path. Tag names come from a
 * table that is filled once, in the constructor. Exceptions take a route of their own, where they
 * are wrapped before either output sees them.
 */
#include "framework/log/trace_handlers.h"

#include "base/console.h"
#include "base/strings.h"
#include "engine/scene/scene_object.h"
#include "framework/exceptions.h"

namespace {

// A type without a case of its own counts as an error, so a new one shows up as serious until it
// is listed here.
Severity SeverityOf(LogType type) {
  switch (type) {
    case LogType::Log: return Severity::Info;
    case LogType::Warning: return Severity::Warning;
    case LogType::Exception: return Severity::Exception;
    default: return Severity::Error;
  }
}

// An object gives its path alone; a component gives its type and its object's path, such as "Door
// on Root/Gate"; any other subject gives just its type.
std::string Describe(const Object& subject) {
  if (const auto* object = dynamic_cast<const SceneObject*>(&subject)) return object->Path();
  const auto* component = dynamic_cast<const Component*>(&subject);
  return TypeName(typeid(subject)) + (component ? " on " + component->GetObject().Path() : "");
}

}  // namespace

std::string ContextSuffix(LogContext context) {
  if (!context.Subject || context.Subject->IsDestroyed()) return {};
  return " (" + Describe(*context.Subject) + ")";
}

LogTagUtility::LogTagUtility(const EnumTable* projectTags) {
  // The framework's tags go in first, so a project tag with the same number is the one reported
  // and takes over the name.
  Add(LogTag::Table());
  if (projectTags) Add(*projectTags);
}

void LogTagUtility::Add(const EnumTable& tags) {
  for (const auto& [name, value] : tags.Members()) {
    // Must run before the assignment below, while `GetName` still returns the earlier name for the
    // message.
    if (Contains(value))
      Console::Error(Format("Duplicated log tags for {0}: '{1}' and '{2}'", value, name, GetName(value)));
    _valueToName[value] = name;
  }
}

std::vector<int> LogTagUtility::Values() const {
  std::vector<int> values;
  for (const auto& [value, name] : _valueToName) values.push_back(value);
  return values;
}

std::vector<std::string> LogTagUtility::Names() const {
  std::vector<std::string> names;
  for (const auto& [value, name] : _valueToName) names.push_back(name);
  return names;
}

std::string LogTagUtility::GetName(int tag) const { return Contains(tag) ? *_valueToName.Find(tag) : ""; }

void EngineTraceHandler::Trace(int tag, LogType type, LogContext context, std::string_view message) {
  // Returns before both outputs, so the crash logger doesn't hear these messages either.
  if (tag == LogTag::System) return;
  Console::Write(SeverityOf(type), Format("{0}: {1}{2}", _tags.GetName(tag), message, ContextSuffix(context)));
  // Gets the bare message, without the tag's name or the subject's path.
  if (_extendedLogger) _extendedLogger->TraceMessage(type, message);
}

void EngineTraceHandler::TraceException(const std::exception& error, bool important) {
  // Calls itself once with the wrapped error; this ends only because `Wrap` yields a
  // `WrapperException`, which fails the test the second time.
  if (!dynamic_cast<const WrapperException*>(&error)) return TraceException(WrapperException::Wrap(error), important);
  Console::Error(FullText(error));
  if (_extendedLogger) _extendedLogger->TraceException(error, important);
}

void CompositeTraceHandler::Init() {
  for (const auto& handler : _handlers) handler->Init();
}

void CompositeTraceHandler::Trace(int tag, LogType type, LogContext context, std::string_view message) {
  for (const auto& handler : _handlers) handler->Trace(tag, type, context, message);
}

void CompositeTraceHandler::TraceException(const std::exception& error, bool important) {
  for (const auto& handler : _handlers) handler->TraceException(error, important);
}

std::string CompositeTraceHandler::ToString() const {
  std::vector<std::string> names;
  for (const auto& handler : _handlers) names.push_back(handler->ToString());
  return "[" + Strings::Join(", ", names) + "]";
}
