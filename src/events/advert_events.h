#pragma once

/// A full-screen video advert starts or has ended.
struct VideoAd {
  bool IsTryPlay = false;
};

/// The offerwall was opened or closed.
struct Offerwall_Change {
  bool Show = false;
};

/// The advert network is initialised.
struct IronSourceInitialize {};

/// The offerwall network finished initialising.
struct TapjoyInitialized {
  bool IsSuccess = false;
};

/// An offerwall reward has arrived.
struct Tapjoy_RewardReceived {};
