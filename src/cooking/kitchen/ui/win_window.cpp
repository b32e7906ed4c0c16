/*
 * Records a won level, shows what it paid and leads the player on to the map. Show takes the facts
 * that recording would change, finishes the level at once and loads the content made for its level
 * type. When that is ready, OnReadyToDraw draws it and starts the timed sequences: character,
 * reward tiles, buttons, and icons flying to the counters. Rewarded video may double the coins,
 * which pays the extra and replays the coin tile. The window's appear event pauses the kitchen,
 * and its hide event lifts the pause, leaves for the map and hands over the next level if the
 * player goes on.
 */
#include "cooking/kitchen/ui/win_window.h"

#include <array>
#include <cmath>

#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/ui/win_window_parts.h"
#include "cooking/kitchen/ui/window_scores.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_replay.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/core/features.h"
#include "cooking/state/economy/controller_advertisement.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/state/live_ops/controller_charity_event.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/state/live_ops/controller_marathon.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/animation/helper_tween.h"
#include "cooking/ui/common/event_level_views.h"
#include "cooking/ui/common/window_utilities.h"
#include "cooking/ui/map/ui_food_court.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/rewards/item_holder.h"
#include "cooking/ui/rewards/prize_rows.h"
#include "cooking/ui/sprites/setup_sprite.h"
#include "cooking/ui/window_events/lobby_state.h"
#include "cooking/ui/windows/manager_window.h"
#include "economy/adverts/ads_controller.h"
#include "economy/shared_economy.h"
#include "engine/animation/animator.h"
#include "engine/animation/skeleton.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT_AS(Tarvik::ItemData, "ItemData");
REGISTER_COMPONENT_AS(WinWindowContent::Content_Base, "WinWindowContent.Content_Base");
REGISTER_COMPONENT_AS(WinWindowContent::Content_Extra_Map, "WinWindowContent.Content_Extra_Map");
REGISTER_COMPONENT_AS(WinWindowContent::Content_Food_Court, "WinWindowContent.Content_Food_Court");
REGISTER_COMPONENT_AS(WinWindowContent::Content_Extra_Content, "WinWindowContent.Content_Extra_Content");
REGISTER_COMPONENT_AS(WinWindowContent::Content_Large_FT, "WinWindowContent.Content_Large_FT");
REGISTER_COMPONENT_AS(WinWindowContent::Initializer_Content, "WinWindowContent.Initializer_Content");
REGISTER_COMPONENT(WinWindow);

namespace {

/// As long as the reward hub's flights take.
constexpr float FlightSeconds = 1;

// Dereferences the instance unchecked, so it needs a living level controller. Show returns early
// when there is none, before any of its own calls reach this.
Controller_Level& CurLevel() { return *Controller_Level::Instance(); }

/// The hub takes places in the world that the kitchen's camera shows, and the window lies over the screen.
Vector3 InCameraWorld(const Ref<Image>& image) {
  Transform& at = image->GetTransform();
  // The projected x and y are paired with the image's own world z, which ScreenToWorld receives as
  // the third coordinate. With no main camera the screen point itself is returned.
  const Vector3 screen{Canvas::WorldToScreen(at, at.Position()), at.Position().z};
  const Ref<Camera> camera = Camera::Main();
  return camera ? camera->ScreenToWorld(screen) : screen;
}

/// A copy of the icon flies to its counter through the reward hub, which lives with the lobby: a kitchen opened
/// without it shows no flight.
void FlyIcon(const Ref<Image>& from, const Ref<Image>& to) {
  const auto fly = LobbyState::Registered().FlyToLevelEnd;
  if (!fly || !from || !to) return;
  Transform& at = from->GetTransform();
  const std::array<Vector3, 4> corners = at.WorldCorners();
  // The width is measured on the screen, so the canvas scale is already counted: corners at x 100
  // and 180 give 80. The absolute value keeps a mirrored icon's width positive.
  const float width = std::abs(Canvas::WorldToScreen(at, corners[2]).x - Canvas::WorldToScreen(at, corners[1]).x);
  fly(from->GetSprite(), InCameraWorld(from), InCameraWorld(to), width);
}

}  // namespace

// A reward item

namespace Tarvik {

void ItemData::Describe(Fields& f) {
  f("Icon", Icon).Required();
  f("Count", Count).Required();
  f("AdDoubleAnim", AdDoubleAnim);
  f("AdDouble", AdDouble);
}

// Animation clips reach these two methods by the names given here, so a renamed operation also
// needs its clips changed.
void ItemData::DescribeOperations(Operations& op) {
  op("SetupDoubleText", &ItemData::SetupDoubleText);
  op("OnAnimationEnd", &ItemData::OnAnimationEnd);
}

void ItemData::Setup(Sprite sprite, const std::string& count, bool isGold, Action<> flyGold) {
  Icon->SetSprite(std::move(sprite));
  Count->SetText(count);
  IsGold = isGold;
  FlyGoldUE = std::move(flyGold);
}

// `Double` must be filled before this starts, since SetupDoubleText copies it into the tile later
// on. With a clip, the coroutine ends as soon as the animator is enabled, and the clip's events do
// the rest. Without one, the amount changes after 0.5 s and the coins fly after 1.1 s.
Task<> ItemData::PlayAdDoubleAnim() {
  if (AdDouble) AdDouble->SetActive(true);
  co_await Wait::Seconds(0.5);
  if (AdDoubleAnim) {
    AdDoubleAnim->SetEnabled(true);
    co_return;
  }
  // Without a clip of its own the tile does what the clip's events would: the new amount pops in, then the coins
  // fly to the counter, which shows the doubled sum.
  SetupDoubleText();
  Tween::PunchScale(&Count->GetTransform(), Vector3::All(0.35f), 0.4f);
  co_await Wait::Seconds(0.6);
  OnAnimationEnd();
}

void ItemData::SetupDoubleText() { Count->SetText(Double); }

void ItemData::OnAnimationEnd() {
  if (AdDouble) AdDouble->SetActive(false);
  // Switching the animator off again lets PlayAdDoubleAnim start it anew by enabling it.
  if (AdDoubleAnim) AdDoubleAnim->SetEnabled(false);
  if (FlyGoldUE) FlyGoldUE();
}

}  // namespace Tarvik

// The content

namespace WinWindowContent {

void Content_Base::Describe(Fields& f) {
  f("Content", Content);
  f("ExtraStars", ExtraStars);
}

void Content_Extra_Map::Describe(Fields& f) {
  Content_Base::Describe(f);
  f("Content_Event_Level", Content_Event_Level);
}

void Content_Food_Court::Describe(Fields& f) {
  Content_Base::Describe(f);
  f("UI_Food_Court", UI_Food_Court);
  f("DishAnim", DishAnim);
}

void Content_Extra_Content::Describe(Fields& f) {
  Content_Base::Describe(f);
  f("View_Progress_Level", View_Progress_Level);
  f("View_Decor_Level", View_Decor_Level);
  f("Points", Points);
}

void Content_Large_FT::Describe(Fields& f) {
  Content_Base::Describe(f);
  f("EventContent", EventContent);
  f("EventBGImage", EventBGImage);
  f("StepsBGSprs", StepsBGSprs);
}

void Content_Large_FT::Setup(const Ref<Content_Event_Level>& row, const Ref<Image>& strip) const {
  SetupLargeFtRoad(*this, "WinWindow", row, strip, StepsBGSprs);
}

// Picks the component by level type, because each content prefab carries its own kind. Diner
// levels share the extra-content one. A type without its own content gives null, which callers
// must check.
Ref<Content_Base> ContentFor(const SceneObject& content, LevelType type) {
  switch (type) {
    case LevelType::ExtraMap: return content.GetComponent<Content_Extra_Map>();
    case LevelType::FoodCourt: return content.GetComponent<Content_Food_Court>();
    case LevelType::ExtraContent:
    case LevelType::Diner: return content.GetComponent<Content_Extra_Content>();
    case LevelType::LargeFT: return content.GetComponent<Content_Large_FT>();
    default: return nullptr;
  }
}

void Initializer_Content::Describe(Fields& f) {
  f("ContentRoot", ContentRoot).Required();
  f("CloseRoot", CloseRoot).Required();
  f("ButtonsRoot", ButtonsRoot).Required();
  f("DinerButtons", DinerButtons).Required();
  f("UI_Food_CourtRoot", UI_Food_CourtRoot).Required();
}

void Initializer_Content::TryLoadContent(WinWindow& parent, const LevelId& levelId) {
  // The parent and the level are stored before loading begins, because OnContentLoaded,
  // OnReadyToDraw and DrawContent all read them.
  _parent = &parent;
  _levelId = levelId;
  Initializer_Base_Content::TryLoadContent("WinWindow", levelId.LevelType(), 2);
}

void Initializer_Content::OnContentLoaded() {
  // Reset comes first: it clears the panel pointers and Loaded fields that the rest of this method
  // and DrawContent fill again, so a piece from an earlier level can't linger.
  ResetToDefaultView();
  if (!_parent || !content) return;
  if (_levelId.IsCustomLevel() && _parent->MainWindowContent) _parent->MainWindowContent->SetActive(false);
  const Ref<Content_Base> loaded = ContentFor(*content, _levelId.LevelType());
  if (!loaded) return;
  LoadedExtraStars = loaded->ExtraStars;
  if (loaded->Content && ContentRoot) {
    SetContentToPlace(&loaded->Content->GetTransform(), ContentRoot, true);
    _dressPanel = &loaded->Content->GetTransform();
    // The panel just placed is taken to be the last child of ContentRoot, so nothing else may be
    // added there between these two steps. Placed later searches this panel for the counterparts
    // of the loaded pieces.
    _shownPanel = ContentRoot->GetChild(ContentRoot->ChildCount() - 1);
  }
  const auto* court = dynamic_cast<const Content_Food_Court*>(loaded.Get());
  if (!court || !court->UI_Food_Court || !UI_Food_CourtRoot) return;
  // The bar leaves the panel for its own place: its copy in the panel goes, and the copy in its place is the one
  // that counts the win.
  Transform& bar = court->UI_Food_Court->GetTransform();
  // Placed returns the bar itself when it lies outside the panel; there is no twin to hide then,
  // and the comparison keeps the bar from being switched off.
  if (const Ref<Transform> twin = Placed(&bar); twin && twin != &bar) twin->GetObject().SetActive(false);
  SetContentToPlace(&bar, UI_Food_CourtRoot, true);
  _shownCourt = UI_Food_CourtRoot->GetChild(UI_Food_CourtRoot->ChildCount() - 1)->GetComponent<::UI_Food_Court>();
}

void Initializer_Content::OnReadyToDraw(bool contentLoaded) {
  if (!_parent) return;
  // With no content loaded, the reset that OnContentLoaded would do happens here, so the window
  // doesn't draw the pieces of an earlier level.
  if (!contentLoaded) ResetToDefaultView();
  _parent->OnReadyToDraw(contentLoaded);
}

// Fills the Loaded fields with the pieces on view, not with the prefab's own, by passing them
// through Placed. OnReadyToDraw, AnimateNextLevel and FoodCourtDishAnim read these fields, so this
// must run before they do.
void Initializer_Content::DrawContent() {
  if (!_parent || !content) return;
  const Ref<Content_Base> loaded = ContentFor(*content, _levelId.LevelType());
  if (const auto* map = dynamic_cast<const Content_Extra_Map*>(loaded.Get())) {
    LoadedContent_Extra_Map = Placed(map->Content_Event_Level);
  } else if (const auto* court = dynamic_cast<const Content_Food_Court*>(loaded.Get())) {
    LoadedDishAnim = Placed(court->DishAnim);
    // The bar placed apart by OnContentLoaded is preferred, because it is the one on view; the
    // prefab's own serves if none was placed.
    LoadedUI_Food_Court = _shownCourt ? _shownCourt : court->UI_Food_Court;
  } else if (const auto* truck = dynamic_cast<const Content_Large_FT*>(loaded.Get())) {
    LoadedContent_Extra_Map = Placed(truck->EventContent);
    truck->Setup(LoadedContent_Extra_Map, Placed(truck->EventBGImage));
  } else if (const auto* road = dynamic_cast<const Content_Extra_Content*>(loaded.Get())) {
    const auto progress = Placed(road->View_Progress_Level);
    if (progress) progress->DrawForExtraContent(_levelId);
    if (const auto decor = Placed(road->View_Decor_Level)) decor->Draw(_levelId);
    if (const auto points = Placed(road->Points)) {
      const int paid = _parent->WonExtraLevelPoints();
      // A win that pays no points hides the label instead of showing "+0"; 15 points read "+15".
      points->GetObject().SetActive(paid > 0);
      points->SetText(Format("+{0}", paid));
    }
    // The progress view's row takes the same field as an extra map's row, so AnimateNextLevel and
    // the confirm button treat both alike.
    LoadedContent_Extra_Map = progress ? progress->Lines : nullptr;
  }
}

// Finds the shown copy of a piece from the loaded panel by rebuilding its path of names and
// looking it up under the shown panel. A null piece, one outside the panel, or one asked for
// before a panel is placed comes back unchanged, and the panel itself maps to its copy. Since
// names make the path, siblings along it need distinct names.
Ref<Transform> Initializer_Content::Placed(const Ref<Transform>& piece) const {
  if (!piece || !_dressPanel || !_shownPanel) return piece;
  if (piece == _dressPanel) return _shownPanel;
  if (!piece->IsChildOf(*_dressPanel)) return piece;
  std::string path = piece->GetObject().Name();
  // Climbs from the piece to the panel, putting each parent's name in front. A piece "Dish" inside
  // "Bar" gives "Bar/Dish"; the panel's own name is left out, as the search starts from its copy.
  for (Ref<Transform> at = piece->Parent(); at && at != _dressPanel; at = at->Parent()) {
    path = at->GetObject().Name() + "/" + path;
  }
  return _shownPanel->Find(path);
}

void Initializer_Content::ResetToDefaultView() {
  if (!_parent) return;
  _dressPanel = {};
  _shownPanel = {};
  _shownCourt = {};
  LoadedExtraStars.clear();
  LoadedDishAnim = {};
  LoadedUI_Food_Court = {};
  LoadedContent_Extra_Map = {};
  _animatedTransforms.SaveOrReset({_parent->ViewRoot});
  if (_parent->MainWindowContent) _parent->MainWindowContent->SetActive(true);
  // InitSequence switches the character off again and brings it in at its moment.
  if (_parent->CharacterSkeleton) _parent->CharacterSkeleton->SetActive(true);
  ResetMovedContent();
}

}  // namespace WinWindowContent

// The window

void WinWindow::Describe(Fields& f) {
  f("GreatButton", GreatButton).Required();
  f("GreatText", GreatText);
  f("PlayAdButton", PlayAdButton);
  f("CharacterSkeleton", CharacterSkeleton);
  f("ViewRoot", ViewRoot).Required();
  f("HeaderSelector", HeaderSelector);
  f("MainWindowContent", MainWindowContent);
  f("RecommendationTicket", RecommendationTicket);
  f("Star", Star);
  f("Content", Content).Required();
  f("RewardContent", RewardContent).Required();
  f("RewardTemplate", RewardTemplate).Required();
  f("goldCnt", goldCnt);
  f("jewelCnt", jewelCnt);
  f("starCnt", starCnt);
  f("goldImg", goldImg);
  f("jewelImg", jewelImg);
  f("starImg", starImg);
  f("starRewardImg", starRewardImg);
  f("CharityPoint", CharityPoint);
  f("VelkasPanel", VelkasPanel);
  f("vipTag", vipTag);
  f("WinParticles", WinParticles);
  f("GreatBtnDelay", _greatBtnDelay);
  f("SpeedScale", _speedScale);
}

void WinWindow::DescribeOperations(Operations& op) {
  op("OnGreatButtonClick", &WinWindow::OnGreatButtonClick);
  op("OnCloseButtonClick", &WinWindow::OnCloseButtonClick);
  op("OnPlayAdButtonClick", &WinWindow::OnPlayAdButtonClick);
}

// The answer turns false once the win is recorded, because the tier then counts as completed. Ask
// before FinishLevel, or read the kept `_won->Spoons` afterwards. Replayable, grind and
// extra-content levels don't pay this reward even on a first win.
bool WinWindow::HasSpoonsReward() {
  const Controller_Level& level = CurLevel();
  const LevelId& id = level.CurLevelId();
  return !Controller_Progress::Instance()->IsSubLevelCompleted(level.CurSubLevelId()) &&
         !Controller_Replay::Instance()->IsReplayableLevel(id) && !id.IsGrindLevel() && !id.IsExtraContentLevel();
}

bool WinWindow::IsCanContinue() { return CurLevel().CanContinue(); }

// Asks the window manager for its current window instead of searching the scene, and gives null
// when that is a window of another type.
Ref<WinWindow> WinWindow::GetActiveInstance() {
  const Ref<Controller_Window> top = Manager_Window::Instance().CurrentWindow();
  return top && top->Type == WindowType::WinWindow ? top->GetComponent<WinWindow>() : nullptr;
}

Ref<WinWindow> WinWindow::ForceRestoreWindow() {
  Manager_Window::Instance().ShowWindow<WinWindow>();
  // Inactive objects are searched too, so the window is found even if the manager has not switched
  // it on yet.
  return FindComponent<WinWindow>(Inactive::Include);
}

void WinWindow::OnEnable() {
  EventManager::Subscribe(this, &WinWindow::OnWindowAppear);
  EventManager::Subscribe(this, &WinWindow::OnWindowHide);
  if (!vipTag) return;
  // The VIP offer waits until the player has made a profile.
  const auto& user = UserData::Instance();
  if (user && user->GameLockSetting->ProfileTutorialComplete) {
    vipTag->SetWin(CurLevel().CurCityName());
  } else if (vipTag->WinObj()) {
    vipTag->WinObj()->SetActive(false);
  }
}

void WinWindow::OnDisable() {
  // OnWindowHide lifts the pause on the usual way out; doing it here as well covers a window
  // disabled without that event. The controller is checked because it may already be gone by then.
  if (Controller_Pause::Instance()) Controller_Pause::Instance()->UnpauseBy(this);
  EventManager::Unsubscribe(this, &WinWindow::OnWindowAppear);
  EventManager::Unsubscribe(this, &WinWindow::OnWindowHide);
  // A window closed early keeps no half-played animation for its next showing.
  _fcSeq = Helper_Tween::ResetSequence(_fcSeq, true);
  _seqNextLevel = Helper_Tween::ResetSequence(_seqNextLevel, true);
  _dotSeq = Helper_Tween::ResetSequence(_dotSeq, true);
}

void WinWindow::ReloadWindow() {
  if (!Starter_Kitchen::Instance() || !ViewRoot) return;
  // The first call stores the root's scale and later calls put it back. `std::exchange` returns
  // the old flag while setting it, so the scale is saved just once and a half-animated value can't
  // replace it.
  if (!std::exchange(_savedTransform, true)) {
    _savedScale = ViewRoot->LocalScale();
  } else {
    ViewRoot->SetLocalScale(_savedScale);
  }
}

// A snapshot of what this win earns, taken before the level is finished. InitSequence and
// SetupVideoAdButton run after that, when asking the controllers again could give other answers:
// the tier would be completed, for one. `TotalWins` therefore doesn't count the win being shown.
WinWindow::WonFacts WinWindow::ReadWonFacts() {
  const Controller_Level& level = CurLevel();
  return {
      .Spoons = HasSpoonsReward(),
      .ChestTickets = level.CanRewardChestTickets(),
      .BattlePassPoints = level.CanRewardBattlePassPoints(),
      .Recommendation = level.IsCurSubLevelInfoExist() && level.CurSubLevelHasRecommendation() &&
                        !Controller_Progress::Instance()->HasRecommendationForLevel(level.CurLevelId(), false),
      .TotalWins = Controller_Progress::Instance()->GetTotalWinCount(),
      .ExtraLevelPoints = level.CurLevelId().IsExtraContentLevel() && Controller_Extra_Content_Event::Instance()
                              ? Controller_Extra_Content_Event::Instance()->GetExtraLevelPointReward(level.CurLevelId())
                              : 0};
}

// The tier's own reward joins the sum when `spoons` is true; otherwise the result is just the
// coins, in the money of the current city. Callers pass the kept fact rather than asking anew,
// since the tier is completed by the time of the later calls.
PriceInfo WinWindow::LevelReward(int gold, bool spoons) const {
  const PriceInfo tier = spoons ? CurLevel().CurSubLevelReward() : PriceInfo::Zero();
  return tier + PriceInfo::FromGold(CurLevel().CurCityName(), gold);
}

void WinWindow::Show(float delay) {
  _inited = false;
  _starGranted = false;
  // Read before FinishLevel, which may add this win's star to the same fund. RefreshCounters adds
  // one to this older number, so a fund of 7 shows 8 whether the star was added at once or is
  // still owed.
  _starsBefore = UserData::Instance() ? UserData::Instance()->Star.Value() : 0;
  _postInited = false;
  _oldRewardInfo = {};
  // Emptied so that FinishLevel takes new facts; those of the level won before would otherwise be
  // paid and shown again.
  _won.reset();
  if (!Controller_Level::Instance()) return;
  _levelId = CurLevel().CurLevelId();
  // Kept before FinishLevel, because the ingredient is granted as the level ends. Both the tiles
  // and the collected reward are built from this copy.
  _levelDrop.reset();
  if (const auto& chef = Controller_Chef_Card::Instance(); chef && chef->IsCollectLevelRewardAllowed())
    _levelDrop = chef->PendingLevelDrop();
  // The win is recorded and saved now: the window takes seconds to appear, and a game closed meanwhile must keep it.
  FinishLevel();
  tempRewardImage.clear();
  // The view stays hidden until OnReadyToDraw, which the content loader calls and which needs the
  // delay stored below.
  ViewRoot->GetObject().SetActive(false);
  _showDelay = delay;
  Content->TryLoadContent(*this, _levelId);
  if (VelkasPanel) {
    // Following the promotion also leaves the window, as its continue button would.
    VelkasPanel->SetAction({this, &WinWindow::OnGreatButtonClick});
    VelkasPanel->Reload();
  }
  RefreshCounters();
  Controller_Sprite_Setup::Instance()->GetSetup_SpriteAsync(
      CurLevel().CurCityName(), {this, [this](const Ref<Setup_Sprite>& setup) {
                                   if (setup && goldImg)
                                     goldImg->SetSprite(Controller_Sprite_Setup::Instance()->GetSprite_Depend(
                                         setup, Sprite_DependType::MoneyIcon_White));
                                 }});
}

void WinWindow::RefreshCounters() const {
  const std::string& city = Controller_Level::Instance()->CurCityName();
  if (goldCnt) goldCnt->SetText(Format("{0:N0}", Holder_Balance::GetCurrentBalance(city).Gold));
  if (jewelCnt) jewelCnt->SetText(Format("{0:N0}", Controller_Balance::Instance()->GetReal()));
  // The fund lives with the lobby, and from a kitchen this win's star reaches it only on the map.
  if (starCnt) starCnt->SetText(std::to_string(_starsBefore + (_starGranted ? 1 : 0)));
}

// DrawContent comes before the rows and the dish are used, since it finds them. The animations and
// DelayedShow count from the same moment: with a show delay of 1 s, the dish begins at 1.5 s and
// the next level's step at 1.75 s.
void WinWindow::OnReadyToDraw(bool /*contentLoaded*/) {
  ViewRoot->GetObject().SetActive(true);
  Content->DrawContent();
  if (WinParticles) WinParticles->Activate();
  // Only the towns' own levels keep best scores.
  if (const Ref<Window_Scores> scores = GetComponentInChildren<Window_Scores>(Inactive::Include)) {
    const bool ranked = _levelId.LevelType() == LevelType::Normal;
    scores->GetObject().SetActive(ranked);
    if (ranked) scores->Init(_levelId);
  }
  // An event row's own confirm button closes the window, as the close button does.
  if (const Ref<Content_Event_Level>& row = Content->LoadedContent_Extra_Map; row && row->BtnConfirm) {
    if (const Ref<Button> confirm = row->BtnConfirm->GetComponent<Button>()) {
      // Old handlers are cleared first; without this, every showing of the same row would add one
      // more call for a single tap.
      confirm->OnClick.Clear();
      confirm->OnClick.Add(this, &WinWindow::OnGreatButtonClick);
    }
  }
  // The button starts shrunk and disabled; AnimateButton, reached through InitSequence, grows and
  // then enables it.
  GreatButton->SetEnabled(false);
  GreatButton->GetTransform().SetLocalScale(0);
  InitSequence(_showDelay);
  if (_levelId.IsFoodCourtLevel()) FoodCourtDishAnim(_showDelay + 0.5f);
  AnimateNextLevel(_showDelay + 0.75f);
  Controller().DelayedShow(_showDelay);
}

void WinWindow::FoodCourtDishAnim(float delay) {
  const Ref<SceneObject> dish = Content->LoadedDishAnim;
  const Ref<::UI_Food_Court> counter = Content->LoadedUI_Food_Court;
  if (dish) _foodCourtState_Transform.SaveOrReset({&dish->GetTransform()});
  if (!dish || !counter) return;
  dish->GetTransform().SetLocalScale(0);
  _fcSeq = Helper_Tween::ReplaceSequence(this, _fcSeq, true);
  // After the delay the dish grows, bounces, rests and shrinks within one second (0.2 + 0.2 + 0.4
  // + 0.2). The counter goes up at that point, as though the dish had gone into it.
  _fcSeq.AppendInterval(delay)
      .AppendCallback({this, [dish] { dish->SetActive(true); }})
      .Append(Tween::Scale(&dish->GetTransform(), 1, 0.2f))
      .Append(Tween::PunchScale(dish->GetTransform(), Vector3::All(0.2f), 0.2f, {.Vibrato = 7, .Elasticity = 1}))
      .AppendInterval(0.4f)
      .Append(Tween::Scale(&dish->GetTransform(), 0, 0.2f))
      .AppendCallback({this, [dish, counter] {
                         dish->SetActive(false);
                         if (counter) counter->IncCounter();
                       }});
}

// Tells which level the row should animate and whether the row is offset to its checkpoint; an
// empty result means no animation. An extra map uses the won level as it is. For the other two,
// the checkpoint's start is subtracted: level index 23 with a start of 20 becomes 3.
std::optional<WinWindow::NextLevelStep> WinWindow::NextLevelStepFor(const LevelId& won) {
  // The row counts from the checkpoint's first level, so the level that lights up is counted from there too.
  switch (won.LevelType()) {
    case LevelType::ExtraMap: return NextLevelStep{.Offset = false, .Shown = won};
    case LevelType::LargeFT: {
      const Controller_Large_FT* truck = Controller_Large_FT::Instance().Get();
      const int start = truck ? truck->GerCurCheckpointStartLevel() : 0;
      return NextLevelStep{.Offset = true, .Shown = {won.RegionId(), won.LevelIndex() - start, won.LevelType()}};
    }
    case LevelType::ExtraContent: {
      const Controller_Extra_Content_Event* event = Controller_Extra_Content_Event::Instance().Get();
      // Without a running event there is no checkpoint to count from, and the event's shift level
      // gets no step of its own.
      if (!event || event->ExtraShiftLevel() == won) return std::nullopt;
      return NextLevelStep{.Offset = true,
                           .Shown = {won.RegionId(), won.LevelIndex() - event->GerCurCheckpointStartLevel(),
                                     won.LevelType(), won.Branch(), won.IndexInBranch()}};
    }
    default: return std::nullopt;
  }
}

void WinWindow::AnimateNextLevel(float delay) {
  const Ref<Content_Event_Level> row = Content->LoadedContent_Extra_Map;
  if (!row) return;
  // Without a usable won level the row is just set up from the controller's current one, with no
  // animation.
  if (!_levelId.IsExists() || _levelId.RegionId().IsEmpty()) return row->SetupExtraLevel(CurLevel().CurLevelId(), true);
  _seqNextLevel.Kill();
  _seqNextLevel = {};
  const std::optional<NextLevelStep> step = NextLevelStepFor(_levelId);
  if (!step) return;
  // The row is set up at once for the won level, so it already looks right when the window
  // appears; the step plays after the delay.
  row->SetupExtraLevel(_levelId, step->Offset);
  _seqNextLevel = TweenSequence(this).AppendInterval(delay).AppendCallback({this, [row, shown = step->Shown] {
                                                                              if (row)
                                                                                row->PlayNextLevelAnimation(shown);
                                                                            }});
}

// Runs after the win is recorded, so it builds the tiles from `_won` and `_levelDrop` instead of
// asking what the level would pay now. It ends by queuing the flight of the icons, which needs the
// images that this method and SetupReward collect.
void WinWindow::InitSequence(float delay) {
  if (!CurLevel().IsLevelActive()) return;
  _dotSeq = Helper_Tween::ReplaceSequence(this, _dotSeq);
  if (CharacterSkeleton) {
    // The character enters half a scaled second after the delay, and the rewards fly one scaled
    // second later. With a delay of 2 and `_speedScale` 1, that is 2.5 s and 3.5 s. Without a
    // character they fly right at the delay.
    CharacterSkeleton->SetActive(false);
    _dotSeq.AppendInterval(delay + 0.5f * _speedScale).AppendCallback({this, [this] {
                                                                         CharacterSkeleton->SetActive(true);
                                                                         CharacterSkeleton->SetAnimation(0, "Win2",
                                                                                                         true);
                                                                       }});
    _dotSeq.AppendInterval(_speedScale);
  } else {
    _dotSeq.AppendInterval(delay);
  }

  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  const int gold = SharedEconomy::VipWinGold(kitchen ? kitchen->RewardMoney : 0);
  _ccRewards.clear();
  // Shown only: the card grants the level's ingredient itself as the level ends.
  if (_levelDrop) _ccRewards.push_back(*_levelDrop);
  const std::shared_ptr<LevelStats> stats = kitchen ? kitchen->CurStats() : nullptr;
  const WonFacts won = _won.value_or(WonFacts{});
  const LevelRewardParts parts{.Price = LevelReward(gold, won.Spoons),
                               .HasTicket = won.Recommendation,
                               .TournamentScore = stats ? stats->TournamentScore : 0,
                               .ClansTournamentScore = stats ? stats->ClansTournamentScore : 0,
                               .ChefCardRewards = _ccRewards,
                               .HasChestTickets = won.ChestTickets,
                               .HasBattlePassPoints = won.BattlePassPoints};
  // Its tickets read as the region list showed them: the whole tickets this win put in the chest, which already
  // holds them, and no ticket at all for a half that completes none.
  RewardInfo display = Helper_Collect::CreateRewardInfo(CurLevel().CurLevelId(), parts, false);
  if (const auto& chests = Controller_Chests::Instance()) {
    // Counts the whole tickets passed by this win: a chest at 3.0 after gaining 0.5 gives 3 - 2 =
    // 1, and one at 2.5 gives 2 - 2 = 0. The small addition keeps a float sum such as 2.99999
    // counting as 3. It depends on the win having been added to the chests already.
    for (auto& [chest, amount] : display.ChestsTickets) {
      const float held = chests->GetCurCount(chest);
      amount = std::floor(held + 1e-4f) - std::floor(held - amount + 1e-4f);
    }
  }
  // Chests without a whole new ticket are dropped, so they get no tile reading zero.
  display.ChestsTickets.RemoveIf([](const auto& entry) { return entry.second < 1; });

  _hasRecommendation = false;
  if (CurLevel().IsCurSubLevelInfoExist()) {
    _hasRecommendation = won.Recommendation;
    if (RecommendationTicket) RecommendationTicket->SetActive(_hasRecommendation);
    const SubLevelId& subLevel = CurLevel().CurSubLevelId();
    // The same condition decides in TryAddCollectLevelReward whether a star is really given;
    // change both together, or the window shows a star that isn't paid.
    const bool starDue = subLevel.IsNormalSubLevel() && subLevel.SubLevelIndex() == 0;
    if (Star) Star->SetActive(starDue);
    if (starDue) tempRewardImage.emplace_back("Star", starRewardImg);
  }
  if (HeaderSelector) HeaderSelector->SetupHeader(CurLevel().CurLevelId());
  // The tiles are built from this copy, and OnAdFinish later doubles its gold to get the new
  // caption.
  _oldRewardInfo = display;
  SetupReward();
  AnimateButton(GreatButton);
  SetupVideoAdButton();
  _dotSeq.AppendCallback({this, [this] {
                            Controller_Tutorial::Instance()->EmitEvent("winwindow_shown");
                            FlyRewards();
                          }});
}

// Tiles are kept between showings: all are hidden, then reused in order, and a new one is made
// when the list runs short. With two tiles and three rows, one is added. It also appends to
// `tempRewardImage`, which Show alone empties, so a second call in one showing would make the
// icons fly twice.
void WinWindow::SetupReward() {
  for (const Ref<Tarvik::ItemData>& item : Rewards) item->SetActive(false);
  Ref<Tarvik::ItemData> lastCoins;
  size_t index = 0;
  for (const Setup_Event_PrizeRewards::RewardType& entry : Setup_Event_PrizeRewards::RowsOf(_oldRewardInfo)) {
    if (Rewards.size() < index + 1) Rewards.push_back(Instantiate(RewardTemplate, RewardContent));
    const Ref<Tarvik::ItemData>& item = Rewards[index++];
    const bool isGold = entry.TypeStr == "Coins";
    item->Setup(entry.Icon, entry.Caption(), isGold, {this, &WinWindow::SingleFlyGoldUE});
    item->SetActive(true);
    // Coins and "Real" have counters to fly to; the other rewards just stay on their tiles.
    if (isGold || entry.TypeStr == "Real") tempRewardImage.emplace_back(entry.TypeStr, item->Icon);
    if (isGold) lastCoins = item;
  }
  if (CharityPoint) {
    CharityPoint->SetActive(Controller_Charity_Event::Instance()->IsEventActive());
    // Each move to the front pushes the earlier ones back, so the order of these calls is the
    // reverse of the result: star, coins, charity point, other tiles. The ticket goes last.
    CharityPoint->GetTransform().SetAsFirstSibling();
  }
  if (lastCoins) lastCoins->GetTransform().SetAsFirstSibling();
  if (Star) Star->GetTransform().SetAsFirstSibling();
  if (RecommendationTicket) RecommendationTicket->GetTransform().SetAsLastSibling();
  // A level that pays nothing, such as a food truck's, shows no empty well.
  const bool anyShown =
      index > 0 || (Star && Star->IsActiveSelf()) || (RecommendationTicket && RecommendationTicket->IsActiveSelf());
  RewardContent->GetObject().SetActive(anyShown);
}

// Grows the button from nothing after `_greatBtnDelay`, shakes it, and enables it at the end. It
// doesn't disable the button itself: callers do that first, or an early tap would count. With a
// delay of 1 and `_speedScale` 1, the button works after 1.4 s.
void WinWindow::AnimateButton(const Ref<Button>& button) {
  if (!button) return;
  button->GetTransform().SetLocalScale(0);
  const float seconds = 0.2f * _speedScale;
  _buttonSeqs.push_back(TweenSequence(this)
                            .AppendInterval(_greatBtnDelay)
                            .Append(Tween::Scale(button, 1, seconds))
                            .Append(Tween::ShakeScale(button, 0.4f, seconds, {.Vibrato = 10, .Randomness = 90}))
                            .AppendCallback({this, [button] {
                                               if (button) button->SetEnabled(true);
                                             }}));
}

void WinWindow::SetupVideoAdButton() {
  if (!PlayAdButton) return;
  const int wins = _won.value_or(WonFacts{}).TotalWins;
  if (wins < AdMinWins) return PlayAdButton->SetActive(false);
  // True while a double-coins offer is on view and unanswered. TryDoubleRewardFromAd clears it
  // once the video is watched; if it is still set when the window hides, the player's choice is
  // logged as going on without it.
  _trackAdStats =
      OffersDoubleCoins(wins, CurLevel().CurSubLevelId(), Controller_Advertisement::Instance()->CanShowRewardAd());
  PlayAdButton->SetActive(_trackAdStats);
  if (!_trackAdStats) return;
  PlayAdButton->SetEnabled(false);
  AnimateButton(PlayAdButton);
}

void WinWindow::FlyRewards() {
  std::vector<Ref<Image>> targets;
  for (const auto& [type, image] : tempRewardImage) {
    const Ref<Image>& target = type == "Coins" ? goldImg : type == "Real" ? jewelImg : starImg;
    // An unknown type is refused before its icon flies; the choice above would have sent it to the
    // star counter.
    if (type != "Coins" && type != "Real" && type != "Star")
      throw InvalidOperationException("WinWindow: no counter for a reward of type " + type);
    FlyIcon(image, target);
    // A missing counter is kept in the list as null and skipped at landing.
    targets.push_back(target);
  }
  // Each counter gives a little jump as its icon lands, and shows its new sum.
  TweenSequence(this).AppendInterval(FlightSeconds).AppendCallback({this, [this, targets] {
                                                                      for (const Ref<Image>& target : targets) {
                                                                        if (target)
                                                                          Tween::PunchScale(&target->GetTransform(),
                                                                                            Vector3::All(0.25f), 0.3f);
                                                                      }
                                                                      RefreshCounters();
                                                                    }});
}

void WinWindow::SingleFlyGoldUE() {
  // Uses the first coin tile recorded for this showing, and does nothing if the win showed no
  // coins. The extra coins are already paid when the tile's animation ends here, so the counter
  // can show the new sum at once.
  const auto coins =
      std::ranges::find(tempRewardImage, std::string("Coins"), &std::pair<std::string, Ref<Image>>::first);
  if (coins == tempRewardImage.end()) return;
  FlyIcon(coins->second, goldImg);
  RefreshCounters();
}

void WinWindow::OnPlayAdButtonClick() {
  Sound::Play(AudioEvent::MenuClick);
  // Asked again at the tap, since an advert that was available when the button was set up may no
  // longer be.
  if (!Controller_Advertisement::Instance()->CanShowRewardAd()) return;
  WatchDoubleAd().Forget();
}

Task<> WinWindow::WatchDoubleAd() {
  // Closed before its reward: the button stays, to be tapped again.
  if (!co_await AdsController::AsyncShowRewardAd(AnalyticsController::RewardAdsType::Gold)) co_return;
  // The window goes off here and comes back on inside OnAdFinish, which also restarts the button's
  // entrance.
  GetObject().SetActive(false);
  OnAdFinish(true);
  Controller_Statistics::Instance()->RewardVideoWinSelectVideo();
}

void WinWindow::OnAdFinish(bool completed) {
  if (!Starter_Kitchen::Instance())
    return Log::TraceError(Tag_Cooking_Log::Ads, "OnAdFinish: calling OnAdFinish on invalid scene");
  // The window is hidden while the video plays, so it is found as the manager's window, not among the shown objects.
  Ref<WinWindow> window = GetActiveInstance();
  if (!window) {
    Log::TraceError(Tag_Cooking_Log::Ads, "OnAdFinish: WinWindow isn't found, try restore it");
    window = ForceRestoreWindow();
  }
  if (!window) return Log::TraceError(Tag_Cooking_Log::Ads, "OnAdFinish: WinWindow still not found");
  window->ActivateAfterAdFinish();
  // The window and its button are back by now, so a video without a reward still leaves the player
  // a way on.
  if (!completed) return;
  // Payment comes before the tiles move, because the end of their animation refreshes the counters
  // from the balance.
  window->TryDoubleRewardFromAd(true);
  window->_oldRewardInfo.Price.Gold *= 2;
  for (const Ref<Tarvik::ItemData>& item : window->Rewards) {
    if (!item->IsGold || !item->IsActiveSelf()) continue;
    // Set before the animation starts, which copies it into the tile: a win shown as 150 turns
    // into 300.
    item->Double = std::to_string(window->_oldRewardInfo.Price.Gold);
    item->PlayAdDoubleAnim().Forget();
  }
}

void WinWindow::ActivateAfterAdFinish() {
  GetObject().SetActive(true);
  GreatButton->SetActive(true);
  GreatButton->SetEnabled(false);
  AnimateButton(GreatButton);
  // The offer is withdrawn for the rest of this showing, so the coins can't be doubled twice.
  if (PlayAdButton) PlayAdButton->SetActive(false);
}

void WinWindow::TryDoubleRewardFromAd(bool completed) {
  if (!completed) return;
  _trackAdStats = false;
  DoubleReward();
}

void WinWindow::DoubleReward() {
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  const int reward = kitchen ? kitchen->RewardMoney : 0;
  // Takes the best score as it stands now, before the branch below may add the extra coins to it.
  if (kitchen) kitchen->ScoreOnStart = Controller_Progress::Instance()->GetLevelMaxScore(CurLevel().CurLevelId());
  const std::string& city = CurLevel().CurCityName();
  if (Features::RewardedVideo_Scores()) {
    // The doubled coins count towards the level's best score too.
    Controller_Progress::Instance()->AppendLevelReward(CurLevel().CurLevelId(), reward,
                                                       PriceInfo::FromGold(city, reward));
  } else {
    // One branch or the other pays the extra coins. This one goes straight to the balance, with
    // the VIP adjustment, and leaves the level's score alone.
    Controller_Balance::Instance()->AddBalance(PriceInfo::FromGold(city, SharedEconomy::VipWinGold(reward)),
                                               "DoubleRewardByAd", true);
  }
  // The tier is recorded as done by now, so whether it pays its own reward is what it was before the win.
  const bool spoons = _won ? _won->Spoons : HasSpoonsReward();
  // The gold handed over is the full doubled amount, 2 * reward before the VIP adjustment, and the
  // last argument keeps the star from being given again.
  TryAddCollectLevelReward(LevelReward(SharedEconomy::VipWinGold(2 * reward), spoons), {}, true);
  Controller_Statistics::Instance()->RewardVideoWinSoft(CurLevel().CurSubLevelId(), SharedEconomy::VipWinGold(reward));
  Controller_Statistics::Instance()->LogRewardVideoSeen("double_coins");
}

void WinWindow::OnWindowAppear(const Window_Appear& e) {
  // The event reports every window that appears; without this check another window would pause the
  // kitchen and mark this one as shown.
  if (!IsOwn(e.Window)) return;
  Controller_Pause::Instance()->PauseBy(this);
  _inited = true;
  Sound::Play(AudioEvent::WinWindowShow);
  // The map's next advert counts as the win's.
  Controller_Statistics& statistics = *Controller_Statistics::Instance();
  statistics.ReplacePlacementNextTime("city_map", "level_win");
  if (const auto& extra = Controller_Extra_Content_Event::Instance(); extra && extra->IsLevelActive()) {
    statistics.ReplacePlacementNextTime("extra_content_map", "extra_content_level_win");
  }
}

void WinWindow::OnUpdate() {
  // The rest runs once per showing: OnWindowAppear opens the gate, `_postInited` closes it, and
  // Show resets both.
  if (!_inited || _postInited) return;
  // Usually returns at once, since Show has already finished the level. The question whether play
  // can continue follows it, so the answer counts this win.
  FinishLevel();
  _canContinue = IsCanContinue();
  // Only this showing's button goes on to the next level; a close or the back key goes home.
  _continue = false;
  if (GreatText) GreatText->SetText(Controller_Locale::Trans(_canContinue ? ContinueLocKey : GreatLocKey));
  _postInited = true;
}

// May be called repeatedly: an inactive or already finished level returns at once, so the reward
// is added a single time. The order inside matters: first the facts, then the reward built on
// them, and the level's own finish last, because that changes what the earlier steps ask.
void WinWindow::FinishLevel() {
  Controller_Level& level = CurLevel();
  if (!level.IsLevelActive() || level.IsLevelFinished()) return;
  if (!_won) _won = ReadWonFacts();
  _hasRecommendation = _won->Recommendation;
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  PriceInfo collectReward = LevelReward(kitchen ? kitchen->RewardMoney : 0, _won->Spoons);
  Action<> callback;
  if (level.CurLevelId().IsNormalLevel() && level.CurSubLevelId() == SubLevelId("NewYork", 0, 4, 0)) {
    const Ref<Controller_Statistics>& statistics = Controller_Statistics::Instance();
    // One particular sublevel schedules an advert placement through this callback; for the others
    // it stays empty.
    callback = Action<>(statistics, statistics->ScheduleSpecificPlacement("Level_5-1_win"));
  }
  // Shown as they fly; the event pays them as the level is finished.
  if (level.CurLevelId().IsExtraContentLevel()) collectReward.ExtraLevelPoints = _won->ExtraLevelPoints;
  TryAddCollectLevelReward(collectReward, std::move(callback), false);
  level.FinishLevel(true, false, false, kitchen ? kitchen->CurStats() : nullptr);
}

void WinWindow::TryAddCollectLevelReward(const PriceInfo& collectReward, Action<> callback, bool isDouble) {
  const Controller_Level& level = CurLevel();
  // The list is shared with InitSequence and filled anew by each call, so the level's ingredient
  // is not listed twice when the coins are doubled.
  _ccRewards.clear();
  if (_levelDrop) _ccRewards.push_back(*_levelDrop);
  const SubLevelId& subLevel = level.CurSubLevelId();
  // A star is due for the first tier of a normal level, and not when this call comes from the
  // doubling.
  if (level.IsCurSubLevelInfoExist() && subLevel.IsNormalSubLevel() && subLevel.SubLevelIndex() == 0 && !isDouble) {
    // The lobby's fund lives with the lobby; from a kitchen the star is owed, and saved with the result.
    _starGranted = true;
    if (SharedEconomy::HasFund()) {
      SharedEconomy::AddStar(1, AnalyticsController::StarEarnedBy::Level);
    } else {
      Controller_Level::Instance()->OweLobbyStar();
    }
  }
  // The scores come from the kitchen's running stats; without a kitchen they count as zero.
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  const std::shared_ptr<LevelStats> stats = kitchen ? kitchen->CurStats() : nullptr;
  Helper_Collect::Instance().AddLevelReward(
      level.CurLevelId(),
      {.Price = collectReward,
       .HasTicket = _hasRecommendation,
       .TournamentScore = stats ? stats->TournamentScore : 0,
       .ClansTournamentScore = stats ? stats->ClansTournamentScore : 0,
       .MarathonWin = Controller_Marathon::Instance()->IsLevelCorrect(level.CurLevelId()),
       .CharityTarget = Controller_Charity_Event::Instance()->CanAddProgress(level.CurLevelId()),
       .ChefCardRewards = _ccRewards,
       .HasChestTickets = level.CanRewardChestTickets(),
       .HasBattlePassPoints = level.CanRewardBattlePassPoints()},
      std::move(callback));
}

void WinWindow::OnGreatButtonClick() {
  Sound::Play(AudioEvent::MenuClick);
  Controller().Hide();
  _continue = _canContinue;
}

void WinWindow::OnCloseButtonClick() {
  Sound::Play(AudioEvent::MenuClick);
  _continue = false;
  Controller().Hide();
}

void WinWindow::OnWindowHide(const Window_Hide& e) {
  if (!IsOwn(e.Window)) return;
  // Reading and clearing the flag in one step logs the declined offer once.
  if (std::exchange(_trackAdStats, false)) Controller_Statistics::Instance()->RewardVideoWinSelectContinue();
  Controller_Pause::Instance()->UnpauseBy(this);
  // Worked out before GoToMap, while the level is still active and can name its successor. With no
  // active level an empty id goes in.
  const LevelId next =
      ContinueLevel(_levelId, _continue, CurLevel().IsLevelActive() ? CurLevel().NextLevelId() : LevelId::Empty());
  if (CurLevel().IsLevelActive()) CurLevel().GoToMap();
  if (next.IsExists()) {
    // The map isn't running yet, so the next level waits for that scene's start event. The id is
    // captured by value and the window not at all, so the callback doesn't depend on this window
    // still existing.
    Controller_Scenes::Instance()->Subscribe(SceneTypes::Map, SceneEventTypes::PostStart2, [next] {
      if (MapStarter::Instance()) MapStarter::Instance()->RegisterContinueLevel(next);
    });
  }
  if (CharacterSkeleton) CharacterSkeleton->SetActive(false);
}
