/*
 * Fills and drives a window that offers one upgrade, showing its present and next level side by
 * side with a price in gold, or in gold and spoons when the gold falls short. Show stores the
 * upgrade and region first, because the title, values, pictures and prices are all looked up from
 * them. A click starts the purchase but leaves the window as it is; the Upgrade_Complete event
 * then sets off the closing animation. The window can be shown again, so the looping tweens and
 * the purchase animation are reset both on showing and on disabling.
 */
#include "cooking/ui/upgrades/window_recommendation_upgrade.h"

#include "base/fields.h"
#include "base/format.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/upgrades/upgrade_purchase.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/config/upgrade_info.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "cooking/ui/animation/helper_tween.h"
#include "cooking/ui/play_window/play_window.h"
#include "cooking/ui/upgrades/window_machine_info.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/progress_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(View_Upgrade);
REGISTER_COMPONENT(Animation_Common);
REGISTER_COMPONENT(Animation_Upgrade);
REGISTER_COMPONENT(Window_Recommendation_Upgrade);

namespace {

Controller_Upgrades& Upgrades() { return *Controller_Upgrades::Instance(); }

/// Nothing for no time at all, so that the line hides.
std::string TimeValue(float seconds) { return seconds <= 0 ? "" : Window_Machine_Info::TimeText(seconds); }

}  // namespace

// --- View_Upgrade

void View_Upgrade::UpgradeParameter::Describe(Fields& f) {
  f("Root", Root);
  f("Text", Text);
}

// Root and Text are both optional, so a view laid out without this line is passed over. An empty
// value hides the whole line, label included, and any other value brings it back.
void View_Upgrade::UpgradeParameter::Set(const std::string& value) const {
  if (!Root || !Text) return;
  Root->SetActive(!value.empty());
  Text->SetText(value);
}

void View_Upgrade::Describe(Fields& f) {
  f("UpgradeImage", UpgradeImage).Required();
  f("Time", Time);
  f("Price", Price);
  f("Portions", Portions);
}

void View_Upgrade::SetSprite(const Sprite& sprite) const { UpgradeImage->SetSprite(sprite); }

// Empties the three value lines, which hides them, and leaves the picture alone. Whatever is not
// set afterwards therefore stays hidden.
void View_Upgrade::Reset() const {
  for (const UpgradeParameter* line : {&Time, &Price, &Portions}) line->Set("");
}

// --- Animation_Common

void Animation_Common::Describe(Fields& f) {
  f("UpgradeButton", UpgradeButton).Required();
  f("Glow", Glow).Required();
}

// Taken before any tween touches the glow. Both the pulse and its reset work from this scale, so
// stopping halfway through a pulse cannot make the glow grow from one showing to the next.
void Animation_Common::OnWake() { _glowOriginalScale = Glow->LocalScale(); }

void Animation_Common::StartUpgradeButtonAnimation() {
  // One round is a 0.75 s shake and a 0.5 s rest, 1.25 s in all, repeated until
  // ResetUpgradeButtonAnimation stops it.
  _upgradeButtonSequence =
      Helper_Tween::CreateSequence(this)
          .Append(Tween::ShakeScale(*UpgradeButton, Vector3{0.1f, 0.1f, 0.1f}, 0.75f, {.Vibrato = 1, .Randomness = 0}))
          .AppendInterval(0.5f)
          .SetLoops(-1);
}

void Animation_Common::StartGlowAnimation() {
  // A pulse grows to 1.2 times the resting scale and comes back, 1.75 s each way, so it ends where
  // the next one begins.
  _glowScaleSequence = Helper_Tween::CreateSequence(this)
                           .Append(Tween::Scale(*Glow, _glowOriginalScale * 1.2f, 1.75f))
                           .Append(Tween::Scale(*Glow, _glowOriginalScale, 1.75f))
                           .SetLoops(-1);
  // The turn has its own sequence because its round lasts 14 s against 3.5 s for a pulse. It
  // covers a full 360 degrees at an even speed, so the join between two rounds does not show.
  _glowRotateSequence = Helper_Tween::CreateSequence(this)
                            .Append(Tween::LocalRotate(*Glow, Glow->LocalAngles().z - 360, 14).SetEase(Ease::Linear))
                            .SetLoops(-1);
}

void Animation_Common::ResetUpgradeButtonAnimation() {
  _upgradeButtonSequence = Helper_Tween::ResetSequence(_upgradeButtonSequence, true);
  // The shake may have been cut off at an odd size, so the scale is put back by hand.
  if (UpgradeButton) UpgradeButton->SetLocalScale(1);
}

void Animation_Common::ResetGlowAnimation() {
  _glowScaleSequence = Helper_Tween::ResetSequence(_glowScaleSequence, true);
  _glowRotateSequence = Helper_Tween::ResetSequence(_glowRotateSequence, true);
  // The angle is left where the turn stopped: StartGlowAnimation counts its 360 degrees from the
  // current angle, so any start will do.
  if (Glow) Glow->SetLocalScale(_glowOriginalScale);
}

void Animation_Common::ResetAll() {
  ResetUpgradeButtonAnimation();
  ResetGlowAnimation();
}

// --- Animation_Upgrade

void Animation_Upgrade::Describe(Fields& f) {
  f("CurrentUpgrade", CurrentUpgrade).Required();
  f("NextUpgrade", NextUpgrade).Required();
  f("Arrow", Arrow).Required();
  f("UpgradeButton", UpgradeButton).Required();
  f("ConfirmButton", ConfirmButton).Required();
  f("Button_Play_Level", Button_Play_Level).Required();
  f("Center", Center).Required();
  f("Duration", Duration);
}

// The resting place has to be read before StartAnimation moves the picture to the middle, since
// Reset returns it here.
void Animation_Upgrade::OnWake() { _defaultNextUpgradeLocalPos = NextUpgrade->LocalPosition(); }

// Plays in two steps of Duration each, so 1 s in all at 0.5: the old picture, the arrow and the
// buy button go first, then the new picture slides to the centre while one button grows. With
// confirm set that is ConfirmButton, otherwise Button_Play_Level.
void Animation_Upgrade::StartAnimation(bool confirm, Action<> callback) {
  _upgradeCompleteSequence = Helper_Tween::ReplaceSequence(this, _upgradeCompleteSequence);
  // The button is still visible while it shrinks, so it must stop taking clicks at once.
  UpgradeButton->SetInteractable(false);
  const Ref<Button>& shown = confirm ? ConfirmButton : Button_Play_Level;
  // Append opens a new step and Join runs beside the step just opened, so the order of these calls
  // is the timing. The slide changes x alone and the picture keeps its height.
  _upgradeCompleteSequence.Append(Tween::Fade(*CurrentUpgrade, 0, Duration))
      .Join(Tween::Fade(*Arrow, 0, Duration))
      .Join(Tween::Scale(UpgradeButton->GetTransform(), 0, Duration))
      .Append(Tween::LocalMoveX(*NextUpgrade, Center->LocalPosition().x, Duration))
      .Join(Tween::Scale(shown->GetTransform(), 1, Duration));
  // Called as soon as the tweens are queued, without waiting for them to finish.
  if (callback) callback();
}

// Undoes each change StartAnimation makes, whether it ran to its end or was cut off. The sequence
// is stopped first so that it cannot write over the restored values.
void Animation_Upgrade::Reset() {
  _upgradeCompleteSequence = Helper_Tween::ResetSequence(_upgradeCompleteSequence);
  if (!NextUpgrade) return;
  NextUpgrade->SetLocalPosition(_defaultNextUpgradeLocalPos);
  CurrentUpgrade->SetAlpha(1);
  UpgradeButton->GetTransform().SetLocalScale(1);
  UpgradeButton->SetInteractable(true);
  // Both closing buttons wait at scale zero, and StartAnimation grows the one it needs.
  Button_Play_Level->GetTransform().SetLocalScale(0);
  ConfirmButton->GetTransform().SetLocalScale(0);
  Arrow->SetAlpha(1);
}

// --- Window_Recommendation_Upgrade

void Window_Recommendation_Upgrade::Describe(Fields& f) {
  f("Title", Title).Required();
  f("UpgradeButton", UpgradeButton).Required();
  f("RootCost", RootCost).Required();
  f("RootCostAndSpoons", RootCostAndSpoons).Required();
  f("RootSpoons", RootSpoons).Required();
  f("CostTexts", CostTexts);
  f("SpoonsTexts", SpoonsTexts);
  f("Button_Play_Level", Button_Play_Level).Required();
  f("ConfirmButton", ConfirmButton).Required();
  f("CurrentUpgrade", CurrentUpgrade).Required();
  f("NextUpgrade", NextUpgrade).Required();
  f("Animation_Common", Animation_Common).Required();
  f("UpgradeCompleteAnimation", UpgradeCompleteAnimation).Required();
}

void Window_Recommendation_Upgrade::OnWake() {
  UpgradeButton->OnClick.Add(this, &Window_Recommendation_Upgrade::OnClickUpgrade);
  Button_Play_Level->OnClick.Add(this, &Window_Recommendation_Upgrade::OnClickPlayLevel);
  ConfirmButton->OnClick.Add(this, [this] { Controller().Hide(); });
  // These subscriptions last until OnDestroy, not just while the window is open, so the handlers
  // have to check for themselves that an event concerns them.
  EventManager::Subscribe(this, &Window_Recommendation_Upgrade::OnUpgradeComplete);
  EventManager::Subscribe(this, &Window_Recommendation_Upgrade::OnWindowShow);
}

void Window_Recommendation_Upgrade::OnDestroy() {
  EventManager::Unsubscribe(this, &Window_Recommendation_Upgrade::OnUpgradeComplete);
  EventManager::Unsubscribe(this, &Window_Recommendation_Upgrade::OnWindowShow);
}

void Window_Recommendation_Upgrade::OnDisable() {
  Animation_Common->ResetAll();
  UpgradeCompleteAnimation->Reset();
  // The lesson points into this window: left running once it is gone, it would hold back every other lesson and
  // offer. Cut off before the purchase it is taught again; after the purchase it has been taught.
  const Ref<Controller_Tutorial>& tutorials = Controller_Tutorial::Instance();
  // Any other lesson, or none at all, is left as it is.
  if (!tutorials || tutorials->CurTutorialName() != TutorialNames::FirstUpgradeFromWindow) return;
  const bool bought = tutorials->CurStepIndex() > 0;
  tutorials->FinishTutorial(TutorialNames::FirstUpgradeFromWindow);
  if (!bought) tutorials->ResetTutorial(TutorialNames::FirstUpgradeFromWindow);
}

void Window_Recommendation_Upgrade::Show(const Setup_Upgrades::Upgrade& upgrade, const Ref<PlayWindow>& playWindow,
                                         bool isLastWindow, bool tutorialActivate) {
  Animation_Common->ResetAll();
  UpgradeCompleteAnimation->Reset();
  _upgradeName = upgrade.UpgradeName;
  _childUpgrades = upgrade.ChildUpgrades;
  // Region() reads from this id, so it must be set before the updates below. Without a play window
  // it falls back to a default LevelId.
  _levelId = playWindow ? playWindow->CurLevelId() : LevelId();
  _playWindow = playWindow;
  _isLastWindow = isLastWindow;
  // Has to be set before the window shows, because OnWindowShow reads it.
  _tutorialActivate = tutorialActivate;
  UpdateTitle();
  UpdateParameters(upgrade.UpgradeType);
  UpdateImages(upgrade);
  // The price layout is settled once per showing; OnClickUpgrade checks the balance again at the
  // click.
  CanUpgrade() ? SetupSimplePrice() : SetupCombinedPrice();
  if (Controller().HideButton) Controller().HideButton->GetObject().SetActive(true);
  Animation_Common->StartUpgradeButtonAnimation();
  Animation_Common->StartGlowAnimation();
  Controller().Show();
  EventManager::Fire(Window_Recommendation_Upgrade_Open{_upgradeName, Region(), _isLastWindow});
}

void Window_Recommendation_Upgrade::UpdateTitle() {
  const std::string format = Controller_Locale::Trans("UpgradesUI.Window_Recommendation_Upgrade.Title");
  // This text is put up as it stands, and no upgrade name is looked up for it.
  if (format == "---") return Title->SetText(format);
  const std::string name =
      Controller_Locale::Trans(Format("UpgradesUI.Window_Machine_Info.Machines.{0}.{1}.{2}", Region().CityName(),
                                      Format("Region_{0}", Region().RegionIndex()), _upgradeName));
  Title->SetText(Format(format, name));
}

void Window_Recommendation_Upgrade::UpdateParameters(UpgradeTypes type) {
  // Both views are cleared first, so lines that do not belong to this type, or to the upgrade
  // shown before, stay hidden.
  CurrentUpgrade->Reset();
  NextUpgrade->Reset();
  const Controller_City& cities = *Controller_City::Instance();
  const int level = Upgrades().GetUpgradeLevel(Region(), _upgradeName);
  if (Window_Machine_Info::IsMachineType(type)) {
    const SubMachineInfo* now = cities.FindSubMachineInfo(Region(), _upgradeName, level);
    const SubMachineInfo* next = cities.FindSubMachineInfo(Region(), _upgradeName, level + 1);
    // Values appear in pairs or not at all: at level 2 the tables need entries for both 2 and 3,
    // and if either is absent the lines remain hidden.
    if (now && next) {
      CurrentUpgrade->SetTime(TimeValue(now->Time.Sec()));
      CurrentUpgrade->SetPortions(ToText(now->Portions));
      NextUpgrade->SetTime(TimeValue(next->Time.Sec()));
      NextUpgrade->SetPortions(ToText(next->Portions));
    }
  }
  if (Window_Machine_Info::IsFoodType(type)) {
    const FoodLayerInfo* now = cities.FindFoodLayerInfo(Region(), _upgradeName, level);
    const FoodLayerInfo* next = cities.FindFoodLayerInfo(Region(), _upgradeName, level + 1);
    if (now && next) {
      CurrentUpgrade->SetPrice(ToText(now->Price.Gold));
      NextUpgrade->SetPrice(ToText(next->Price.Gold));
    }
  }
}

void Window_Recommendation_Upgrade::UpdateImages(const Setup_Upgrades::Upgrade& upgrade) {
  const int level = Upgrades().GetUpgradeLevel(Region(), _upgradeName);
  const int count = static_cast<int>(upgrade.LevelSprs.size());
  // A table short of the next picture shows its last one rather than none.
  if (count > 0) {
    // With three pictures, level 1 shows indexes 1 and 2, while level 2 shows index 2 on both
    // sides.
    CurrentUpgrade->SetSprite(upgrade.LevelSprs[std::min(level, count - 1)]);
    NextUpgrade->SetSprite(upgrade.LevelSprs[std::min(level + 1, count - 1)]);
  }
}

bool Window_Recommendation_Upgrade::CanUpgrade() const {
  return Controller_Balance::Instance()->IsEnough(Upgrades().GetUpgradePrice(Region(), _upgradeName));
}

// The gold still lacking: a price of 500 with 320 held gives 180. The result is zero or negative
// once the gold covers the price.
int Window_Recommendation_Upgrade::RequiredMoney() const {
  return Upgrades().GetUpgradePrice(Region(), _upgradeName).Gold - Controller_Balance::Instance()->GetCurCityGold();
}

int Window_Recommendation_Upgrade::RealPrice() const {
  return Upgrade_Purchase::SpoonsForGold(Region(), RequiredMoney());
}

void Window_Recommendation_Upgrade::SetupSimplePrice() {
  RootCost->SetActive(true);
  RootCostAndSpoons->SetActive(false);
  RootSpoons->SetActive(false);
  const std::string gold = ToText(Upgrades().GetUpgradePrice(Region(), _upgradeName).Gold);
  for (const Ref<Text>& text : CostTexts) text->SetText(gold);
}

// With 320 held the gold texts read "320 +" beside the spoons for the rest; with nothing held the
// root with spoons alone is shown.
void Window_Recommendation_Upgrade::SetupCombinedPrice() {
  const int held = Controller_Balance::Instance()->GetCurCityGold();
  RootCost->SetActive(false);
  RootCostAndSpoons->SetActive(held != 0);
  RootSpoons->SetActive(held == 0);
  for (const Ref<Text>& text : SpoonsTexts) text->SetText(ToText(RealPrice()));
  for (const Ref<Text>& text : CostTexts) text->SetText(held != 0 ? ToText(held) + " +" : "0");
}

// Gold is used whenever it covers the price. The question about gems comes up just when they can
// pay for the shortfall; otherwise BuyForSpoons runs directly and, if it finds too few, leads on
// to the offer of more.
void Window_Recommendation_Upgrade::OnClickUpgrade() {
  if (CanUpgrade()) {
    Upgrade_Purchase::BuyForGold(Region(), _upgradeName, _childUpgrades);
  } else if (const Ref<Starter_Common> starter = Starter_Common::AbstractInstance();
             starter && Controller_Balance::Instance()->IsEnough(PriceInfo::FromReal(RealPrice()))) {
    // The coins short are made up in gems, which a player is asked about once.
    starter->ConfirmGems(RealPrice(), {this, [this] { BuyForSpoons(); }});
  } else {
    BuyForSpoons();
  }
  Controller_Tutorial::Instance()->EmitEvent("upgrade_from_window");
}

void Window_Recommendation_Upgrade::BuyForSpoons() {
  if (Upgrade_Purchase::BuyForSpoons(Region(), _upgradeName, _childUpgrades) !=
      Upgrade_Purchase::SpoonsResult::ShortOfSpoons)
    return;
  // Asks for the missing part alone: a price of 12 spoons with 5 held passes 7.
  if (const Ref<MapStarter>& map = MapStarter::Instance())
    map->BuySpoons(RealPrice() - Controller_Balance::Instance()->GetReal(), false);
}

void Window_Recommendation_Upgrade::OnClickPlayLevel() {
  if (_playWindow) _playWindow->OnButtonPlay();
  Controller().ForceHide();
}

void Window_Recommendation_Upgrade::OnUpgradeComplete(const Upgrade_Complete& e) {
  // Filters out other upgrades, and also events that arrive while this window is hidden, since it
  // stays subscribed then.
  if (e.UpgradeName != _upgradeName || !GetObject().IsActiveInHierarchy()) return;
  UpgradeButton->SetInteractable(false);
  Animation_Common->ResetUpgradeButtonAnimation();
  // The last window ends on the play button; an earlier one ends on the confirm button, which just
  // hides it.
  UpgradeCompleteAnimation->StartAnimation(!_isLastWindow, [this] {
    if (Controller().HideButton) Controller().HideButton->GetObject().SetActive(true);
    Controller().BackgroundHide = true;
  });
}

void Window_Recommendation_Upgrade::OnWindowShow(const Window_Show& e) {
  if (!IsOwn(e.Window) || !_tutorialActivate) return;
  Controller_Tutorial::Instance()->TryBeginTutorial(TutorialNames::FirstUpgradeFromWindow);
  // Cleared after one try, so the lesson is not begun again until Show asks for it.
  _tutorialActivate = false;
}
