#pragma once

#include <memory>
#include <optional>

#include "base/date_time.h"
#include "base/signal.h"
#include "base/task.h"
#include "engine/injection/service.h"

class IIndicator;
struct UserData;

/// Keeps the lobby from going on with a stale profile after the player has been away, perhaps on another device.
class GameFocusChecker final : public Service, public IInitializable, public IDisposable {
 public:
  /// A shorter absence needs no check.
  static constexpr TimeSpan TimeSkip{3 * TimeSpan::TicksPerMinute};
  /// A longer one always leads back to the title.
  static constexpr TimeSpan TimeWaitTitle{4 * TimeSpan::TicksPerHour};

  explicit GameFocusChecker(Container& container);

  void Initialize() override;
  void Dispose() override;

 private:
  void OnApplicationPause(bool pause);
  Task<> CheckCloud();
  Task<bool> IsLatestLocalData();
  Task<> MoveToTitle();

  Ref<IIndicator> _indicator;
  std::shared_ptr<UserData> _userData;
  /// When the game went to the background.
  std::optional<DateTime> _back;
  ListenerToken _listening;
  bool _isChecking = false;
};
