// The ways into the region popup, and the small popups beside it.

#include "lobby/ui/regional/regional_entry.h"

#include "base/format.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/tutorials/tutorial_helper.h"
#include "engine/injection/container.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/lives_events.h"
#include "events/scene_events.h"
#include "framework/events/event_manager.h"
#include "lobby/flow/regional_controller.h"
#include "lobby/map/map_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/shop/ads/interstitial_ads_controller.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/ui/regional/regional_popup.h"
#include "lobby/ui/upgrade/regional_factory_upgrade.h"
#include "utils/lobby/button_common.h"
#include "views/base_popup.h"
#include "views/regional_view.h"

void OpenRegional(const std::string& city) {
  const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, city);
  const CityInfo* info = Controller_City::Instance()->GetCityByName(city);
  // The popup is already requested by now; without it or the city's data, only the jump to a level
  // is dropped.
  if (!popup || !info) return;
  if (const LevelInfo* level = RegionalController::FindActiveLevel(*info)) popup->Jump(level->Id);
}

// The lobby map moves to the town's own map first, and the popup opens there.
void JumpToRegional(const std::string& city) {
  LobbyClicks::PlaySound();
  const Ref<SceneGame> lobby = SceneGame::Instance();
  // With no lobby or no map to move, the popup opens at once.
  if (!lobby || !lobby->mapManager) return OpenRegional(city);
  // The lambda keeps its own copy of the name, since the caller's string may be gone when the map
  // arrives.
  lobby->mapManager->JumpNeedMap(city, Action<>(lobby.Get(), [city] { OpenRegional(city); }));
}

// The kitchens' events open it through the views.
[[maybe_unused]] const bool JumpRegistered = (RegionalView::JumpToWith() = &JumpToRegional, true);

namespace {

Controller_Progress& Campaign() { return *Controller_Progress::Instance(); }

/// The HUD's cooking button, which also reacts to the lobby's return from a kitchen.
class RegionalButton final : public Component {
 public:
  void Inject(Container&) override { GetComponent<Button>()->OnClick.Add(this, &RegionalButton::ShowView); }

 private:
  void OnWake() override { EventManager::Subscribe(this, &RegionalButton::OnOpenRegion); }
  void OnDestroy() override { EventManager::Unsubscribe(this, &RegionalButton::OnOpenRegion); }

  void ShowView() {
    LobbyClicks::PlaySound();
    OpenRegional(RegionalController::GetLastCityName());
  }

  void OnOpenRegion(const OpenRegion& e) {
    if (e.Type != SceneTypes::GameScene) return;
    // Every return through the loading scene gets here; only the first after a truck level offers the truck again.
    const bool truckLevelEnded = Controller_Extra_Map::Instance()->TakeLevelEnded();
    // Checked after the flag above is taken, so a return during a tutorial uses the flag up too,
    // and a later return does not offer the truck for it. The tutorial also skips the advert
    // below.
    if (TutorialHelper::IsTutorial()) return;
    if (truckLevelEnded && Controller_Level::Instance()->LastLevelId().IsExtraMapLevel() &&
        Controller_Extra_Map::Instance()->IsEventActive()) {
      // The true asks for the food truck's section, as ExtraMapStartPopup does.
      UIViewController::ShowView(ViewDB::Regional, std::string(), true);
    }
    // Reached whether or not the truck was offered. The task is not waited for.
    InterstitialAdsController::TryAsyncShowAd(0).Forget();
  }
};

/// Stands for a city whose keys are still to be won.
class RegionalLockPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Amount", _txtAmount).Required();
    f("Find", _btnFind).Required();
  }
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    _btnFind->OnClick.Add(this, &RegionalLockPopup::OnClick_FindRegional);
  }

  // Expects the city name as a std::string, then an optional bool that counts as false when left
  // out. std::any_cast throws on any other type, so a caller must not pass a bare string literal.
  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    _city = arguments.empty() ? std::string() : std::any_cast<std::string>(arguments[0]);
    _inRegionalPopup = arguments.size() > 1 && std::any_cast<bool>(arguments[1]);
    // Without a gate city the text reads 0/0. With 12 keys won of 40 levels it reads 12/40, the 12
    // in red.
    const CityInfo* gate = RegionalController::GateCity(_city);
    // The colour tag in the text below needs rich text, or it would show as plain characters.
    _txtAmount->SetRichText(true);
    _txtAmount->SetText(Format("<color=red>{0}</color>/{1}",
                               gate ? Campaign().GetRecommendationCountForCity(gate->Name) : 0,
                               gate ? RegionalController::LevelCount(*gate) : 0));
  }

 private:
  // Leads to the city the player is at now, read at the click, and not to the locked city this
  // popup was opened for.
  void OnClick_FindRegional() {
    Hide();
    const std::string target = Campaign().CurrentCityName();
    if (_inRegionalPopup) {
      // Opened from the region popup, it turns that popup to the target and leaves the map where
      // it is. If the popup is gone by then, nothing more happens.
      if (const auto popup = UIViewController::CheckView<RegionalPopup>(ViewDB::Regional)) {
        popup->JumpOtherRegional(target);
      }
      return;
    }
    const Ref<SceneGame> lobby = SceneGame::Instance();
    if (!lobby || !lobby->mapManager) return OpenRegional(target);
    // The target is captured by value because this local ends before the map arrives.
    lobby->mapManager->JumpNeedMap(target, Action<>(this, [target] { OpenRegional(target); }));
  }

  Ref<Text> _txtAmount;
  Ref<Button> _btnFind;
  std::string _city;
  bool _inRegionalPopup = false;
};

/// The frame of the cake factory's panel.
class RegionalGitsPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Factory", _factoryUpgrade).Required();
  }
  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    // Runs at each Show, so the panel is set up anew whenever the popup opens.
    _factoryUpgrade->Init();
  }

 private:
  Ref<Regional_Factory_Upgrade> _factoryUpgrade;
};

/// Offers lives when there are none left to play with; any change of lives closes it.
class LivesLack final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Cost", _cost).Required();
    f("Buy", _buyBtn).Required();
    // The only optional field here; OnEnable checks it before use.
    f("Advert", _adBtn);
  }
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    container.Fill(_regionalController);
  }

  // Price and balance are read once per Show, so the colours below hold for that moment. A balance
  // equal to the price is enough: 10 jewels buy at a price of 10, 9 do not.
  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    const int price = Controller_Lives::RestoreAllLivesPrice().Real;
    const int jewels = Controller_Balance::Instance()->GetReal();
    _cost->SetText(ToText(price));
    const bool affordable = jewels >= price;
    _cost->SetColor(affordable ? Color::White() : *Color::TryParseHex("#ee2626"));
    const Color outline = _cost->Style().OutlineColor;
    // Only the alpha changes, so the outline keeps its own colour and comes back on a later Show
    // when the price can be paid.
    _cost->SetOutlineColor(outline.WithAlpha(affordable ? 1.f : 0.f));
    _buyBtn->SetState(affordable ? ButtonCommon::State::Green : ButtonCommon::State::Gray);
  }

 private:
  void OnEnable() override {
    // OnEnable runs at each enabling, but the button listeners are never removed, so they must be
    // added once. The exchange returns false the first time and true from then on. The event
    // subscription below is dropped in OnDisable and so is renewed each time.
    if (!std::exchange(_bound, true)) {
      _buyBtn->AddListener({this, &LivesLack::OnClick_Buy});
      if (_adBtn) _adBtn->AddListener({this, &LivesLack::OnClick_AD});
    }
    EventManager::Subscribe(this, &LivesLack::OnChangeLives);
  }
  void OnDisable() override { EventManager::Unsubscribe(this, &LivesLack::OnChangeLives); }

  // Neither button closes the popup itself; it hides when Lives_CountChange arrives, so it stays
  // open if the lives do not change.
  void OnClick_Buy() { RegionalController::BuyLives(); }
  void OnClick_AD() { RegionalController::AdLives().Forget(); }
  // The event's content is not read, so a change from any source hides the popup, not just a
  // purchase here.
  void OnChangeLives(const Lives_CountChange&) { Hide(); }

  Ref<Text> _cost;
  Ref<ButtonCommon> _buyBtn;
  Ref<ButtonCommon> _adBtn;
  Ref<RegionalController> _regionalController;
  bool _bound = false;
};

}  // namespace

// These classes sit in an unnamed namespace, so other files cannot name them; a new component here
// needs its own registration line.
REGISTER_COMPONENT(RegionalButton);
REGISTER_COMPONENT(RegionalLockPopup);
REGISTER_COMPONENT(RegionalGitsPopup);
REGISTER_COMPONENT(LivesLack);
