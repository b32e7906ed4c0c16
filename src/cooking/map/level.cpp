/*
 * Runs a level's node on the map: it works out which level the node stands for, shows that level's
 * state and answers taps. OnStart takes a snapshot of the progress through SetupState, and the
 * picture, the overlays and the animation are then drawn from that snapshot, so SetupState has to
 * come first. Other code may force or hide the picture or make the node jump, and flags remember
 * this so that later setup does not undo it. A tap on an open node passes a row of checks before
 * the play window opens, while taps on a locked one count towards a cheat. The static functions at
 * the end search for playable levels, among the nodes or in the city's config.
 */
#include "cooking/map/level.h"

#include <algorithm>
#include <cmath>

#include "base/fields.h"
#include "cooking/delivery/content_loading.h"
#include "cooking/map/cheats.h"
#include "cooking/map/handlers/handler_level.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/world/cafe.h"
#include "cooking/map/world/road_branches.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_replay.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/tutorials/tutorial_ui_target.h"
#include "cooking/ui/animation/helper_tween.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/progress_events.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Content_Level);
REGISTER_COMPONENT(Level);

namespace {

// Taps on a locked node that set off the cheat, when cheats are enabled.
constexpr int CheatTaps = 5;

// Writes white with the given alpha, so a tint the image had is lost.
void SetImageAlpha(const Ref<Image>& image, float alpha) {
  if (image) image->SetColor(Color{1, 1, 1, alpha});
}

// An empty layer name means no override: the object gets no canvas from here and stays in the
// sorting it already has.
void ApplySorting(SceneObject& object, const std::string& layer, int order) {
  if (layer.empty()) return;
  const Ref<Canvas> canvas = object.GetOrAddComponent<Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingLayerName(layer);
  canvas->SetSortingOrder(order);
}

}  // namespace

void Content_Level::Describe(Fields& f) {
  f("Recommendation", Recommendation);
  f("GoldDust", GoldDust);
  f("Animation", Animation);
  f("RecomAnimation", RecomAnimation);
  f("ExtraLevelPoints", ExtraLevelPoints);
}

// Parts may be missing, so each is checked. OnStart calls this before the setup steps, which then
// switch on just what the level needs.
void Content_Level::HideAll() {
  if (Recommendation) Recommendation->GetObject().SetActive(false);
  for (const Ref<SceneObject>& item : {GoldDust, Animation, RecomAnimation, ExtraLevelPoints}) {
    if (item) item->SetActive(false);
  }
}

void Level::Describe(Fields& f) {
  f("LockedSpr", LockedSpr);
  f("UnlockedSpr", UnlockedSpr);
  f("RegionIndex", RegionIndex);
  f("LevelIndex", LevelIndex);
  f("Branch", Branch);
  f("IndexInBranch", IndexInBranch);
  f("LevelSprs", LevelSprs);
  f("OverrideButton", OverrideButton);
  f("OverrideCanvasGroup", OverrideCanvasGroup);
  f("OverrideAnimationLayer", OverrideAnimationLayer);
  f("OverrideAnimationOrder", OverrideAnimationOrder);
  f("OverrideRecomendationLayer", OverrideRecomendationLayer);
  f("OverrideRecomendationOrder", OverrideRecomendationOrder);
  f("OverlayDirection", OverlayDirection);
  f("LessonTarget", LessonTarget);
  // May be left out of the description: Content() then looks for it among the children and keeps
  // it in the same field.
  f("Content", _content);
}

// Put together anew on each call from the active map and the node's own indices. With no active
// map the region is empty and the type is Normal, so the id names no real region.
LevelId Level::GetLevelId() const {
  const IMapHandler* map = MapHandler::Active();
  const ::RegionId region = map ? map->GetCurRegion(RegionIndex) : ::RegionId::Empty();
  return {region, LevelIndex, map ? map->LevelType() : LevelType::Normal, Branch, IndexInBranch};
}

// Gives the tiers won, asked once and then kept; a negative _subLevel means not asked yet. A level
// outside the city has no tiers here: it gives 1 when completed and 0 otherwise, read from
// _progressState. That field must therefore be set before the first call, or a stale answer is
// kept.
int Level::SubLevel() {
  if (_subLevel >= 0) return _subLevel;
  const LevelId id = GetLevelId();
  _subLevel = id.IsCityLevel() ? Controller_Progress::Instance()->GetLevelMaxSubLevel(id)
                               : (_progressState == LevelProgressState::Completed ? 1 : 0);
  return _subLevel;
}

// The count of tiers won doubles as the zero-based index of the next tier: with 2 won, this asks
// about index 2, the third.
bool Level::SubLevelIsDifficult() {
  return Controller_City::Instance() &&
         Controller_City::Instance()->IsSubLevelDifficult(SubLevelId(GetLevelId(), SubLevel()));
}

// Asks progress directly instead of the fields filled by SetupState, so the answer follows changes
// made since the node was set up.
bool Level::RecomCardShown() const {
  const LevelId id = GetLevelId();
  const Controller_Progress& progress = *Controller_Progress::Instance();
  return !progress.HasRecommendationForLevel(id) && progress.GetLevelProgressState(id) != LevelProgressState::Locked;
}

LevelProgressState Level::GetProgressState() const { return Handler_Level::GetLevelProgressState(GetLevelId()); }

bool Level::IsUnreadyLevel() const { return Controller_Replay::Instance()->IsUnreadyLevel(GetLevelId()); }

bool Level::IsFirstSubLevelDifficult(const LevelId& level) {
  return Controller_City::Instance() && Controller_City::Instance()->IsSubLevelDifficult(SubLevelId(level, 0));
}

Ref<::Button> Level::GetButton() const { return OverrideButton ? OverrideButton : GetComponent<::Button>(); }
Ref<Image> Level::GetImage() const { return GetComponent<Image>(); }

// Adds the component when the object has none, so the result can be used without a null check.
Ref<CanvasGroup> Level::CachedCanvasGroup() {
  if (OverrideCanvasGroup) return OverrideCanvasGroup;
  if (!_canvasGroup) _canvasGroup = GetObject().GetOrAddComponent<CanvasGroup>();
  return _canvasGroup;
}

Ref<Text> Level::CachedNumber() {
  if (!_number) _number = GetComponentInChildren<Text>(Inactive::Include);
  return _number;
}

// Stays null while the node has no number text; the group is added to the text's own object.
Ref<CanvasGroup> Level::CachedNumberCanvasGroup() {
  if (!_numberCanvasGroup && CachedNumber()) _numberCanvasGroup = _number->GetObject().GetOrAddComponent<CanvasGroup>();
  return _numberCanvasGroup;
}

// A failed search is not remembered: it is repeated, and the error logged again, on the next call.
// Callers have to check for null.
Ref<Content_Level> Level::Content() {
  if (!_content) _content = GetComponentInChildren<Content_Level>(Inactive::Include);
  if (!_content) Log::TraceError(Tag_Cooking_Log::CityMap, "Content_Level. Wrong description!");
  return _content;
}

void Level::OnStart() {
  Holder_Instances::OnStart();
  // The base class is started on each call, but the node's own setup runs once; a second pass
  // would add the click handler again.
  if (_isSetUp) return;
  _isSetUp = true;
  const LevelId id = GetLevelId();
  // A missing level is an error for a city level alone. For other types the node is simply hidden
  // by SetupState.
  if (!LockedSpr || !UnlockedSpr || (!Handler_Level::HasLevel(id) && id.IsCityLevel()))
    Log::TraceError(Tag_Cooking_Log::CityMap, "Level. Wrong description!");
  if (_content) _content->HideAll();
  // HideAll has just switched this animation off, so a request made before the start is honoured
  // again. _recomShown is set after Content() and its RecomAnimation were found, which is why
  // neither is checked here.
  if (_recomShown) _content->RecomAnimation->SetActive(true);
  SetupState();
  // SetupState may have switched the node off; a hidden node gets no click handler, picture or
  // overlays.
  if (!GetObject().IsActiveSelf()) return;
  if (const Ref<::Button> button = GetButton()) button->OnClick.Add(this, &Level::OnClick);
  if (Controller_Map::Instance()->IsMapActive()) _regionCafe = Cafe::FindInstanceByRegionId(GetRegionId());
  SetupImage();
  SetupOverlays();
  SetupLessonTarget();
}

// The key is set in both cases, so a target on another level is cleared to None. The replay key
// goes to the node of the normal level finished last.
void Level::SetupLessonTarget() {
  if (!LessonTarget) return;
  const LevelId id = GetLevelId();
  const Controller_Progress& progress = *Controller_Progress::Instance();
  const bool replay = id.IsNormalLevel() && id == progress.LastFinishLevelId();
  LessonTarget->SetupKey(replay ? TutorialTargetType::map_level_replay : TutorialTargetType::None);
}

// The jump sequence ends in a callback that captures this node, so it is reset along with it.
void Level::OnDestroy() {
  Holder_Instances::OnDestroy();
  _seq = Helper_Tween::ResetSequence(_seq);
}

void Level::SetupState() {
  const LevelId id = GetLevelId();
  // A side road's node shows once the road has passed where the side road leaves it.
  if (!Handler_Level::HasLevel(id) || (!Branch.empty() && !RoadBranches::IsNodeShown(id)))
    return GetObject().SetActive(false);
  // Has to come before SubLevel() below, which reads this field for levels outside the city and
  // caches the result.
  _progressState = Handler_Level::GetLevelProgressState(id);
  _hasRecommendation = Handler_Level::HasRecommendationForLevel(id);
  _hasExtraLevelPoint = id.IsExtraContentLevel() && Controller_Extra_Content_Event::Instance() &&
                        Controller_Extra_Content_Event::Instance()->GetExtraLevelPointReward(id) > 0;
  const SubLevelId subLevel(id, SubLevel());
  // With no tier at that index, an extra content level is judged by its first tier instead, and
  // other levels keep the flag as it was.
  if (subLevel.IsExists()) {
    _isDifficultLevel = Controller_City::Instance()->IsSubLevelDifficult(subLevel);
  } else if (id.IsExtraContentLevel()) {
    _isDifficultLevel = IsFirstSubLevelDifficult(id);
  }
}

void Level::OnClick() { IsLocked() ? TryUseCheat() : TryOpenForPlay(); }

void Level::SetupImage() {
  // A picture set or hidden from outside stays. The tap and alpha rules further down are skipped
  // with it.
  if (_forceImage) return;
  if (const Ref<Image> image = GetImage()) {
    image->SetColor(Color::White());
    switch (_progressState) {
      case LevelProgressState::Locked: image->SetSprite(LockedSpr); break;
      case LevelProgressState::UnLocked:
      case LevelProgressState::Completed:
        // Each tier won picks the next sprite, and the last one serves for the rest: with 3
        // sprites, 0 won gives index 0 and 5 won gives index 2. The test for a negative count
        // matters because the clamp works on an unsigned type, where -1 would become a huge number
        // and pick the last sprite.
        if (!LevelSprs.empty() && SubLevel() >= 0)
          image->SetSprite(LevelSprs[std::clamp<size_t>(SubLevel(), 0, LevelSprs.size() - 1)]);
        break;
      default:
        Log::TraceErrorFormat(Tag_Cooking_Log::CityMap, "Level. SetupImage. Progress state({0}) is incorrect!",
                              EnumName(_progressState));
    }
    // Follows the change of sprite, since the size is taken from the sprite in place.
    image->SetNativeSize();
  }
  const LevelId id = GetLevelId();
  if (id.IsCustomLevel() && SubLevel() > 0) {
    // The event's shift level is played again after it is won, so it keeps its tap.
    const auto& event = Controller_Extra_Content_Event::Instance();
    if (!id.IsExtraContentLevel() || !event || id != event->ExtraShiftLevel()) SetInteractable(false);
    if (id.IsExtraMapLevel()) CachedCanvasGroup()->SetAlpha(0);
  }
  // Must stay after the block above: it gives the tap back to a won level that may be replayed,
  // and SetInteractable(true) also restores the alpha.
  if (id.IsExtraContentLevel() && Controller_Replay::Instance()->IsReplayableLevel(id)) SetInteractable(true);
  // A node just made transparent gets no animation.
  if (CachedCanvasGroup()->Alpha() > 0.001f) TryShowAnimation();
}

// The recommendation shows on an open level whose recommendation the player does not have yet. The
// points badge has conditions of its own and is tried in either case.
void Level::SetupOverlays() {
  if (!_hasRecommendation && !IsLocked() && Content() && Content()->Recommendation) {
    Content()->Recommendation->GetObject().SetActive(true);
    ApplySorting(Content()->Recommendation->GetObject(), OverrideRecomendationLayer, OverrideRecomendationOrder);
  }
  TrySetupExtraLevelPointsReward();
}

void Level::TrySetupExtraLevelPointsReward() {
  if (!_hasExtraLevelPoint || IsLocked() || _isDifficultLevel) return;
  // A side road still closed pays nothing yet; its opening shows the badge.
  if (!Branch.empty()) {
    const auto& event = Controller_Extra_Content_Event::Instance();
    const RoadBranch* branch = event ? event->GetRoadBranch(Branch) : nullptr;
    if (!branch || !branch->IsOpen()) return;
  }
  if (!Content() || !Content()->ExtraLevelPoints) return;
  const Ref<SceneObject>& badge = Content()->ExtraLevelPoints;
  badge->SetActive(true);
  ApplySorting(*badge, OverrideRecomendationLayer, OverrideRecomendationOrder);
  // Starts from nothing and grows to full size in half a second.
  badge->GetTransform().SetLocalScale(Vector3{});
  Tween::Scale(badge->GetTransform(), 1.f, 0.5f).SetOwner(this);
}

// The animation invites to an open level with no tier won. It stands in for the picture, whose
// alpha therefore goes to 0 at the end; with no animation to show, the picture is left visible.
void Level::TryShowAnimation() {
  if (_stopAnim || SubLevel() != 0 || _progressState != LevelProgressState::UnLocked) return;
  if (!Branch.empty()) {
    // A side road not yet opened is no invitation to play.
    const auto& event = Controller_Extra_Content_Event::Instance();
    const RoadBranch* branch = event ? event->GetRoadBranch(Branch) : nullptr;
    // A side road that the event does not know does not stop the animation, whereas
    // TrySetupExtraLevelPointsReward shows no badge in that case.
    if (branch && !branch->IsOpen()) return;
  }
  if (!Content() || !Content()->Animation) return;
  ApplySorting(*Content()->Animation, OverrideAnimationLayer, OverrideAnimationOrder);
  Content()->Animation->SetActive(true);
  SetImageAlpha(GetImage(), 0);
}

// The flag outlasts this call, so TryShowAnimation does nothing from now on, even at the end of a
// jump.
void Level::TryStopAnimation() {
  _stopAnim = true;
  if (_content && _content->Animation) _content->Animation->SetActive(false);
}

// Needs a tier won on this level and, unless ignoreMaxLevel is set, one on the furthest level too.
// The flag lets OnStart show the animation again if this was called before it.
void Level::TryShowRecomAnimation(bool ignoreMaxLevel) {
  if (!Content() || !Content()->RecomAnimation) return;
  const Controller_Progress& progress = *Controller_Progress::Instance();
  if (progress.GetLevelMaxSubLevel(GetLevelId()) > 0 &&
      (progress.GetLevelMaxSubLevel(progress.MaxLevelId()) > 0 || ignoreMaxLevel)) {
    _recomShown = true;
    Content()->RecomAnimation->SetActive(true);
  }
}

// _forceImage keeps a later SetupImage from putting the usual sprite back. While the picture is
// disabled the call is ignored, and the sprite is not stored for later.
void Level::ForceSetupImage(const Sprite& sprite) {
  if (_disableImage) return;
  _forceImage = true;
  if (const Ref<Image> image = GetImage()) {
    image->SetSprite(sprite);
    image->SetColor(Color::White());
    image->SetNativeSize();
  }
  TryShowAnimation();
}

// Two flags are needed: _disableImage turns ForceSetupImage away and _forceImage does the same to
// SetupImage. TryActiveImage clears the first alone, so SetupImage stays out even after the
// picture is back.
void Level::TryDisableImage() {
  _disableImage = _forceImage = true;
  SetImageAlpha(GetImage(), 0);
}

void Level::TryActiveImage() {
  _disableImage = false;
  SetImageAlpha(GetImage(), 1);
}

void Level::TryShowJumpAnimation(float delay) {
  const Ref<Image> image = GetImage();
  if (!image) return;
  // The animation has hidden the picture, and it is the picture that jumps, so they are swapped
  // first. The callback at the end of the sequence swaps them back if TryShowAnimation's
  // conditions still hold.
  if (_content && _content->Animation && _content->Animation->IsActiveSelf()) {
    _content->Animation->SetActive(false);
    SetImageAlpha(image, 1);
  }
  Transform& target = image->GetTransform();
  const float startY = target.Position().y;
  _seq = Helper_Tween::ReplaceSequence(this, _seq)
             .AppendInterval(delay)
             .Append(Tween::MoveY(target, startY + _jumpHeight, _jumpDuration))
             .Append(Tween::MoveY(target, startY, _jumpDuration).SetEase(Ease::InSine))
             .Append(Tween::ShakePosition(target, Vector3{0, 20, 0}, 0.4f, {.Vibrato = 8, .Randomness = 0}))
             .AppendCallback({this, [this] { TryShowAnimation(); }});
}

// Switching off leaves the alpha alone, so a won node stays visible; switching on also makes a
// hidden node opaque.
void Level::SetInteractable(bool interactable) {
  if (const Ref<::Button> button = GetButton()) button->SetInteractable(interactable);
  CachedCanvasGroup()->SetInteractable(interactable);
  if (interactable) CachedCanvasGroup()->SetAlpha(1);
}

// The order of the checks decides what the player sees: a missing download comes before the side
// road, then the lock window, then the lives window. A custom map skips the download check, which
// rests on the region's cafe. The tutorial hears of the play window after it has been asked to
// open.
void Level::TryOpenForPlay() {
  const Ref<MapStarter>& starter = MapStarter::Instance();
  if (!starter) return;
  const bool custom = MapHandler::IsCustomMap();
  if (!custom && !(_regionCafe && _regionCafe->IsBundlesDownloaded())) {
    if (_regionCafe) _regionCafe->PointAtDownload();
    if (const Ref<Content_Loading> loading = Content_Loading::Current()) loading->DoShake();
    return;
  }
  const LevelId id = GetLevelId();
  // A side road that is gone or not yet offered takes no tap; a closed one offers its opening.
  if (id.IsBranchLevel() && (!RoadBranches::IsNodeShown(id) || RoadBranches::TryOpenClosed(id))) return;
  if (IsUnreadyLevel() && !Cheats::AllowOpenCompletedLevels()) return starter->ShowWindow_Level_Lock(id, _subLevel);
  // Running immortality lets the player in with no lives left.
  if (Controller_Lives::Instance()->Lives() <= 0 && !Controller_Immortality::Instance()->IsActualImmortal())
    return starter->OpenWindow_Lives();
  starter->OpenPlayWindow(id);
  Controller_Tutorial::Instance()->EmitEvent("open_play_window", id.ToString());
}

// With cheats disabled the count does not move, as the test stops before the increment. Four taps
// do nothing; the fifth resets the count, completes the level and restarts the map, since the
// nodes hold a snapshot of the old progress.
void Level::TryUseCheat() {
  if (!Cheats::IsEnabled() || ++_cheatCount < CheatTaps) return;
  _cheatCount = 0;
  Cheats::TryCompleteLevel(GetLevelId());
  EventManager::Fire(Cheats_ProgressCheat{});
  if (IMapHandler* map = MapHandler::Active()) map->ForceRestartCurrentMap();
}

// Adds to both lists without clearing them, and the two tests are independent. A level is
// available while fewer tiers are won than it has: of 3 tiers, 2 won still counts and 3 does not.
// The loop runs over a copy of the instances, so changes to that list do not disturb it.
void Level::FindAccessibleLevels(std::vector<Ref<Level>>& available, std::vector<Ref<Level>>& replayable) {
  const Controller_Replay& replay = *Controller_Replay::Instance();
  for (const Ref<Level>& node : std::vector(Instances())) {
    const LevelId id = node->GetLevelId();
    if (replay.IsReplayableLevel(id)) replayable.push_back(node);
    const LevelInfo* info = Controller_City::Instance()->GetLevel(id);
    if (info && Controller_Progress::Instance()->GetLevelMaxSubLevel(id) < static_cast<int>(info->SubLevels.size()) &&
        !node->IsLocked())
      available.push_back(node);
  }
}

// Applies the same rules to the city's config, so it needs no nodes on the scene. An unknown city
// leaves both lists as they were.
void Level::FindAccessibleLevelIds(const std::string& cityName, std::vector<LevelId>& available,
                                   std::vector<LevelId>& replayable) {
  const CityInfo* city = Controller_City::Instance()->GetCityByName(cityName);
  if (!city) return;
  const Controller_Replay& replay = *Controller_Replay::Instance();
  for (const RegionInfo& region : city->Regions) {
    for (const LevelInfo& level : region.Levels) {
      if (replay.IsReplayableLevel(level.Id)) replayable.push_back(level.Id);
      if (Controller_Progress::Instance()->GetLevelMaxSubLevel(level.Id) < static_cast<int>(level.SubLevels.size()) &&
          Handler_Level::GetLevelProgressState(level.Id) != LevelProgressState::Locked)
        available.push_back(level.Id);
    }
  }
}

// Compares the horizontal distance alone. For a position at x 18 and nodes at 10 and 30 the
// distances are 8 and 12, so the first wins; on a tie the earlier node stays, and an empty list
// gives null.
Ref<Level> Level::GetNearestLevel(Vector3 position, const std::vector<Ref<Level>>& levels) {
  Ref<Level> nearest;
  float best = 0;
  for (const Ref<Level>& level : levels) {
    const float distance = std::abs(level->GetTransform().Position().x - position.x);
    if (!nearest || distance < best) nearest = level, best = distance;
  }
  return nearest;
}
