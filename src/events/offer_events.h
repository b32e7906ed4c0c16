#pragma once

#include <string>

#include "framework/time/time_delta.h"
#include "ids/shop_tabs.h"

/// A personal offer became the active one.
struct Offer_Start {};

/// No personal offer is active any more.
struct Offer_End {};

/// An offer started, or is over: finished, bought or reset.
struct Offer_StateChanged {
  std::string Name;
  bool Over = false;
};

/// Every frame of a running offer, with the time left.
struct Offer_TimerChange {
  std::string Name;
  TimeDelta Timer;
};

/// The starter pack's offer started, was bought or ran out.
struct RookieChanged {
  bool Over = false;  ///< Set only when the countdown ran out.
};

/// Every frame of the starter pack's offer, with the time left.
struct RookieTimeChanged {
  TimeDelta Timer;
};

/// A shop sale started.
struct Sale_Start {};

/// The shop sale ended.
struct Sale_End {};

/// Every frame of a shop sale, with the time left.
struct Sale_TimerChanged {
  TimeDelta Timer;
};

/// A bundle sale started, ended or was bought.
struct SaleBundle_StateChanged {
  std::string Name;
};

/// Every frame for each running bundle sale, with the time left.
struct SaleBundle_TimerChanged {
  std::string Name;
  TimeDelta Timer;
};

/// An in-game sale pack may be shown now.
struct InGameSale_ReadyToShow {};

/// The shop window was shown.
struct ShopWindow_Opened {};

/// The player tapped a shop tab; not fired for the tab that the window opens on.
struct ShopWindow_TabChanged {
  ShopTabs Tab{};
};
