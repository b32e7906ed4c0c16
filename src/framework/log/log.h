#pragma once

#include <exception>
#include <string_view>
#include <type_traits>

#include "base/enum.h"
#include "base/format.h"
#include "base/object.h"
#include "framework/log/log_tags.h"

NAMED_ENUM(LogType, Error, Assert, Warning, Log, Exception);

/// The object that a message is about: `this`, any pointer to an `Object`, or a `Ref`.
struct LogContext {
  LogContext() = default;
  LogContext(const Object* object) : Subject(object) {}
  LogContext(const ObjectHandle& handle) : Subject(handle.Body()) {}

  const Object* Subject = nullptr;
};

/// The game's log. Any thread may write to it, and it never throws a failure of its own.
namespace Log {

/// Only errors and exceptions are logged, unless the build defines this.
#ifdef VORABELL_VERBOSE_LOG
inline constexpr bool IsVerbose = true;
#else
inline constexpr bool IsVerbose = false;
#endif

constexpr bool IsMandatoryType(LogType type) { return type == LogType::Error; }
/// Errors always pass; anything else needs an active type and an active tag.
bool IsTraceRequired(LogType type, int tag);
inline bool IsTraceRequired(int tag) { return IsTraceRequired(LogType::Log, tag); }

/// Hands on a message that passes the filter, in any build.
void Write(int tag, LogType type, LogContext context, std::string_view message);

inline void TraceError(int tag, std::string_view message) { Write(tag, LogType::Error, {}, message); }
inline void TraceError(int tag, LogContext context, std::string_view message) {
  Write(tag, LogType::Error, context, message);
}
template <class... Args>
void TraceErrorFormat(int tag, std::string_view format, const Args&... args) {
  TraceError(tag, Format(format, args...));
}
template <class... Args>
void TraceErrorFormat(int tag, LogContext context, std::string_view format, const Args&... args) {
  TraceError(tag, context, Format(format, args...));
}

/// Only important exceptions go on to the crash report.
void TraceException(const std::exception& error, bool important = true);
/// An empty pointer logs nothing.
void TraceException(const std::exception_ptr& error, bool important = true);
inline void TracePromiseException(const std::exception_ptr& error) { TraceException(error, true); }

// What follows does nothing, and formats nothing, unless `IsVerbose`.

template <class... Args>
void TraceFormat(int tag, LogType type, LogContext context, std::string_view format, const Args&... args) {
  if constexpr (IsVerbose) {
    if (IsTraceRequired(type, tag)) Write(tag, type, context, Format(format, args...));
  }
}
template <class... Args>
void TraceFormat(int tag, std::string_view format, const Args&... args) {
  TraceFormat(tag, LogType::Log, {}, format, args...);
}
template <class... Args>
void TraceFormat(int tag, LogContext context, std::string_view format, const Args&... args) {
  TraceFormat(tag, LogType::Log, context, format, args...);
}
// No form with a type but no context: `TraceFormat(tag, type, {}, format)` would read `{}` as an empty format.
template <class... Args>
void TraceWarningFormat(int tag, std::string_view format, const Args&... args) {
  TraceFormat(tag, LogType::Warning, {}, format, args...);
}
template <class... Args>
void TraceWarningFormat(int tag, LogContext context, std::string_view format, const Args&... args) {
  TraceFormat(tag, LogType::Warning, context, format, args...);
}

inline void Trace(int tag, LogType type, LogContext context, std::string_view message) {
  if (IsVerbose) Write(tag, type, context, message);
}
inline void Trace(int tag, LogType type, std::string_view message) { Trace(tag, type, {}, message); }
inline void Trace(int tag, std::string_view message) { Trace(tag, LogType::Log, {}, message); }
inline void TraceWarning(int tag, std::string_view message) { Trace(tag, LogType::Warning, {}, message); }
inline void TraceWarning(int tag, LogContext context, std::string_view message) {
  Trace(tag, LogType::Warning, context, message);
}

/// Nothing, or an object that is destroyed already.
template <class Pointer>
bool IsObjectNull(const Pointer& object) {
  if constexpr (std::is_convertible_v<const Pointer&, const Object*>) {
    const Object* body = object;
    return !body || body->IsDestroyed();
  } else {
    return !object;
  }
}

template <class Pointer>
void TraceErrorIfNull(int tag, LogContext context, std::string_view name, const Pointer& object) {
  if (IsObjectNull(object)) TraceFormat(tag, LogType::Error, context, "Missing {0}", name);
}
template <class Pointer>
void TraceErrorIfNull(int tag, std::string_view name, const Pointer& object) {
  TraceErrorIfNull(tag, {}, name, object);
}
template <class Collection>
void TraceErrorIfNullOrEmpty(int tag, LogContext context, std::string_view name, const Collection* collection) {
  if (collection && !collection->empty()) return;
  TraceFormat(tag, LogType::Error, context, "Collection {0} is {1}", name, collection ? "empty" : "null");
}
/// Names each missing one by its place in the list.
template <class... Pointers>
void TraceErrorsIfNull(int tag, LogContext context, const Pointers&... objects) {
  if constexpr (IsVerbose) {
    int place = 0;
    (TraceErrorIfNull(tag, context, ToText(place++), objects), ...);
  }
}
template <class... Collections>
void TraceErrorsIfNullOrEmpty(int tag, LogContext context, const Collections*... collections) {
  if constexpr (IsVerbose) {
    int place = 0;
    (TraceErrorIfNullOrEmpty(tag, context, ToText(place++), collections), ...);
  }
}
inline void TraceWarningDefaultSwitch(int tag, std::string_view rawCase, LogContext context = {}) {
  TraceFormat(tag, LogType::Warning, context, "Switch has no case for '{0}', used default instead.", rawCase);
}

}  // namespace Log
