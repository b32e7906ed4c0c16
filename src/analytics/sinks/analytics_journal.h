#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "analytics/sinks/analytics_kit.h"

/// Writes each call as one JSON line into the data folder, and sends nothing away.
class AnalyticsJournal final : public AnalyticsKit {
 public:
  static constexpr const char* FileName = "analytics.jsonl";
  /// A full file takes this name, and replaces the one before.
  static constexpr const char* OlderFileName = "analytics.old.jsonl";

  explicit AnalyticsJournal(uint64_t maxFileBytes = 512 * 1024) : _maxFileBytes(maxFileBytes) {}

  void Send(const AnalyticsCall& call) override;
  void CheckFirebaseDependencies(std::function<void(std::string_view)> done) override { done(Available); }
  bool HasMobileServices() const override { return true; }
  std::string ThinkingDeviceId() override;

 private:
  std::string LineOf(const AnalyticsCall& call);
  void Append(const std::string& line);

  const uint64_t _maxFileBytes;
  /// Unknown until the first line, and after a failed write.
  std::optional<uint64_t> _fileBytes;
  std::string _deviceAlias;
};
