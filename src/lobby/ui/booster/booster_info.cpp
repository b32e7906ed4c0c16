// The popups that tell about boosters, and sell one pack of a booster for spoons.

#include "cooking/state/config/booster_info.h"
#include "base/format.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/model/level_stats.h"
#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/flow/regional_controller.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/ui/regional/regional_popup.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "utils/cooking/sound.h"
#include "utils/lobby/button_common.h"
#include "utils/lobby/term_format.h"
#include "views/base_popup.h"

namespace {

/// A pack with this count has none of its own, and is not the one sold here.
constexpr int NoCount = 2147483647;

/// The level from which the booster can be bought; 0 when it always can.
int BoosterUnlockLevel(BoosterName booster) {
  if (booster == BoosterName::Friend) return 0;
  const BoosterInfo* info = Controller_Boosters::FindBoosterInfo(booster);
  // The table's level is given one higher: MinLevel 4 gives 5. A missing entry is treated like a
  // MinLevel of 0 and gives 0.
  return info && info->MinLevel != 0 ? info->MinLevel + 1 : 0;
}

/// Describes one booster and sells one of its packs.
class BoosterInfoPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Name", _name).Required();
    f("Description", _desc).Required();
    f("Count", _count).Required();
    f("Cost", _cost).Required();
    f("Icon", _mainIcon).Required();
    f("Buy", _buyBtn).Required();
    // The last two may be missing from the template, so their uses are guarded.
    f("Go", _goBtn);
    f("BuyCommon", _buyButtonCommon);
  }

  void Inject(Container& container) override {
    BasePopup::Inject(container);
    _buyBtn->OnClick.Add(this, &BoosterInfoPopup::OnClick_Buy);
    if (_goBtn) _goBtn->OnClick.Add(this, &BoosterInfoPopup::OnClick_Go);
  }

  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    if (!arguments.empty()) {
      // Without a fitting argument the booster of the last Show stays, or AdvComp the first time.
      if (const auto* booster = std::any_cast<BoosterName>(&arguments[0])) _booster = *booster;
    }
    // Kept for the purchase, which looks the pack up again by this name.
    _boosterPack = FindBoosterPackName();
    const BoosterPackInfo* pack = Controller_Boosters::FindBoosterPackInfo(_booster, _boosterPack);
    if (!pack) return;
    _name->SetText(Controller_Locale::Trans(Format("MapUI.ShopWindow.Boosters.{0}", _boosterPack)));
    _cost->SetText(ToText(pack->Price.Real));
    _count->SetText("X" + ToText(pack->Count));
    _mainIcon->SetSprite(Controller_Sprite_Setup::Instance()->GetBoosterSprite(_booster));
    // A locked booster swaps the buy button for the go button, greys the icon and tells the level
    // to reach in place of the description.
    const bool available = Controller_Boosters::IsAvailableBooster(_booster);
    if (available) {
      _desc->SetText(Controller_Locale::Trans(Format("MapUI.ShopWindow.Boosters.{0}.Description", _boosterPack)));
    } else {
      AppUtils::TermFormat(_desc, "shop_prop_unlock", BoosterUnlockLevel(_booster));
    }
    _mainIcon->SetGrey(!available);
    _buyBtn->SetActive(available);
    if (_goBtn) _goBtn->SetActive(!available);
    SetBuyBtnCommon(pack->Price.Real);
  }

  // Takes the last pack, in the order of the list, whose count is not NoCount: with counts 1, 3
  // and NoCount it names the second. An unknown booster, or one with no such pack, gives an empty
  // name.
  std::string FindBoosterPackName() const {
    const BoosterInfo* info = Controller_Boosters::FindBoosterInfo(_booster);
    std::string chosen;
    if (!info) return chosen;
    for (const auto& [name, pack] : info->Packs) {
      if (pack.Count != NoCount) chosen = name;
    }
    return chosen;
  }

 private:
  // Colours the price and the button by the balance at the time of Show. A balance equal to the
  // price is enough: 10 spoons turn a pack of 10 green, while 9 make the price red and the button
  // grey. The look decides nothing; OnClick_Buy compares the balance again.
  void SetBuyBtnCommon(int spoons) {
    if (!_buyButtonCommon) return;
    const bool affordable = Controller_Balance::Instance()->GetReal() >= spoons;
    _cost->SetColor(*Color::TryParseHex(affordable ? "#f6f9fc" : "#f04242"));
    _cost->SetOutlineColor(*Color::TryParseHex(affordable ? "#30711c" : "#721919"));
    _cost->SetShadowColor(*Color::TryParseHex(affordable ? "#2c5215" : "#721919"));
    _buyButtonCommon->SetState(affordable ? ButtonCommon::State::Green : ButtonCommon::State::Gray);
  }

  void OnClick_Buy() {
    const BoosterPackInfo* pack = Controller_Boosters::FindBoosterPackInfo(_booster, _boosterPack);
    // Happens when no pack was found for the booster; there is nothing to sell then.
    if (!pack) return Close();
    // The booster's shop lesson gives its pack away: that price, not the table's, is what the player must have.
    const int price = Controller_Boosters::GetBoosterPackPrice(_booster, _boosterPack).Real;
    if (Controller_Balance::Instance()->GetReal() < price) {
      UIViewController::ShowView(ViewDB::GemNotEnough);
      return;
    }
    const Ref<Starter_Common> starter = Starter_Common::AbstractInstance();
    // Without a starter there is nothing to ask the player for a confirmation with, so the
    // purchase goes ahead at once.
    if (!starter) return Buy();
    starter->ConfirmGems(price, {this, [this] { Buy(); }});
  }

  void Buy() {
    // Runs straight from the click or as the callback of ConfirmGems, possibly later, so the pack
    // is looked up again.
    const BoosterPackInfo* pack = Controller_Boosters::FindBoosterPackInfo(_booster, _boosterPack);
    if (!pack) return Close();
    if (!Controller_Boosters::Instance()->TryBuyBoosterPack(_booster, _boosterPack)) {
      // The refusal gives no reason, so the balance is used to tell: too few spoons bring up the
      // gem popup and leave this one open, anything else closes it.
      if (Controller_Balance::Instance()->GetReal() < pack->Price.Real) {
        UIViewController::ShowView(ViewDB::GemNotEnough);
      } else {
        Close();
      }
      return;
    }
    const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
    // Only a purchase in a running level goes into that level's stats; the kitchen and its stats
    // are checked first, as either may be absent.
    if (kitchen && kitchen->CurLevelStats && Controller_Level::Instance()->IsLevelActive()) {
      kitchen->CurLevelStats->CollectBooster(_booster, pack->Count);
      kitchen->CurLevelStats->SpentReal += pack->Price.Real;
    }
    Sound::Play(AudioEvent::BuyBoost);
    // The flight starts from this popup's icon, so it is set off before Close.
    if (const auto effects = UIEventHandleManage::Instance()) {
      UIEventHandleManage::PrizeRow row;
      row.TypeStr = "Boosters";
      row.Icon = Controller_Sprite_Setup::Instance()->GetRewardIcon(EnumName(_booster));
      row.Count = pack->Count;
      effects->FlyUE({row}, &_mainIcon->GetObject());
    }
    Controller_Statistics::Instance()->GetSinglePackBoosts(EnumName(_booster), pack->Count);
    Close();
  }

  void OnClick_Go() {
    Close();
    // Everything is hidden before the regional popup is shown, or that one would be hidden too.
    if (const auto views = UIViewController::Instance()) views->HideAll();
    LobbyClicks::PlaySound();
    const std::string city = Controller_Progress::Instance()->CurrentCityName();
    const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, city);
    const CityInfo* info = Controller_City::Instance()->GetCityByName(city);
    // The regional popup stays open without a jump when the city is unknown or has no active
    // level.
    if (!popup || !info) return;
    if (const LevelInfo* level = RegionalController::FindActiveLevel(*info)) popup->Jump(level->Id);
  }

  Ref<Text> _name;
  Ref<Text> _desc;
  Ref<Text> _count;
  Ref<Text> _cost;
  Ref<Image> _mainIcon;
  Ref<Button> _buyBtn;
  Ref<Button> _goBtn;
  Ref<ButtonCommon> _buyButtonCommon;
  BoosterName _booster = BoosterName::AdvComp;
  std::string _boosterPack;
};

/// Explains the boosters; all of it is in the template.
class BoosterDescPopup final : public BasePopup {};
/// Explains the stars; all of it is in the template.
class StarDescPopup final : public BasePopup {};

}  // namespace

REGISTER_COMPONENT(BoosterInfoPopup);
REGISTER_COMPONENT(BoosterDescPopup);
REGISTER_COMPONENT(StarDescPopup);
