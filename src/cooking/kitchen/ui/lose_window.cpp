/*
 * Shows the screen for a lost kitchen and reports the loss once it is drawn. Show keeps the lose
 * type and the limit, waits out the delay, then pauses the game and asks the content initializer
 * for what the level's type needs. The initializer puts the window back to its plain look, sets
 * the event's pieces in place and calls the window's OnReadyToDraw, which fills in the texts and
 * views before it finishes the level. The two share the window's TargetsFrame and the
 * initializer's LoadedContent_Extra_Map, so both must be settled before that call.
 */
#include "cooking/kitchen/ui/lose_window.h"

#include <algorithm>
#include <string>

#include "base/format.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/ui/descriptions.h"
#include "cooking/kitchen/ui/window_replay.h"
#include "cooking/map/handlers/handler_level.h"
#include "cooking/map/helper_level.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/ui/animation/helper_tween.h"
#include "cooking/ui/common/event_level_views.h"
#include "cooking/ui/common/window_utilities.h"
#include "cooking/ui/common_windows/window_lives.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/animation/skeleton.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "utils/cooking/sound.h"

namespace {

constexpr std::string_view MapLocKey = "KitchenUI.LoseWindow.Map";
constexpr std::string_view HomeLocKey = "KitchenUI.LoseWindow.Home";

// An object left unset in the layout is skipped, so a window may lack pieces that are switched
// through here.
void SetShown(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

REGISTER_COMPONENT(Frame_Lose_Window_Targets);
REGISTER_COMPONENT(LoseWindow);
// The content classes register under a qualified name because the leave window has classes with
// the same short names, such as Content_Base and Content_Large_FT, in its own namespace.
REGISTER_COMPONENT_AS(LoseWindowContent::Content_Base, "LoseWindowContent.Content_Base");
REGISTER_COMPONENT_AS(LoseWindowContent::Content_Food_Court, "LoseWindowContent.Content_Food_Court");
REGISTER_COMPONENT_AS(LoseWindowContent::Content_Extra_Map, "LoseWindowContent.Content_Extra_Map");
REGISTER_COMPONENT_AS(LoseWindowContent::Content_Extra_Content, "LoseWindowContent.Content_Extra_Content");
REGISTER_COMPONENT_AS(LoseWindowContent::Content_Large_FT, "LoseWindowContent.Content_Large_FT");
REGISTER_COMPONENT_AS(LoseWindowContent::Initializer_Content, "LoseWindowContent.Initializer_Content");

// The targets frame

void Frame_Lose_Window_Targets::Describe(Fields& f) {
  f("ProgressBar", ProgressBar);
  f("TargetsRoot", TargetsRoot);
  f("LimitsRoot", LimitsRoot);
  f("LevelLimits", LevelLimits);
  f("LevelTargets", LevelTargets);
}

// The frame starts hidden and turns on only if it has target views with a TargetsRoot, or limit
// views with a LimitsRoot. With limit views it stays on even when none of them matches and the
// result is -1. The target and the lose type are not read: progress comes from the running
// kitchen.
int Frame_Lose_Window_Targets::Init(const LevelTarget* /*target*/, const std::optional<LevelLimit>& levelLimit,
                                    LoseType /*loseType*/, bool isReplayableLevel) {
  GetObject().SetActive(false);
  if (TargetsRoot && !LevelTargets.empty()) {
    GetObject().SetActive(true);
    SetupTargets(isReplayableLevel);
  }
  if (!LimitsRoot || LevelLimits.empty()) return -1;
  GetObject().SetActive(true);
  return SetupLimits(levelLimit);
}

void Frame_Lose_Window_Targets::SetupTargets(bool isReplayableLevel) {
  // Without a kitchen this default state is used, so after the error the views and the bar are
  // still set.
  Starter_Kitchen::TargetState state;
  if (const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance()) {
    state = kitchen->GetTargetState();
  } else {
    Log::TraceError(Tag_Cooking_Log::UI, "LoseWindow.SetupTarget: Kitchen starter is null.");
  }
  if (LevelTargets.empty()) {
    SetShown(TargetsRoot, false);
    return Log::TraceError(Tag_Cooking_Log::UI, "LoseWindow.SetupTarget: LevelTargets list is null or empty.");
  }
  for (const Ref<Description_Target>& description : LevelTargets) {
    if (!description) {
      Log::TraceError(Tag_Cooking_Log::UI, "LoseWindow.SetupTarget: level target is null.");
      continue;
    }
    // Views are picked by type alone. With a value of 30 and a goal of 40 the matching label reads
    // "30 / 40", or just "30" on a replayable level.
    const bool matches = description->Type == state.Type;
    description->GetObject().SetActive(matches);
    if (!matches) continue;
    if (const Ref<Text> label = description->Label()) {
      label->SetText(isReplayableLevel ? Format("{0}", state.Value) : Format("{0} / {1}", state.Value, state.Goal));
    } else {
      Log::TraceErrorFormat(Tag_Cooking_Log::UI, "LoseWindow.SetupTarget: Cannot get text component for target {0}",
                            state.Type);
    }
  }
  if (!ProgressBar) return Log::TraceError(Tag_Cooking_Log::UI, "LoseWindow.SetupTarget: Progress bar is null.");
  const float value = static_cast<float>(state.Value);
  // The divisor is the largest of value, goal and 1. So 30 of 40 gives 0.75, 50 of 40 gives 50 /
  // 50 = 1 instead of running past the end, and 0 of 0 gives 0 / 1 = 0 instead of dividing by
  // zero.
  ProgressBar->SetValueSilently(value / std::max({value, static_cast<float>(state.Goal), 1.f}));
}

// The root is hidden first and comes back only with a match, so a loss without a limit hides the
// views and returns -1. If two views share the limit's type, both show and the later index is
// returned.
int Frame_Lose_Window_Targets::SetupLimits(const std::optional<LevelLimit>& levelLimit) {
  SetShown(LimitsRoot, false);
  int result = -1;
  for (size_t i = 0; i < LevelLimits.size(); ++i) {
    const Ref<Description_Limit>& description = LevelLimits[i];
    if (!description) continue;
    const bool matches = levelLimit && levelLimit->Type == description->Type;
    description->GetObject().SetActive(matches);
    if (!matches) continue;
    SetShown(LimitsRoot, true);
    result = static_cast<int>(i);
  }
  return result;
}

// The content

namespace LoseWindowContent {

void Content_Base::Describe(Fields& f) {
  f("CommonContent", CommonContent);
  f("TargetsFrame", TargetsFrame);
}

void Content_Food_Court::Describe(Fields& f) {
  // The base call binds CommonContent and TargetsFrame; an override that left it out would leave
  // both unset in its content.
  Content_Base::Describe(f);
  f("UI_Food_Court", UI_Food_Court);
}

void Content_Extra_Map::Describe(Fields& f) {
  Content_Base::Describe(f);
  f("EventContent", EventContent);
}

void Content_Extra_Content::Describe(Fields& f) {
  Content_Base::Describe(f);
  f("View_Progress_Level", View_Progress_Level);
  f("View_Decor_Level", View_Decor_Level);
}

void Content_Large_FT::Describe(Fields& f) {
  Content_Base::Describe(f);
  f("Content_Event_Level", Content_Event_Level);
  f("EventBGImage", EventBGImage);
  f("StepsBGSprs", StepsBGSprs);
}

// The row and the strip come in as arguments, not from the fields of the same purpose, because
// those fields may name the original pieces while the window shows their copies.
void Content_Large_FT::Setup(const Ref<::Content_Event_Level>& row, const Ref<Image>& strip) const {
  SetupLargeFtRoad(*this, "LoseWindow", row, strip, StepsBGSprs);
}

void Initializer_Content::Describe(Fields& f) {
  f("CommonRoot", CommonRoot);
  f("CloseButtonRoot", CloseButtonRoot);
  f("ResultsRoot", ResultsRoot);
  f("ButtonsExtraRoot", ButtonsExtraRoot);
  f("EventContentRoot", EventContentRoot);
  f("ButtonsFoodCourtRoot", ButtonsFoodCourtRoot);
  f("UI_Food_CourtRoot", UI_Food_CourtRoot);
  f("ButtonsExtraContentRoot", ButtonsExtraContentRoot);
}

// The window and the level are stored before the base class starts loading, because
// OnContentLoaded and OnReadyToDraw read them when they are called back.
void Initializer_Content::TryLoadContent(LoseWindow& parent, const LevelId& levelId, float timeOut) {
  _parent = &parent;
  _levelId = levelId;
  Initializer_Base_Content::TryLoadContent("LoseWindow", levelId.LevelType(), timeOut);
}

void Initializer_Content::OnContentLoaded() { ResetToDefaultView(); }

void Initializer_Content::OnReadyToDraw(bool contentLoaded) {
  if (!_parent)
    return Log::TraceError(Tag_Cooking_Log::Window, "Initializer_Content(LoseWindow): Parent window is null");
  // Loaded content has its reset in OnContentLoaded; this one covers a load that failed or ran out
  // of time, so pieces of an earlier event do not stay in the window.
  if (!contentLoaded) ResetToDefaultView();
  ArrangeButtons();
  const Ref<Content_Base> loaded = content ? content->GetComponent<Content_Base>() : nullptr;
  // Both conditions count: content that is present on a level that is not custom leaves the
  // window's own frame and decorations in use. LoseWindow::Init reads the flag to decide whether
  // the chef appears.
  _ownContent = loaded && _levelId.IsCustomLevel();
  if (!_ownContent) {
    RestoreTargetsFrame();
  } else {
    ArrangeCustomContent(*loaded);
  }
  // The row is dropped before the new one is looked up, so a level type without a row cannot pass
  // on the previous level's row to LoseWindow::Init.
  LoadedContent_Extra_Map = {};
  if (loaded && _levelId.IsCustomLevel()) DrawLevelTypeContent(*loaded);
  _parent->OnReadyToDraw();
}

void Initializer_Content::ArrangeButtons() const {
  LoseWindow& window = *_parent;
  const bool grind = _levelId.IsGrindLevel();
  SetShown(window.NormalContent, !grind);
  SetShown(window.GrindContent, grind);
  if (grind) return;
  // An extra content level loses the replay buttons only on a branch; on its main road it keeps
  // them. Extra map and large FT levels lose them in each case.
  const bool noReplay = (_levelId.IsExtraContentLevel() && _levelId.IsBranchLevel()) || _levelId.IsExtraMapLevel() ||
                        _levelId.IsLargeFTLevel();
  SetShown(window.NormalButtonsBase, !noReplay);
  SetShown(window.NormalButtonsNoReplay, noReplay);
}

// Hides the window's own decorations and puts the event's common piece, the close button and the
// button groups under the roots meant for them. ResetToDefaultView undoes this, so an object newly
// hidden or moved here needs its counterpart there.
void Initializer_Content::ArrangeCustomContent(Content_Base& loaded) {
  LoseWindow& window = *_parent;
  SetShown(window.Back, false);
  SetShown(window.PatchRoot, false);
  for (const Ref<SceneObject>& item : window.CloseItems) SetShown(item, false);
  if (window.TargetsFrame) window.TargetsFrame->SetActive(false);
  if (loaded.CommonContent) PlaceCopy(loaded.CommonContent->GetTransform(), CommonRoot);
  // The window's own frame is saved once. If this ran twice without a restore, a plain assignment
  // would save the event's frame and the window's own would be lost.
  if (!_prevTargetsFrame) _prevTargetsFrame = window.TargetsFrame;
  if (loaded.TargetsFrame) window.TargetsFrame = loaded.TargetsFrame;
  SetContentToPlace(window.CloseButton, CloseButtonRoot, false);
  const bool foodCourt = _levelId.IsFoodCourtLevel();
  const bool extraContent = _levelId.IsExtraContentLevel();
  // A food court level puts ButtonsBase under ButtonsFoodCourtRoot but ButtonsNoReplay under
  // ButtonsExtraRoot. An extra content level uses ButtonsExtraContentRoot for both, and the other
  // custom types use ButtonsExtraRoot for both.
  SetContentToPlace(window.ButtonsBase,
                    foodCourt      ? ButtonsFoodCourtRoot
                    : extraContent ? ButtonsExtraContentRoot
                                   : ButtonsExtraRoot,
                    false);
  SetContentToPlace(window.ButtonsNoReplay, extraContent ? ButtonsExtraContentRoot : ButtonsExtraRoot, false);
}

// A branch is taken only if the content's class and the level's type agree, so content of another
// event's class draws nothing here. The common piece must have been copied already, since Shown
// looks for the pieces in the copies made so far.
void Initializer_Content::DrawLevelTypeContent(Content_Base& loaded) {
  if (const auto* map = dynamic_cast<const Content_Extra_Map*>(&loaded); map && _levelId.IsExtraMapLevel()) {
    if (map->EventContent) PlaceCopy(map->EventContent->GetTransform(), EventContentRoot);
    // Looked up after the copy is made; before it, Shown would return the original row, and the
    // window would then fill in a row that is not on view.
    LoadedContent_Extra_Map = Shown(map->EventContent);
  } else if (const auto* court = dynamic_cast<const Content_Food_Court*>(&loaded);
             court && _levelId.IsFoodCourtLevel()) {
    if (court->UI_Food_Court) PlaceCopy(court->UI_Food_Court->GetTransform(), UI_Food_CourtRoot);
  } else if (const auto* truck = dynamic_cast<const Content_Large_FT*>(&loaded); truck && _levelId.IsLargeFTLevel()) {
    LoadedContent_Extra_Map = Shown(truck->Content_Event_Level);
    truck->Setup(LoadedContent_Extra_Map, Shown(truck->EventBGImage));
  } else if (const auto* road = dynamic_cast<const Content_Extra_Content*>(&loaded);
             road && (_levelId.IsExtraContentLevel() || _levelId.IsDinerLevel())) {
    const Ref<View_Progress_Level> progress = Shown(road->View_Progress_Level);
    // The row is taken from the progress view that shows, so later setup and animation reach the
    // lines the player sees.
    LoadedContent_Extra_Map = progress ? progress->Lines : nullptr;
    if (progress) progress->DrawForExtraContent(_levelId);
    if (const Ref<View_Decor_Level> decor = Shown(road->View_Decor_Level)) decor->Draw(_levelId);
  }
}

// The copy is taken to be the root's last child, so the pair has to be recorded straight after
// placing, before anything else goes under that root. Without a root nothing is copied, and Shown
// then falls back to the original.
void Initializer_Content::PlaceCopy(Transform& piece, const Ref<Transform>& root) {
  if (!root) return;
  SetContentToPlace(&piece, root, true);
  _copies.emplace_back(&piece, root->GetChild(root->ChildCount() - 1));
}

// Finds the transform's counterpart first and then the component of the same type on it. The
// result is null if the piece is unset, its path is not found in the copy, or the component is
// missing there.
template <class T>
Ref<T> Initializer_Content::Shown(const Ref<T>& piece) const {
  const Ref<Transform> found = piece ? Shown(Ref<Transform>(&piece->GetTransform())) : nullptr;
  return found ? found->GetObject().template GetComponent<T>() : nullptr;
}

// Searches from the newest copy back, so the latest one wins when a piece was copied twice. A
// piece that lies in no copied original is returned as it is.
Ref<Transform> Initializer_Content::Shown(const Ref<Transform>& piece) const {
  if (!piece) return piece;
  for (auto it = _copies.rbegin(); it != _copies.rend(); ++it) {
    const auto& [original, copy] = *it;
    if (!original || !copy) continue;
    if (piece == original) return copy;
    if (!piece->IsChildOf(*original)) continue;
    // The path runs from just below the original down to the piece. For a piece "Confirm" under
    // "Row" under the original it becomes "Row/Confirm"; the original's own name stays out because
    // Find starts at the copy. Siblings that share a name cannot be told apart this way.
    std::string path = piece->GetObject().Name();
    for (Ref<Transform> at = piece->Parent(); at && at != original; at = at->Parent()) {
      path = at->GetObject().Name() + "/" + path;
    }
    return copy->Find(path);
  }
  return piece;
}

// Does nothing unless ArrangeCustomContent saved a frame. Clearing the saved one lets the next
// event's content save the window's frame again.
void Initializer_Content::RestoreTargetsFrame() {
  if (!_prevTargetsFrame || !_parent) return;
  _parent->TargetsFrame = _prevTargetsFrame;
  _prevTargetsFrame = nullptr;
}

// Brings back what ArrangeButtons and ArrangeCustomContent changed, and forgets the copies and the
// row together with the moved content, so that Shown does not search pairs from an earlier level.
void Initializer_Content::ResetToDefaultView() {
  if (!_parent) return;
  LoseWindow& window = *_parent;
  SetShown(window.ViewRoot, true);
  SetShown(window.Back, true);
  SetShown(window.PatchRoot, true);
  RestoreTargetsFrame();
  ResetMovedContent();
  _copies.clear();
  LoadedContent_Extra_Map = {};
  SetShown(window.NormalContent, true);
  SetShown(window.NormalButtonsNoReplay, true);
  SetShown(window.NormalButtonsBase, true);
  SetShown(window.GrindContent, false);
  for (const Ref<SceneObject>& item : window.CloseItems) SetShown(item, true);
  // This acts on the window's own frame only because RestoreTargetsFrame ran above; without it the
  // event's frame would be turned on and the window's would stay hidden.
  if (window.TargetsFrame) window.TargetsFrame->SetActive(true);
}

}  // namespace LoseWindowContent

// The window

void LoseWindow::Describe(Fields& f) {
  f("NormalContent", NormalContent);
  f("GrindContent", GrindContent);
  f("SkeletonGraphic", SkeletonGraphic);
  f("CloseItems", CloseItems);
  f("ReplayButton", ReplayButton);
  f("MapLabels", MapLabels);
  f("NormalButtonsBase", NormalButtonsBase);
  f("NormalButtonsNoReplay", NormalButtonsNoReplay);
  f("ViewRoot", ViewRoot).Required();
  f("Back", Back);
  f("PatchRoot", PatchRoot);
  f("CloseButton", CloseButton);
  f("ButtonsBase", ButtonsBase);
  f("ButtonsNoReplay", ButtonsNoReplay);
  f("TargetsFrame", TargetsFrame).Required();
  f("GrindTargetsFrame", GrindTargetsFrame);
  f("Header", Header);
  f("Content", Content).Required();
}

void LoseWindow::DescribeOperations(Operations& op) {
  op("OnReplayPressed", &LoseWindow::OnReplayPressed);
  op("OnMenuPressed", &LoseWindow::OnMenuPressed);
}

void LoseWindow::OnEnable() { EventManager::Subscribe(this, &LoseWindow::OnWindowHide); }

// Releases the pause that RequestDraw took under this window's name. The instance is checked
// because the pause controller may already be gone when the window is disabled.
void LoseWindow::OnDisable() {
  EventManager::Unsubscribe(this, &LoseWindow::OnWindowHide);
  if (SkeletonGraphic) SkeletonGraphic->SetActive(false);
  if (Controller_Pause::Instance()) Controller_Pause::Instance()->UnpauseBy(this);
}

// The view stays hidden through the delay and the loading, until OnReadyToDraw turns it on, so the
// player does not see a half-dressed window. Type and limit are kept because drawing and a later
// replay both need them.
void LoseWindow::Show(LoseType type, std::optional<LevelLimit> levelLimit, float delay) {
  SetShown(ViewRoot, false);
  _type = type;
  _limit = levelLimit;
  _seq =
      Helper_Tween::ReplaceSequence(this, _seq).AppendInterval(delay).AppendCallback({this, [this] { RequestDraw(); }});
}

void LoseWindow::RequestDraw() {
  Controller_Pause::Instance()->PauseBy(this);
  try {
    Content->TryLoadContent(*this, Controller_Level::Instance()->CurLevelId(), 2);
  } catch (const std::exception& error) {
    Log::TraceException(error, true);
    // If loading throws, the window is drawn without waiting for the initializer. Otherwise the
    // game would stay paused behind a hidden view and the loss would not be recorded.
    OnReadyToDraw();
  }
}

// Init runs before FinishLevel because it reads the level while that is still active. The
// kitchen's limit result and stats are also taken before the level is finished.
void LoseWindow::OnReadyToDraw() {
  SetShown(ViewRoot, true);
  Init(_type, _limit);
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  const bool limitFailed = kitchen && kitchen->LimitFailed();
  const std::shared_ptr<LevelStats> stats = kitchen ? kitchen->CurStats() : nullptr;
  Controller().Show();
  Controller_Level& level = *Controller_Level::Instance();
  // The check on a finished level keeps a second draw from recording the loss twice.
  if (level.IsLevelActive() && !level.IsLevelFinished()) level.FinishLevel(false, false, limitFailed, stats);
}

void LoseWindow::Init(LoseType type, const std::optional<LevelLimit>& levelLimit) {
  const Controller_Level& level = *Controller_Level::Instance();
  if (!level.IsLevelActive()) return;
  const LevelId& levelId = level.CurLevelId();
  const bool grind = levelId.IsGrindLevel();
  // A grind level falls back to the common frame when the window has no frame of its own for it.
  const Ref<Frame_Lose_Window_Targets>& frame = grind && GrindTargetsFrame ? GrindTargetsFrame : TargetsFrame;
  if (frame) frame->Init(level.CurSubLevelInfoFirstTarget(), levelLimit, type, grind);
  const Ref<Content_Event_Level> row =
      Content && levelId.IsCustomLevel() ? Content->LoadedContent_Extra_Map : Ref<Content_Event_Level>();
  if (row) SetupEventRow(*row, levelId);

  if (SkeletonGraphic) SkeletonGraphic->SetActive(false);
  // The chef is one of the decorations that an event's own content replaces.
  if (SkeletonGraphic && !(Content && Content->ShowsOwnContent())) {
    _skeletonSeq = Helper_Tween::ReplaceSequence(this, _skeletonSeq)
                       .AppendInterval(0.5f)
                       .AppendCallback({this, [this] {
                                          SkeletonGraphic->SetActive(true);
                                          SkeletonGraphic->SetAnimation(0, "Lose", true);
                                        }});
  }
  if (SkeletonGraphic && row) {
    _rowSeq = Helper_Tween::ReplaceSequence(this, _rowSeq)
                  .AppendInterval(0.5f)
                  .AppendCallback({this, [this] {
                                     // The row is looked up again when the half second is over,
                                     // since a reset in between clears it and new content may have
                                     // replaced it.
                                     if (const Ref<Content_Event_Level> shown =
                                             Content ? Content->LoadedContent_Extra_Map : nullptr)
                                       shown->PlayResetAnimation();
                                   }});
  }
  // A lost grind level still pays: the money earned in the kitchen is added as a reward in gold of
  // the level's city.
  if (grind && Starter_Kitchen::Instance()) {
    Helper_Collect::Instance().AddLevelReward(
        levelId,
        {.Price = PriceInfo::FromGold(levelId.RegionId().CityName(), Starter_Kitchen::Instance()->RewardMoney)});
  }
  if (Header) Header->SetupHeader(levelId);
  // The way out leads where the level was started from: a level begun in the lobby goes home, not to a map.
  const std::string way = Controller_Locale::Trans(level.EndsInLobby() ? HomeLocKey : MapLocKey);
  for (const Ref<Text>& label : MapLabels) label->SetText(way);
}

void LoseWindow::SetupEventRow(Content_Event_Level& row, const LevelId& levelId) {
  if (levelId.IsExtraMapLevel() || levelId.IsLargeFTLevel()) {
    row.SetupExtraLevel(levelId, false);
  } else if (levelId.IsExtraContentLevel()) {
    row.SetupExtraLevel(levelId, true);
  } else if (levelId.IsDinerLevel()) {
    Log::TraceError(Tag_Cooking_Log::Diner, this, "Diner has no '!CustomLevels'");
  }
  // The row's own confirm button leaves for the map, as the menu button does.
  if (const Ref<Button> confirm = row.BtnConfirm ? row.BtnConfirm->GetComponent<Button>() : nullptr) {
    // The handlers are cleared first, so drawing the window again does not make one click call
    // OnMenuPressed several times.
    confirm->OnClick.Clear();
    confirm->OnClick.Add(this, &LoseWindow::OnMenuPressed);
  }
}

// There are two ways to replay. A level that can restart at once opens the replay window over this
// one; the others go through the map, which starts the replay when its scene is up.
void LoseWindow::OnReplayPressed() {
  Sound::Play(AudioEvent::MenuClick);
  const Controller_Level& level = *Controller_Level::Instance();
  const LevelId levelId = level.CurLevelId();
  if (Helper_Level::CanReplayLevelInstant(levelId)) {
    // Both conditions are needed to stop the player: with 0 lives, a level that cannot cost a life
    // may still be replayed.
    if (Controller_Lives::Instance()->Lives() <= 0 && Handler_Level::CanLoseLive(levelId)) {
      // The lobby's own view cannot open over a kitchen; the cooking one can.
      Manager_Window::Instance().ShowWindow<Window_Lives>();
      return;
    }
    const SubLevelId subLevel = level.CurSubLevelId();
    const LevelTarget* found = level.CurSubLevelInfoFirstTarget();
    // The target is copied out of the pointer, and the lambda takes its values by copy, so the
    // replay window does not depend on level data that may change before it opens.
    const std::optional<LevelTarget> target = found ? std::optional(*found) : std::nullopt;
    const LoseType type = _type;
    const std::optional<LevelLimit> limit = _limit;
    Manager_Window::Instance().ShowWindow<Window_Replay>(
        {this, [=](Window_Replay& window) { window.Show(subLevel, target, type, limit); }});
    return;
  }
  // The subscription has to come before Hide, because hiding leads through OnWindowHide to the
  // map. The level id is captured by value, as the current level may be another one by then.
  Controller_Scenes::Instance()->Subscribe(SceneTypes::Map, SceneEventTypes::PostStart2, [levelId] {
    if (MapStarter::Instance()) MapStarter::Instance()->TryReplayLevel(levelId);
  });
  Controller().Hide();
}

void LoseWindow::OnMenuPressed() {
  Sound::Play(AudioEvent::MenuClick);
  Controller().Hide();
  Controller_Level::Instance()->GoToMap();
}

void LoseWindow::OnWindowHide(const Window_Hide& e) {
  // Hide events of other windows arrive here too; without this check, closing a window on top,
  // such as the lives window, would send the player to the map.
  if (!IsOwn(e.Window)) return;
  // However the window closes, the player goes back to the map; a second request is ignored there.
  if (Controller_Level::Instance()->IsLevelActive()) Controller_Level::Instance()->GoToMap();
  if (SkeletonGraphic) SkeletonGraphic->SetActive(false);
}
