#pragma once

#include <string_view>

#include "framework/context/single.h"

/// Where a platform's privacy-consent dialog would hook in. This platform has none.
class Handler_Consent_Policy final : public Behaviour_Single<Handler_Consent_Policy> {
 public:
  static bool HasThirdPartyTargetAdvertising() { return false; }
  static void SetLimits(bool /*hasThirdPartyTargetAdvertising*/) {}

  void Setup() {}
  void OnWillShowPolicies(std::string_view) { IsStarted = true; }
  void OnPoliciesCompleted(std::string_view) { IsCompleted = true; }

  bool IsStarted = false;
  bool IsCompleted = false;
};

/// The same for the permission to track for adverts, which this platform never asks for.
class Handler_Tracking_Policy final : public Behaviour_Single<Handler_Tracking_Policy> {
 public:
  bool IsTrackingPoilcyRequired() const { return false; }
  void Setup() {}
  void ShowNativeWindow() {}
};
