#include "economy/adverts/user_messaging_platform_manager.h"

#include "base/singleton.h"
#include "base/task.h"
#include "economy/adverts/ads_controller.h"
#include "engine/scene/application.h"
#include "framework/log/debug.h"
#include "platform/advert_kit.h"

namespace {

struct ConsentState {
  bool CanAskUser = false;
  bool IsInfoUpdated = false;
  bool IsFormOpen = false;
  bool IsChecking = false;
};

ConsentState& State() { return Global<ConsentState>(); }
bool IsRequired() { return AdvertKit::Current().ConsentStatus() == AdvertKit::Consent::Required; }

/// Once a second until the player has consented; then the adverts start.
Task<> CheckConsentStatus() {
  while (AdvertKit::Current().ConsentStatus() != AdvertKit::Consent::Obtained) co_await Wait::RealSeconds(1);
  State().IsChecking = false;
  AdsController::CheckInit();
}

void LoadConsentForm() {
  Debug::Log("加载GDPR表单");
  // The device's form is at hand at once; only a required consent shows it.
  if (!IsRequired() || State().IsFormOpen) return;
  State().IsFormOpen = true;
  if (!std::exchange(State().IsChecking, true)) CheckConsentStatus().Forget();
  AdvertKit::Current().ShowConsentForm([] {
    State().IsFormOpen = false;
    // Closed unanswered, it comes back while consent is still required.
    Debug::Log("GDPR重试");
    LoadConsentForm();
  });
}

}  // namespace

bool UserMessagingPlatformManager::CanAskUser() { return State().CanAskUser; }

void UserMessagingPlatformManager::SetCanAskUser() {
  if (std::exchange(State().CanAskUser, true)) return;
  if (State().IsInfoUpdated) LoadConsentForm();
}

void UserMessagingPlatformManager::Start() {
  State().IsInfoUpdated = true;
  if (State().CanAskUser) LoadConsentForm();
}
