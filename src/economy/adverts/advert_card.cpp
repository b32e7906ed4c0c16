// The desktop's adverts, offer wall and consent form: the game draws them, since the desktop has no network.

#include "base/singleton.h"
#include "economy/adverts/ads_controller.h"
#include "economy/adverts/ads_manager.h"
#include "economy/adverts/user_messaging_platform_manager.h"
#include "engine/content/resources.h"
#include "engine/driver/script.h"
#include "engine/render/text.h"
#include "engine/scene/application.h"
#include "engine/scene/component.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/button.h"
#include "events/advert_events.h"
#include "framework/context/service_settings.h"
#include "framework/events/event_manager.h"
#include "platform/advert_kit.h"
#include "utils/lobby/term_format.h"

namespace {

/// Long enough to read the card, short enough not to annoy.
constexpr int CountdownSeconds = 5;

}  // namespace

/// Counts down, then offers its close button; closing reports the advert as watched.
class AdvertCard final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Countdown", _countdown).Required();
    f("Close", _close).Required();
  }

  /// The game falls silent while it plays, as behind a phone's full-screen video.
  void Play(std::function<void(bool)> closed) {
    _closed = std::move(closed);
    _isPlaying = true;
    EventManager::Fire(VideoAd{true});
    Run().Forget();
  }

 private:
  void OnWake() override { _close->OnClick.Add(this, &AdvertCard::OnClose); }
  // A card taken away without its close button must not leave the game mute.
  void OnDestroy() override { End(); }

  void End() {
    if (std::exchange(_isPlaying, false)) EventManager::Fire(VideoAd{false});
  }

  Task<> Run() {
    for (int left = CountdownSeconds; left > 0; --left) {
      _countdown->SetText(AppUtils::TermFormat("Advert_Countdown", left));
      co_await Wait::RealSeconds(1);
    }
    _countdown->SetText("");
    _close->GetObject().SetActive(true);
  }

  void OnClose() {
    GetObject().Destroy();
    End();
    if (const auto closed = std::exchange(_closed, {})) closed(true);
  }

  Ref<Text> _countdown;
  Ref<Button> _close;
  std::function<void(bool)> _closed;
  bool _isPlaying = false;
};
REGISTER_COMPONENT(AdvertCard);

/// The desktop's offer wall: one offer, a look at another kitchen. Starting it runs the countdown; Collect then
/// completes it. Closing it before that completes nothing.
class OfferwallCard final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Countdown", _countdown).Required();
    f("Start", _start).Required();
    f("Collect", _collect).Required();
    f("Close", _close).Required();
  }

  void Open(std::function<void(bool)> closed) { _closed = std::move(closed); }

 private:
  void OnWake() override {
    _start->OnClick.Add(this, [this] { Run().Forget(); });
    _collect->OnClick.Add(this, [this] { Finish(true); });
    _close->OnClick.Add(this, [this] { Finish(false); });
  }

  Task<> Run() {
    _start->GetObject().SetActive(false);
    for (int left = CountdownSeconds; left > 0; --left) {
      _countdown->SetText(AppUtils::TermFormat("Advert_Countdown", left));
      co_await Wait::RealSeconds(1);
    }
    _countdown->SetText("");
    _collect->GetObject().SetActive(true);
  }

  void Finish(bool completed) {
    GetObject().Destroy();
    if (const auto closed = std::exchange(_closed, {})) closed(completed);
  }

  Ref<Text> _countdown;
  Ref<Button> _start, _collect, _close;
  std::function<void(bool)> _closed;
};
REGISTER_COMPONENT(OfferwallCard);

/// Agreeing is the only answer that closes it, as on a phone that requires consent.
class ConsentForm final : public Component {
 public:
  void Describe(Fields& f) override { f("Agree", _agree).Required(); }
  void Open(std::function<void()> dismissed) { _dismissed = std::move(dismissed); }

 private:
  void OnWake() override { _agree->OnClick.Add(this, &ConsentForm::OnAgree); }
  void OnAgree() {
    AdvertKit::Current().SetConsentObtained();
    GetObject().Destroy();
    if (const auto dismissed = std::exchange(_dismissed, {})) dismissed();
  }

  Ref<Button> _agree;
  std::function<void()> _dismissed;
};
REGISTER_COMPONENT(ConsentForm);

namespace {

void DrawAdvert(AdvertKit::Kind, std::function<void(bool)> closed) {
  const Ref<AdvertCard> card = Instantiate(Resources::Get<AdvertCard>("common/advert_card"));
  card->GetObject().KeepAcrossScenes();
  card->Play(std::move(closed));
}

void DrawOfferwall(std::function<void(bool)> closed) {
  const Ref<OfferwallCard> card = Instantiate(Resources::Get<OfferwallCard>("common/offerwall_card"));
  card->GetObject().KeepAcrossScenes();
  card->Open(std::move(closed));
}

void DrawConsentForm(std::function<void()> dismissed) {
  const Ref<ConsentForm> form = Instantiate(Resources::Get<ConsentForm>("common/consent_form"));
  form->GetObject().KeepAcrossScenes();
  form->Open(std::move(dismissed));
}

const BootHook DrawAdverts{BootStage::BeforeFirstScene, [] {
                             AdvertKit& kit = AdvertKit::Current();
                             const ServiceSettings& settings = ServiceSettings::Current();
                             kit.Configure(settings.GetBool("adverts_available"),
                                           settings.GetBool("adverts_consent_required"));
                             kit.AdvertRequested.Add(DrawAdvert);
                             kit.ConsentFormRequested.Add(DrawConsentForm);
                             kit.OfferwallRequested.Add(DrawOfferwall);
                           }};

// As the network starts once the first scene is up.
const BootHook StartAdverts{BootStage::AfterFirstScene, [] {
                              UserMessagingPlatformManager::Start();
                              AdsController::CheckInit();
                            }};

// `adverts off` makes none available, `adverts consent` requires consent, `adverts on` undoes both.
const ScriptCommand AdvertsCommand{"adverts", "on|off|consent", [](Script& script) {
                                     const std::string mode = script.Text(0);
                                     AdvertKit::Current().Configure(mode != "off", mode == "consent");
                                     AdsManager::Instance().Reload();
                                   }};

}  // namespace
