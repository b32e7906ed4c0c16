#pragma once

#include <exception>
#include <string_view>

#include "base/console.h"
#include "base/format.h"
#include "framework/log/log.h"

/// The lobby's way to the console: no tags and no filter.
namespace Debug {

inline void LogAll(std::string_view message) { Console::Info(message); }
inline void LogError(std::string_view message) { Console::Error(message); }
template <class... Args>
void LogErrorFormat(std::string_view format, const Args&... args) {
  LogError(Format(format, args...));
}
inline void LogException(const std::exception& error) { Console::Exception(error); }

// What follows does nothing unless `Log::IsVerbose`.

inline void Log(std::string_view message) {
  if (::Log::IsVerbose) Console::Info(message);
}
inline void LogWarning(std::string_view message) {
  if (::Log::IsVerbose) Console::Warning(message);
}
template <class... Args>
void LogFormat(std::string_view format, const Args&... args) {
  if constexpr (::Log::IsVerbose) Log(Format(format, args...));
}
template <class... Args>
void LogWarningFormat(std::string_view format, const Args&... args) {
  if constexpr (::Log::IsVerbose) LogWarning(Format(format, args...));
}
inline void LogColor(std::string_view message, std::string_view color) {
  LogFormat("<color={0}>{1}</color>", color, message);
}

}  // namespace Debug
