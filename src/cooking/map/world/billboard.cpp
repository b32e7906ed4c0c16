/*
 * Drives the billboards across a city road and the plate below each that grades its stretch. The
 * lock state kept by the base class leads: each change reaches OnStateChanged, which switches the
 * lock picture, crates, counter and plate, and TryOpenWindow picks what a tap does from the same
 * state. On start, a billboard on an active map has its plate compare the stretch's lowest
 * progress with the grade stored for the city, pay if it rose, and schedule the reward show. A
 * billboard that is ready to open then unpacks by itself, at once or after a delay. Enabled
 * billboards are kept in one shared list for other map code.
 */
#include "cooking/map/world/billboard.h"

#include <algorithm>
#include <climits>

#include "base/fields.h"
#include "base/format.h"
#include "cooking/map/level.h"
#include "cooking/map/map_centering.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/world/effect_billboard_reward.h"
#include "cooking/map/world/effect_unboxing.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/defs_common_info.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/animation/helper_tween.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/balance_events.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Star_Billboard);
REGISTER_COMPONENT(Billboard);
REGISTER_COMPONENT(Counter_Billboard);

namespace {

struct Registry {
  // In the order in which the billboards were enabled, not their order along the road.
  std::vector<Ref<Billboard>> Enabled;
};

// The fewest sprites expected; a shorter list is only logged, and the code below clamps to
// whatever size it finds.
constexpr int GradeSprites = 3;

const PriceInfo& BillboardReward() { return Controller_Defs::Instance()->Common().BillboardReward.Price; }

// The caller must have checked that the city has a region and that its first region has a level,
// as CounterText does.
int CityFirstGlobalIndex(const CityInfo& city) { return city.Regions[0].Levels[0].Id.GlobalIndex(); }

}  // namespace

void Star_Billboard::Describe(Fields& f) {
  f("Stars", Stars);
  f("Image", _image);
}

void Star_Billboard::OnStart() {
  if (Stars.size() < GradeSprites) Log::TraceError(Tag_Cooking_Log::CityMap, "Star_Billboard. Wrong description!");
  if (const Ref<::Button> button = GetComponent<::Button>()) button->OnClick.Add(this, &Star_Billboard::ToggleWindow);
}

// The delayed show calls back into this plate, so its sequence must not outlive it.
void Star_Billboard::OnDestroy() { _seq = Helper_Tween::ResetSequence(_seq); }

// Any index is accepted: it is clamped to the sprites, so -1, from a stretch with no progress yet,
// shows the first one. With no sprites the image is cleared instead.
void Star_Billboard::ShowGrade(int index) {
  if (!_image) return;
  if (Stars.empty()) return _image->SetSprite({});
  _image->SetColor(Color::White());
  _image->SetSprite(Stars[std::clamp<int>(index, 0, static_cast<int>(Stars.size()) - 1)]);
  _image->SetNativeSize();
}

void Star_Billboard::SetupState(Billboard& billboard) {
  // Looked up here and not in OnStart, because the billboard calls this from its own OnStart,
  // which may run before the plate's.
  if (!_image) _image = GetComponent<Image>();
  _regionIndex = billboard.RegionIndex;
  _billboardIndex = billboard.Index;
  // Clamped before the subtraction: an empty stretch has the largest int as its progress.
  const int grade = std::min(billboard.GetMinProgress(), static_cast<int>(Stars.size()) + 1);
  // Zero-based and kept inside the sprite list: with three sprites, grades 0 and 1 both give 0,
  // grade 2 gives 1, and grades 3 and 4 give 2.
  UpgradeLevel = std::clamp(grade - 1, 0, std::max(0, static_cast<int>(Stars.size()) - 1));
  ShowGrade(grade - 1);
  const std::string city = Controller_Map::Instance()->CurCityName();
  Controller_Progress& progress = *Controller_Progress::Instance();
  // Must be read before the next line overwrites it, since the rise is judged against the stored
  // grade.
  const int previous = progress.GetRewardStateForBillboard(city, _billboardIndex);
  progress.SetBillboardReward(city, _billboardIndex, grade);
  // Going from 1 to 2 pays, and so does 1 to 3, once. Going from 0 to 2 stores the grade without
  // paying, because the stretch had no earlier grade to rise from. Coming back with the same grade
  // stops here, so nothing is paid twice.
  if (!(previous < grade && grade >= 2 && previous >= 1)) return;
  // Paid here, with the grade that it pays for, so that leaving before the show loses nothing.
  const PriceInfo& reward = BillboardReward();
  Controller_Balance::Instance()->AddBalance(reward, "Star_Billboard");
  if (reward.Real >= 1 && billboard.Level)
    Controller_Statistics::Instance()->BillboardRewardReal(billboard.Level->GetLevelId(), reward.Real);
  // Steps the picture back by one so that the show can raise it: for grade 2 the first sprite
  // stands for half a second, then RewardAppear brings in the second.
  ShowGrade(grade - 2);
  _seq = Helper_Tween::ReplaceSequence(this, _seq).AppendInterval(0.5f).AppendCallback({this, [this, grade] {
                                                                                          RewardAppear(grade);
                                                                                        }});
}

// The money is already in the balance by now; only the picture and the balance display are still
// behind. Without the effect or the sprites, the new grade and the display update come at once,
// otherwise both are handed to the effect.
void Star_Billboard::RewardAppear(int grade) {
  Sound::Play(AudioEvent::SpoonsScoreLoop);
  const Ref<Effect_Billboard_Reward>& effect = Effect_Billboard_Reward::Instance();
  const Action<> updateBalance{this, [] { EventManager::Fire(UpdateUI_Balance{}); }};
  if (!effect || Stars.empty()) {
    Map_Centering::CenterToTrans(GetTransform().Position().x, Map_Centering::Reasons::BillboardReward, false);
    ShowGrade(grade - 1);
    return updateBalance();
  }
  Transform& beam = effect->GetTransform();
  // The parent is set first, because the offset that follows is measured from the plate.
  beam.SetParent(&GetTransform(), false);
  beam.SetLocalPosition(effect->Offset);
  Map_Centering::CenterToTrans(GetTransform().Position().x, Map_Centering::Reasons::BillboardReward, false);
  const Sprite& risen = Stars[std::clamp<int>(grade - 1, 0, static_cast<int>(Stars.size()) - 1)];
  effect->ShowEffect(_image, risen, BillboardReward().Real, updateBalance);
}

void Star_Billboard::ToggleWindow() {
  // Off while the crates unpack, from TryOpenWindow until OnUnboxingComplete.
  if (!WindowEnabled) return;
  Controller_Tutorial::Instance()->EmitEvent("open_stars_window");
  // Only levels 0 and 1 have a window. At level 2 a tap still emits the tutorial event above but
  // opens nothing.
  if (UpgradeLevel <= 1 && MapStarter::Instance())
    MapStarter::Instance()->ShowWindow_Stars(UpgradeLevel, _billboardIndex);
}

// This is the live list, not a copy: enabling or disabling a billboard while looping over it
// changes it under the loop.
const std::vector<Ref<Billboard>>& Billboard::Instances() { return Global<Registry>().Enabled; }

void Counter_Billboard::Describe(Fields& f) { f("Text", Text).Required(); }

void Billboard::Describe(Fields& f) {
  Locker_Levels_Road::Describe(f);
  f("Index", Index);
  f("RegionIndex", RegionIndex);
  f("Locked", Locked);
  f("Star", Star);
  f("Boxes", Boxes);
  f("CounterPosition", CounterPosition);
  f("OverrideCounterPosition", OverrideCounterPosition);
  f("OverrideCounterOrder", OverrideCounterOrder);
  f("CounterLayer", CounterLayer);
  f("CounterOrder", CounterOrder);
  f("Auto", Auto);
}

void Billboard::OnWake() {
  Locker_Levels_Road::OnWake();
  // A missing reference is logged and the billboard carries on, so each use of these three has to
  // check for null.
  if (!Locked || !Star || !Boxes) Log::TraceError(Tag_Cooking_Log::CityMap, "Billboard: Wrong description!");
  _effect = GetComponent<Effect_Unboxing_Levels_On_Map>();
  _canvasGroup = GetObject().GetOrAddComponent<CanvasGroup>();
  if (const Ref<::Button> button = GetComponent<::Button>()) button->OnClick.Add(this, &Billboard::TryOpenWindow);
}

void Billboard::OnEnable() {
  Locker_Levels_Road::OnEnable();
  Global<Registry>().Enabled.push_back(this);
}

void Billboard::OnDisable() {
  Locker_Levels_Road::OnDisable();
  std::erase(Global<Registry>().Enabled, Ref<Billboard>(this));
}

void Billboard::OnStart() {
  Locker_Levels_Road::OnStart();
  // Without an active map no grade is stored, no reward is paid and nothing opens by itself.
  if (!Controller_Map::Instance()->IsMapActive()) return;
  if (Star) Star->SetupState(*this);
  if (Auto) {
    if (LockState() == State::ReadyToOpen) TryOpenWindow();
  } else {
    // The state is read again when the delay ends, so a billboard that the player has opened
    // meanwhile is left alone.
    CallLater(AutoOpenTime, {this, [this] { TryAutoOpen(); }});
  }
}

void Billboard::OnDestroy() {
  _seq.Kill();
  Locker_Levels_Road::OnDestroy();
}

void Billboard::TryAutoOpen() {
  // The check is needed because TryOpenWindow would otherwise pop up the question or billboard
  // window of a locked billboard without a tap.
  if (LockState() == State::ReadyToOpen) TryOpenWindow();
}

LevelId Billboard::BillboardLevelId() const { return Level ? Level->GetLevelId() : LevelId::Empty(); }

// Finds the child named "Boxes" inside the crates once and remembers its group. A failed search is
// not remembered, so it runs again on the next call, and the result may be null.
Ref<CanvasGroup> Billboard::CachedBoxesCanvasGroup() {
  if (!_boxes && Boxes) {
    if (const Ref<Transform> child = Boxes->Find("Boxes")) _boxes = child->GetObject().GetOrAddComponent<CanvasGroup>();
  }
  return _boxes;
}

Ref<CanvasGroup> Billboard::CachedTopBoxCanvasGroup() {
  if (!_topBox && Boxes) {
    if (const Ref<Transform> child = Boxes->Find("TopBox"))
      _topBox = child->GetObject().GetOrAddComponent<CanvasGroup>();
  }
  return _topBox;
}

// The second number counts from the city's first level and includes the given one: if the city
// starts at global index 40 and the level has 52, it is 52 - 40 + 1 = 13, so 8 keys read "8/13".
// An unknown or empty city gives an empty text.
std::string Billboard::CounterText(const LevelId& level) {
  const CityInfo* city = Controller_City::Instance()->GetCityByName(level.RegionId().CityName());
  if (!city || city->Regions.empty() || city->Regions[0].Levels.empty()) return {};
  return Format("{0}/{1}", Controller_Progress::Instance()->GetRecommendationCountForCity(city->Name),
                level.GlobalIndex() - CityFirstGlobalIndex(*city) + 1);
}

void Billboard::OnStateChanged() {
  const State state = LockState();
  if (Locked) Locked->SetEnabled(state == State::Closed);
  // Opened normally hides the crates, but coming straight from ReadyToOpen they stay, because the
  // unboxing effect is still playing on them.
  if (Boxes)
    Boxes->GetObject().SetActive(state == State::Available || state == State::ReadyToOpen ||
                                 PrevState() == State::ReadyToOpen);
  // A counter is borrowed at most once; in later states it is hidden, not given back. If the pool
  // had none, the next change to Available tries again.
  if (!_counter && state == State::Available) TakeCounter();
  if (_counter) {
    _counter->SetActive(state == State::Available);
    if (_counter->Text && state == State::Available) _counter->Text->SetText(CounterText(BillboardLevelId()));
  }
  if (Star) {
    // Out from under the billboard, which lets taps through once open, while the plate still takes them.
    if (Star->GetTransform().Parent() == &GetTransform()) Star->GetTransform().SetParent(GetTransform().Parent(), true);
    Star->GetObject().SetActive(state == State::Opened || state == State::ReadyToOpen);
  }
  // Centring the map belongs to the unboxing preparation, so a billboard without the effect does
  // not pull the view to itself.
  if (state == State::ReadyToOpen && _effect) {
    _effect->StartReadyToUnboxing();
    if (Level) Map_Centering::CenterToLevel(BillboardLevelId(), Map_Centering::Reasons::Billboard, true);
  }
  if (_canvasGroup) _canvasGroup->SetBlocksRaycasts(state != State::Opened);
}

void Billboard::TakeCounter() {
  _counter = Pool::Get<Counter_Billboard>({}, true, true);
  if (!_counter) return;
  Transform& transform = _counter->GetTransform();
  transform.SetParent(&GetTransform(), false);
  // Without an override the counter sits at the billboard's own origin.
  transform.SetLocalPosition(OverrideCounterPosition ? CounterPosition : Vector3{});
  if (OverrideCounterOrder) {
    const Ref<Canvas> canvas = _counter->GetObject().GetOrAddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName(CounterLayer);
    canvas->SetSortingOrder(CounterOrder);
  }
}

// Available and Closed only open a window and leave the state alone. ReadyToOpen is the one case
// that moves on, to Opened, so a second tap during the unboxing does nothing.
void Billboard::TryOpenWindow() {
  const Ref<MapStarter>& starter = MapStarter::Instance();
  switch (LockState()) {
    case State::Available:
      if (starter) starter->OpenWindow_Billboard(BillboardLevelId());
      Controller_Tutorial::Instance()->EmitEvent("open_billboard");
      break;
    case State::Closed:
      if (starter) starter->OpenWindow_Question(BillboardLevelId());
      break;
    case State::ReadyToOpen:
      if (_effect) {
        _effect->BeginUnboxing();
        if (Star) {
          Star->WindowEnabled = false;
          // The state becomes Opened right away, while the plate's window stays off for these 3
          // seconds of unpacking.
          _seq = Helper_Tween::ReplaceSequence(this, _seq).AppendInterval(3).AppendCallback({this, [this] {
                                                                                               OnUnboxingComplete();
                                                                                             }});
        }
      }
      SetLockState(State::Opened);
      break;
    case State::Opened: break;
  }
}

void Billboard::OnUnboxingComplete() {
  if (Star) Star->WindowEnabled = true;
  if (BillboardLevelId() == LevelId("NewYork", 1, 5))
    Controller_Statistics::Instance()->EmitSpecificPlacement("Level_17_unlocked");
  // Left until the unpacking is over.
  if (MapStarter::Instance()) MapStarter::Instance()->SetupDifficultLevels();
}

// Tiers of 3, 1 and 2 give 1: one level left behind holds back the whole stretch. Null entries are
// skipped.
int Billboard::GetMinProgress() const {
  int progress = INT_MAX;
  for (const Ref<::Level>& level : Levels) {
    if (level) progress = std::min(progress, Controller_Progress::Instance()->GetLevelMaxSubLevel(level->GetLevelId()));
  }
  return progress;
}

void Billboard::TryShowJumpAnimForLevels(int subLevel) {
  int count = 0;
  for (const Ref<::Level>& level : Levels) {
    if (!level) continue;
    const LevelInfo* info = Controller_City::Instance()->GetLevel(level->GetLevelId());
    if (!info) continue;
    // The counter grows only for levels that do jump, so they follow one another without gaps: 0.6
    // s, 0.7 s, 0.8 s, however many finished ones lie between.
    if (!Controller_Progress::Instance()->IsSubLevelCompleted(SubLevelId(info->Id, subLevel)))
      level->TryShowJumpAnimation(0.5f + ++count * 0.1f);
  }
}
