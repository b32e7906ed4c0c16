#pragma once

#include "cooking/ui/window_events/event_base_window.h"

/// The prize of a redeemed promo link, once its window can open.
class Event_Deeplink_Promo_Reward_Window final : public Event_Base_Window {
 public:
  Event_Deeplink_Promo_Reward_Window() : Event_Base_Window(13) {}

  void CheckEvent() override;
  bool TryShow() override;
};
