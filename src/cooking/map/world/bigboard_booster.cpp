/*
 * Runs the map's booster boards. At start the settings component sorts the current city's
 * claimable boosters, deals them out to its boards in order and initialises each; boards with
 * IgnoreAutoSettings initialise themselves. A board then shows one of three states: hidden once
 * its booster is opened, glowing and shaking while it is ready to open, or waiting with a lit or
 * unlit picture.
 */
#include "cooking/map/world/bigboard_booster.h"

#include <algorithm>

#include "base/fields.h"
#include "base/format.h"
#include "base/math.h"
#include "cooking/map/map_centering.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/world/billboard.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/booster_info.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/ui/animation/helper_tween.h"
#include "cooking/ui/common/tooltip.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/booster_events.h"
#include "events/map_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(Bigboard_Booster);
REGISTER_COMPONENT(Settings_Booster_Bigboards_Auto);

void Bigboard_Booster::Describe(Fields& f) {
  f("Booster", Booster);
  f("LightSprite", LightSprite);
  f("UnLightSprite", UnLightSprite);
  f("ShowButton", ShowButton);
  f("ImageBooster", ImageBooster).Required();
  f("Glow", Glow);
  f("Tooltip", Tooltip);
  f("IgnoreAutoSettings", IgnoreAutoSettings);
}

// Other boards wait for SetupBoostersInBigboards, because Init reads Booster and that is not
// assigned until then.
void Bigboard_Booster::OnStart() {
  if (IgnoreAutoSettings) Init();
}

void Bigboard_Booster::OnEnable() {
  EventManager::Subscribe<UnboxingEffect_Finish>(this, &Bigboard_Booster::Refresh);
  EventManager::Subscribe<Booster_CountChange>(this, &Bigboard_Booster::Refresh);
}

void Bigboard_Booster::OnDisable() {
  EventManager::Unsubscribe<UnboxingEffect_Finish>(this, &Bigboard_Booster::Refresh);
  EventManager::Unsubscribe<Booster_CountChange>(this, &Bigboard_Booster::Refresh);
}

// Both sequences carry callbacks that use this object, so neither may outlive it.
void Bigboard_Booster::OnDestroy() {
  _delaySeq = Helper_Tween::ResetSequence(_delaySeq);
  _animSeq = Helper_Tween::ResetSequence(_animSeq);
}

// Can run again on the same board: the component lookups are kept and the click handler is added
// once, while everything that depends on Booster is worked out anew.
void Bigboard_Booster::Init() {
  if (!_group) _group = GetComponent<CanvasGroup>();
  if (!_board) _board = GetComponent<Image>();
  _unlockLevel = Controller_Boosters::GetUnlockLevel(Booster);
  _unlockBillboard = MapStarter::FindBillboardForLevel(_unlockLevel);
  if (Tooltip) {
    Tooltip->TextId = "MapUI.Window_Booster_Hint.UnlockDescription";
    // The level's number alone fills the text's one place.
    Tooltip->TextFormat = Format("{0}", _unlockLevel.LevelNumber());
    Tooltip->HideIfAnyClick = true;
  }
  // The exchange returns the old flag and sets it, so a second Init adds no second handler. A
  // board without a button never reaches it.
  if (ShowButton && !std::exchange(_inited, true)) ShowButton->OnClick.Add(this, &Bigboard_Booster::TryShowTooltip);
  ImageBooster->SetSprite(Controller_Sprite_Setup::Instance()->GetBoosterSprite(Booster));
  // Forces the hiding, so a board whose booster is already opened vanishes at once instead of
  // fading.
  UpdateState(true);
}

void Bigboard_Booster::UpdateState(bool forceHide) {
  const Ref<MapStarter>& starter = MapStarter::Instance();
  if (!starter) return;
  Controller_Boosters& boosters = *Controller_Boosters::Instance();
  // An opened booster ends the work here: the icon and glow go first, then the whole board, and
  // the lit picture no longer matters.
  if (boosters.IsBoosterOpened(Booster)) {
    ImageBooster->GetObject().SetActive(false);
    SetActiveEffectsReadyOpenBooster(false);
    return HideBigboard(forceHide);
  }
  SetActiveEffectsReadyOpenBooster(boosters.IsReadyToOpen(Booster));
  // Both the level's billboard and its lock must be open. When no billboard was found, the first
  // test decides alone.
  const bool lit = starter->IsLevelBillboardOpened(_unlockLevel) &&
                   (!_unlockBillboard || _unlockBillboard->LockState() == RoadLockerState::Opened);
  if (_board) _board->SetSprite(lit ? LightSprite : UnLightSprite);
}

void Bigboard_Booster::HideBigboard(bool force) {
  if (force || !_group) return GetObject().SetActive(false);
  // The one-second fade takes over _animSeq from the shaking loop, and the object is switched off
  // only after it ends.
  _animSeq = Helper_Tween::ReplaceSequence(this, _animSeq)
                 .Append(Tween::Fade(_group, 0, 1))
                 .AppendCallback({this, [this] { GetObject().SetActive(false); }});
}

void Bigboard_Booster::TryShowTooltip() {
  if (!Tooltip) return;
  // The tooltip explains how to unlock the booster, so it is hidden once the booster is ready.
  if (Controller_Boosters::Instance()->IsReadyToOpen(Booster)) return Tooltip->Hide();
  Tooltip->OnClick();
}

void Bigboard_Booster::SetActiveEffectsReadyOpenBooster(bool active) {
  if (Glow) Glow->SetActive(active);
  // Refreshes can come often. While _delaySeq is set, they do not move the camera or start the
  // animation again.
  if (!active || _delaySeq) return;
  // The camera comes to the board as its booster is reached, not for a player long past it.
  if (Controller_Progress::Instance()->UnlockedMaxLevelId().GlobalIndex() <= _unlockLevel.GlobalIndex() + 1)
    Map_Centering::CenterToTrans(GetTransform().Position().x, Map_Centering::Reasons::Tutorial, true);
  StartBoosterAnimation();
  _delaySeq =
      TweenSequence(this).AppendInterval(SEQUENCE_DELAY).AppendCallback({this, [this] { _allowShowWindow = true; }});
}

void Bigboard_Booster::StartBoosterAnimation() {
  // The scales below are multiplied in place, so a second run would enlarge the icon and glow
  // again.
  if (_animSeq) return;
  Transform& icon = ImageBooster->GetTransform();
  icon.SetLocalScale(icon.LocalScale() * SCALE_FACTOR);
  if (Glow) Glow->GetTransform().SetLocalScale(Glow->GetTransform().LocalScale() * SCALE_FACTOR);
  // Read after the enlargement, so each shake ends by restoring the enlarged size and no drift
  // builds up over the loops.
  const Vector3 scale = icon.LocalScale();
  _animSeq = Helper_Tween::ReplaceSequence(this, _animSeq, true);
  if (Glow) _animSeq.Insert(0, Tween::LocalRotate(Glow, -360, 5).Relative().SetEase(Ease::Linear));
  // Six shakes of about 0.42 s start at 0, 0.83, 1.67, 2.5, 3.33 and 4.17 s, with a pause of equal
  // length between them. The last ends near 4.58 s, inside the glow's five-second turn.
  for (int i = 0; i <= 10; i += 2) {
    _animSeq.Insert(static_cast<float>(i) * 5 / 12,
                    Tween::ShakeScale(ImageBooster, 0.25f, 5.f / 12, {.Vibrato = 2, .Randomness = 0, .FadeOut = true})
                        .OnComplete({this, [this, scale] {
                                       if (ImageBooster) ImageBooster->GetTransform().SetLocalScale(scale);
                                     }}));
  }
  _animSeq.SetLoops(-1);
}

// Handing out the boosters

void Settings_Booster_Bigboards_Auto::Describe(Fields& f) { f("Bigboard_Boosters", Bigboard_Boosters); }

void Settings_Booster_Bigboards_Auto::DescribeOperations(Operations& op) {
  op("SearchAllBigboards", &Settings_Booster_Bigboards_Auto::SearchAllBigboards);
}

// Rebuilds the list from nothing, inactive boards included. Its left-to-right order decides which
// booster each board gets.
void Settings_Booster_Bigboards_Auto::SearchAllBigboards() {
  Bigboard_Boosters.clear();
  for (const Ref<Bigboard_Booster>& board : FindComponents<Bigboard_Booster>(Inactive::Include))
    if (!board->IgnoreAutoSettings) Bigboard_Boosters.push_back(board);
  // Whole units, so that boards placed by hand a hair apart keep a stable order.
  std::ranges::stable_sort(Bigboard_Boosters, {}, [](const Ref<Bigboard_Booster>& board) {
    // Boards at 3.2 and 3.4 both count as 3 and stay in the order they were found.
    return Math::RoundToInt(board->GetTransform().Position().x);
  });
}

void Settings_Booster_Bigboards_Auto::OnStart() {
  // Must come before CheckBigboards, which judges a board by the picture that Init gives it.
  SetupBoostersInBigboards(GetBoostersForBigboards());
  CheckBigboards();
}

std::vector<BoosterName> Settings_Booster_Bigboards_Auto::GetBoostersForBigboards() {
  std::vector<BoosterName> chosen;
  const std::string& city = Controller_Map::Instance()->CurCityName();
  for (const BoosterName booster : Controller_Boosters::GetAllBoosters()) {
    const BoosterInfo* info = Controller_Boosters::FindBoosterInfo(booster);
    // Boosters without info are dropped here, which CompareBoosters relies on: it reads both infos
    // without a null check.
    if (info && info->ClaimInWindow && Controller_Boosters::GetUnlockLevel(booster).RegionId().CityName() == city)
      chosen.push_back(booster);
  }
  std::ranges::stable_sort(chosen, [](BoosterName a, BoosterName b) { return CompareBoosters(a, b) < 0; });
  return chosen;
}

int Settings_Booster_Bigboards_Auto::CompareBoosters(BoosterName a, BoosterName b) {
  // Negative when `a` has the lower minimum level: 5 against 12 gives -7, so `a` goes first. Equal
  // levels keep the order of GetAllBoosters.
  return Controller_Boosters::FindBoosterInfo(a)->MinLevel - Controller_Boosters::FindBoosterInfo(b)->MinLevel;
}

void Settings_Booster_Bigboards_Auto::SetupBoostersInBigboards(const std::vector<BoosterName>& boosters) {
  // Pairs by position and stops at the shorter list: three boosters on five boards leave the last
  // two boards untouched. An empty slot uses up its booster.
  for (size_t i = 0; i < boosters.size() && i < Bigboard_Boosters.size(); ++i) {
    if (!Bigboard_Boosters[i]) continue;
    Bigboard_Boosters[i]->Booster = boosters[i];
    Bigboard_Boosters[i]->Init();
  }
}

void Settings_Booster_Bigboards_Auto::CheckBigboards() {
  for (const Ref<Bigboard_Booster>& board : Bigboard_Boosters) {
    // Switches off boards whose icon still has no picture, such as those left without a booster.
    if (board && !board->ImageBooster->GetSprite()) board->GetObject().SetActive(false);
  }
}
