#pragma once

#include <vector>

#include "cooking/ui/window_events/event_base_window.h"
#include "ids/booster_name.h"

class Bigboard_Booster;

/// The gift for a player who has been away, on a town's map.
class Event_Welcome_Back_Reward_Window final : public Event_Base_Window {
 public:
  Event_Welcome_Back_Reward_Window() : Event_Base_Window(16) {}

  void CheckEvent() override;
  bool TryShow() override;
};

/// A purchase paid with the store's points waits for its window, before anything else on the map.
class Window_Play_Points_RewardEvent final : public Event_Base_Window {
 public:
  Window_Play_Points_RewardEvent() : Event_Base_Window(999) {}

  void CheckEvent() override;
  bool TryShow() override;
};

/// Offers a booster that is claimed in a window once its level is reached, after its big board has shown it off.
class Event_Booster_Hint_Window final : public Event_Base_Window {
 public:
  Event_Booster_Hint_Window() : Event_Base_Window(15) {}

  void CheckEvent() override;
  bool TryShow() override;

 private:
  /// The board of the first booster waiting, if the map has one; kept while it stands.
  Ref<Bigboard_Booster> FindBigboard();

  std::vector<BoosterName> _boostersClaimInWindow;
  Ref<Bigboard_Booster> _tempBigBoard;
};
