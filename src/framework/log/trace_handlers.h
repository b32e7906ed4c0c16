#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "framework/log/log.h"

/// " (path)" of the object a message is about; nothing without one, or once it is destroyed.
std::string ContextSuffix(LogContext context);

/// The names of the framework's tags and the project's.
class LogTagUtility {
 public:
  explicit LogTagUtility(const EnumTable* projectTags);

  std::vector<int> Values() const;
  std::vector<std::string> Names() const;
  bool Contains(int tag) const { return _valueToName.Contains(tag); }
  /// Empty for a tag that no list declares.
  std::string GetName(int tag) const;

 private:
  void Add(const EnumTable& tags);

  OrderedMap<int, std::string> _valueToName;
};

/// Hears what is logged, for crash reports. Called on any thread.
class IExtendedLogger {
 public:
  virtual ~IExtendedLogger() = default;
  virtual void TraceMessage(LogType type, std::string_view message) = 0;
  virtual void TraceException(const std::exception& error, bool important) = 0;
};

/// Where messages go once they have passed the filter. Called on any thread.
class ITraceHandler {
 public:
  virtual ~ITraceHandler() = default;
  virtual void Init() {}
  virtual void Trace(int tag, LogType type, LogContext context, std::string_view message) = 0;
  virtual void TraceException(const std::exception& error, bool important) = 0;
  virtual std::string ToString() const = 0;
};

class EmptyTraceHandler final : public ITraceHandler {
 public:
  void Trace(int, LogType, LogContext, std::string_view) override {}
  void TraceException(const std::exception&, bool) override {}
  std::string ToString() const override { return "EmptyLogger"; }
};

/// Writes to the console, and feeds the crash logger if there is one.
class EngineTraceHandler final : public ITraceHandler {
 public:
  EngineTraceHandler(LogTagUtility tags, std::shared_ptr<IExtendedLogger> extendedLogger)
      : _tags(std::move(tags)), _extendedLogger(std::move(extendedLogger)) {}

  void Trace(int tag, LogType type, LogContext context, std::string_view message) override;
  void TraceException(const std::exception& error, bool important) override;
  std::string ToString() const override { return "EngineLogger"; }

 private:
  LogTagUtility _tags;
  std::shared_ptr<IExtendedLogger> _extendedLogger;
};

/// Several handlers in turn.
class CompositeTraceHandler final : public ITraceHandler {
 public:
  explicit CompositeTraceHandler(std::vector<std::shared_ptr<ITraceHandler>> handlers)
      : _handlers(std::move(handlers)) {}

  void Init() override;
  void Trace(int tag, LogType type, LogContext context, std::string_view message) override;
  void TraceException(const std::exception& error, bool important) override;
  std::string ToString() const override;

 private:
  std::vector<std::shared_ptr<ITraceHandler>> _handlers;
};
