/*
 * Writes straight to the console, appending the context's suffix where a context is given. Errors,
 * exceptions and `LogAll` are written in any build, while the rest depends on the compile-time
 * verbose flag. The format variants build the text first and pass it to the plain function of the
 * same severity.
 */
#pragma once

#include <exception>
#include <string_view>

#include "base/console.h"
#include "base/format.h"
#include "framework/log/log.h"
#include "framework/log/trace_handlers.h"

/// The lobby's way to the console: no tags and no filter. A context names the object the entry is about.
namespace Debug {

inline void LogAll(std::string_view message) { Console::Info(message); }
inline void LogError(std::string_view message, LogContext context = {}) {
  Console::Error(std::string(message) + ContextSuffix(context));
}
template <class... Args>
void LogErrorFormat(std::string_view format, const Args&... args) {
  LogError(Format(format, args...));
}
// The context comes first here, because trailing arguments would be taken as values for the
// format.
template <class... Args>
void LogErrorFormat(LogContext context, std::string_view format, const Args&... args) {
  LogError(Format(format, args...), context);
}
inline void LogException(const std::exception& error, LogContext context = {}) {
  Console::Write(Severity::Exception, ToText(error) + ContextSuffix(context));
}

// What follows does nothing unless `Log::IsVerbose`.

inline void Log(std::string_view message, LogContext context = {}) {
  // The leading colons are needed: inside this namespace, plain `Log` means this function and not
  // the log's namespace.
  if (::Log::IsVerbose) Console::Info(std::string(message) + ContextSuffix(context));
}
inline void LogWarning(std::string_view message, LogContext context = {}) {
  if (::Log::IsVerbose) Console::Warning(std::string(message) + ContextSuffix(context));
}
template <class... Args>
void LogFormat(std::string_view format, const Args&... args) {
  // The formatting is left out of a quiet build altogether, though the caller still evaluates the
  // arguments.
  if constexpr (::Log::IsVerbose) Log(Format(format, args...));
}
template <class... Args>
void LogFormat(LogContext context, std::string_view format, const Args&... args) {
  if constexpr (::Log::IsVerbose) Log(Format(format, args...), context);
}
template <class... Args>
void LogWarningFormat(std::string_view format, const Args&... args) {
  if constexpr (::Log::IsVerbose) LogWarning(Format(format, args...));
}
template <class... Args>
void LogWarningFormat(LogContext context, std::string_view format, const Args&... args) {
  if constexpr (::Log::IsVerbose) LogWarning(Format(format, args...), context);
}
// The colour fills the first placeholder although it is the second parameter: "Ready" with "red"
// gives "<color=red>Ready</color>".
inline void LogColor(std::string_view message, std::string_view color) {
  LogFormat("<color={0}>{1}</color>", color, message);
}

}  // namespace Debug
