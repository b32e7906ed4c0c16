#pragma once

#include <string>

#include "engine/scene/component.h"

/// Leaves its object's and the application's lifecycle in the crash reporter's log, so that a report shows what
/// the game was doing just before.
class FirebaseLogger final : public Component {
 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};

/// Names the active sprite renderers and images below its object that have no picture.
class FindMissingsUtils final : public Component {
 public:
  void DescribeOperations(Operations& op) override;

  std::string FindMissingObj() const;
  /// Puts the report in the log, verbose or not: someone asked for it.
  void LogMissing();
};
