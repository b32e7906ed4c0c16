/*
 * Draws a restaurant on the city map from its lock state and decides what a tap on it does.
 * SetupImage is the central refresh: it reads the state and the keys won in the previous region,
 * then sets the picture, signs, glows and counter, and prepares the opening ceremony. A tap on a
 * waiting restaurant starts the ceremony, changes the state and begins the unboxing, whose finish
 * event brings control back to SetupImage. A won level takes another path: OnWinLevel records the
 * old and new stage, and TryShowAnim_Building later plays the building clip between them. Enabled
 * cafes share one global list, through which the static lookups find them.
 */
#include "cooking/map/world/cafe.h"

#include <algorithm>
#include <cmath>

#include "base/fields.h"
#include "cooking/delivery/button_download.h"
#include "cooking/delivery/content_loading.h"
#include "cooking/delivery/helper_bundles.h"
#include "cooking/map/level.h"
#include "cooking/map/map_centering.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/upgrades/starter_upgrades.h"
#include "cooking/map/world/effect_unboxing.h"
#include "cooking/map/world/map_ambient.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/ui/animation/helper_tween.h"
#include "cooking/ui/play_window/play_window.h"
#include "engine/animation/vector_clip.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/map_events.h"
#include "framework/delivery/bundles_loader.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Cafe);
REGISTER_COMPONENT(Animation_Cafe_Open);
REGISTER_COMPONENT(Text_Coming_Soon);
REGISTER_COMPONENT(Counter_Cafe);
REGISTER_COMPONENT(CafeGlow);

namespace {

// Cafes enter in OnEnable and leave in OnDisable, so the list holds them in the order they were
// enabled, not in road order.
struct Registry {
  std::vector<Ref<Cafe>> Enabled;
};

// Kills the tween already running on the target first, so that quick repeated taps don't pile one
// scale shake on another. Setting the target as owner is what lets the next call find this tween.
void Shake(Transform& target) {
  Tween::KillOn(&target, true);
  Tween::ShakeScale(target, 0.2f, 0.5f, {.Vibrato = 10, .Randomness = 90}).SetOwner(&target);
}

}  // namespace

// The opening ceremony

void Animation_Cafe_Open::Describe(Fields& f) {
  f("BalloonsAnimation", BalloonsAnimation).Required();
  f("ScissorsAnimation", ScissorsAnimation).Required();
  f("Ribbons", Ribbons).Required();
  f("OnFinishedPlayingEvent", OnFinishedPlayingEvent);
}

// The ceremony is a chain: the end of the scissors clip starts the balloons, and the end of the
// balloons raises the finished event. The handler is added before Play so that the stop can't be
// missed.
void Animation_Cafe_Open::PlayAnimation() {
  ScissorsAnimation->Stopped.Add(this, &Animation_Cafe_Open::OnScissorsStopped);
  ScissorsAnimation->Play();
}

void Animation_Cafe_Open::OnScissorsStopped(VectorClip&) {
  // Each handler takes itself off first, so a later stop of the same clip doesn't run this step
  // again.
  ScissorsAnimation->Stopped.Remove(this, &Animation_Cafe_Open::OnScissorsStopped);
  BalloonsAnimation->SetActive(true);
  BalloonsAnimation->Stopped.Add(this, &Animation_Cafe_Open::OnBalloonsStopped);
  BalloonsAnimation->Play();
  // The ribbons start to fade half a second after the snip and take one second, while the balloons
  // are already playing. The ceremony's end hangs on the balloons alone, not on this fade.
  _seq = Helper_Tween::ReplaceSequence(this, _seq).AppendInterval(0.5f).Append(Tween::Fade(Ribbons, 0, 1));
}

void Animation_Cafe_Open::OnBalloonsStopped(VectorClip&) {
  BalloonsAnimation->Stopped.Remove(this, &Animation_Cafe_Open::OnBalloonsStopped);
  // The cafe's listener destroys this ceremony's object, so the raise stays the last thing done
  // here.
  OnFinishedPlayingEvent(*this);
}

void Animation_Cafe_Open::OnDisable() { _seq = Helper_Tween::ResetSequence(_seq, true); }

// Covers a ceremony destroyed midway, when a clip still holds a handler. The clips are tested
// because they may be gone before this component is.
void Animation_Cafe_Open::OnDestroy() {
  if (ScissorsAnimation) ScissorsAnimation->Stopped.Remove(this, &Animation_Cafe_Open::OnScissorsStopped);
  if (BalloonsAnimation) BalloonsAnimation->Stopped.Remove(this, &Animation_Cafe_Open::OnBalloonsStopped);
}

// Remembers the authored scale and colour before zeroing them, since the tweens need them as their
// goal. The timeline is a 0.2 s wait, 0.15 s up to 1.7 times the scale and 0.1 s back. The tint
// starts at 0.2 s and lasts 0.25 s, so colour and scale both settle at 0.45 s. Without an image
// only the scale moves.
void CafeGlow::OnStart() {
  Transform& own = GetTransform();
  const Ref<Image> image = GetComponent<Image>();
  _originalScale = own.LocalScale();
  if (image) _originalColor = image->GetColor();
  own.SetLocalScale(0);
  if (image) image->SetColor({0, 0, 0, 0});
  _seq =
      TweenSequence(this)
          .AppendInterval(0.2f)
          .Append(Tween::Scale(this, _originalScale * 1.7f, 0.15f))
          .Append(Tween::Scale(this, _originalScale, 0.1f))
          .Insert(0.2f, image ? Tween::Tint(image, _originalColor, 0.25f) : Tween())
          .AppendCallback(
              {this, [this] {
                 // The endless loops start from the callback, once the pop-in has settled, so that
                 // two tweens don't drive the scale at once. They are separate from the sequence
                 // and need their own handles to be stopped.
                 _pulse = Tween::Scale(this, _originalScale * 1.2f, 1.75f).SetLoops(-1, TweenLoop::Yoyo);
                 _turn =
                     Tween::LocalRotate(this, GetTransform().LocalAngle() - 360, 14).SetEase(Ease::Linear).SetLoops(-1);
               }});
}

// The pulse and the turn loop for ever, so they must be killed here along with the pop-in.
void CafeGlow::OnDestroy() {
  _seq.Kill();
  _pulse.Kill();
  _turn.Kill();
}

void Counter_Cafe::Describe(Fields& f) { f("Text", Text).Required(); }

// The restaurant

void Cafe::Describe(Fields& f) {
  Locker_Levels_Road::Describe(f);
  f("RegionIndex", RegionIndex);
  f("LevelSprs", LevelSprs);
  f("Picture", Picture);
  f("ReadyToOpen", ReadyToOpen);
  f("UpgradeSign", UpgradeSign);
  f("FullUpgradeSign", FullUpgradeSign);
  f("CloseItems", CloseItems);
  f("Counter", Counter);
  f("OpenItems", OpenItems);
  f("CafeGlows", CafeGlows);
  f("CafeDownload", CafeDownload);
  f("CafeBundleTag", CafeBundleTag);
  f("CenterOffset", CenterOffset);
  f("OpenAnimRoot", OpenAnimRoot);
  f("NextRestParent", NextRestParent);
  f("NextRestPosition", NextRestPosition);
  f("NextRestRotation", NextRestRotation);
  f("OpenAnim", OpenAnimTemplate);
  f("Anim_Building", Anim_Building);
  f("BuildingPosition", BuildingPosition);
  f("BuildingScale", BuildingScale);
  f("BuildingOrder", BuildingOrder);
}

const std::vector<Ref<Cafe>>& Cafe::Instances() { return Global<Registry>().Enabled; }

// Sees enabled cafes only; a region whose cafe is disabled or absent gives an empty reference.
Ref<Cafe> Cafe::FindInstanceByRegionId(const ::RegionId& region) {
  for (const Ref<Cafe>& cafe : Instances()) {
    if (cafe->RegionId() == region) return cafe;
  }
  return {};
}

::RegionId Cafe::FindReadyToCongratsCafe() {
  for (const Ref<Cafe>& cafe : Instances()) {
    if (cafe->LockState() == State::ReadyToOpen && cafe->PrevRegionId().IsExists()) return cafe->PrevRegionId();
  }
  return ::RegionId::Empty();
}

// The id is built on first use from the city current at that moment and then kept, so a later
// change of city doesn't alter it. PrevRegionId, by contrast, reads the current city on every
// call.
const ::RegionId& Cafe::RegionId() {
  if (!_regionId.IsExists()) _regionId = {Controller_Map::Instance()->CurCityName(), RegionIndex};
  return _regionId;
}

::RegionId Cafe::PrevRegionId() const {
  const ::RegionId prev(Controller_Map::Instance()->CurCityName(), RegionIndex - 1);
  return prev.IsExists() ? prev : ::RegionId::Empty();
}

// Both the startup bundles and this cafe's own must be present; either one missing keeps the
// player out of the upgrades.
bool Cafe::IsBundlesDownloaded() const {
  return Helper_Bundles::IsRequiredStartupTagsDownloaded() &&
         Context_Cooking::Instance().BundleLoader().IsTagDownloaded(CafeBundleTag);
}

// Prefers the named child as the logo and falls back to the whole ready-to-open object, so the
// result is empty only when that object isn't set.
Ref<Transform> Cafe::ReadyToOpenLogo() const {
  if (!ReadyToOpen) return {};
  const Ref<Transform> logo = ReadyToOpen->GetTransform().Find("EndStageCuttedGround");
  return logo ? logo : Ref<Transform>(&ReadyToOpen->GetTransform());
}

// Rounds down, so the last sprite appears only when every key is won. With 5 sprites and 20 keys,
// 7 won gives 7/20 * 4 = 1.4, stage 1; 19 gives 3.8, stage 3; 20 gives stage 4. No keys to win, or
// a single sprite, gives 0. A negative count gives a negative stage, which SetStage clamps.
int Cafe::GetSpriteIndex(int current, int maximum, int spriteCount) {
  if (maximum <= 0 || spriteCount <= 1) return 0;
  return static_cast<int>(std::floor(static_cast<float>(current) / static_cast<float>(maximum) * (spriteCount - 1)));
}

void Cafe::OnWake() {
  Locker_Levels_Road::OnWake();
  // The search includes inactive children because the counter's plate may be hidden at this point.
  if (!Counter) {
    if (const Ref<Counter_Cafe> holder = GetComponentInChildren<Counter_Cafe>(Inactive::Include))
      Counter = holder->Text;
  }
  _levelsUnboxingEffect = GetComponent<Effect_Unboxing_Levels_On_Map>();
  if (const Ref<::Button> button = GetComponent<::Button>()) button->OnClick.Add(this, &Cafe::TryOpen);
}

void Cafe::OnEnable() {
  Locker_Levels_Road::OnEnable();
  std::vector<Ref<Cafe>>& all = Global<Registry>().Enabled;
  // Keeps one entry for each region: a cafe enabled for a region already listed takes the older
  // one's place.
  std::erase_if(all, [this](const Ref<Cafe>& cafe) { return cafe->RegionId() == RegionId(); });
  all.push_back(this);
}

void Cafe::OnDisable() {
  Locker_Levels_Road::OnDisable();
  // Removes by identity, not by region, so a cafe that has been replaced doesn't take its
  // successor off the list.
  std::erase(Global<Registry>().Enabled, Ref<Cafe>(this));
}

void Cafe::OnStart() {
  Locker_Levels_Road::OnStart();
  EventManager::Subscribe(this, &Cafe::OnEffectFinish);
  EventManager::Subscribe(this, &Cafe::OnWinLevel);
  RegionId();
  // Once the building clip has begun, the picture belongs to it and FinishAnim_Building sets the
  // final stage; a refresh here would show that stage too early.
  if (!_showAnim_Building) {
    SetupImage();
    if (Counter) SetCounterText();
  }
  if (const Ref<Button_Download> button = CafeDownload ? CafeDownload->GetComponent<Button_Download>() : nullptr) {
    // The button calls back into ReSetupButton_Download, which looks at the lock state and the
    // bundles afresh and so decides whether the button stays visible.
    button->Init(CafeBundleTag, {this, &Cafe::ReSetupButton_Download});
  }
  ReSetupButton_Download();
}

void Cafe::OnDestroy() {
  EventManager::Unsubscribe(this, &Cafe::OnEffectFinish);
  EventManager::Unsubscribe(this, &Cafe::OnWinLevel);
  _seq = Helper_Tween::ResetSequence(_seq);
  Locker_Levels_Road::OnDestroy();
}

// Counts the levels of the previous region that have a recommendation, against all its levels. An
// unknown region leaves 0 of 0, which GetSpriteIndex turns into stage 0.
void Cafe::SetupRecommendCount(int& current, int& maximum) const {
  current = maximum = 0;
  const RegionInfo* region = Controller_City::Instance()->GetRegion(PrevRegionId());
  if (!region) return;
  maximum = static_cast<int>(region->Levels.size());
  for (const LevelInfo& level : region->Levels)
    current += Controller_Progress::Instance()->HasRecommendationForLevel(level.Id);
}

// Accepts an index out of range: a negative one shows the first sprite and one past the end shows
// the last. The sprite list must not be empty for the clamp, hence the test.
void Cafe::SetStage(int index) {
  if (Picture && !LevelSprs.empty())
    Picture->SetSprite(LevelSprs[std::clamp<size_t>(std::max(index, 0), 0, LevelSprs.size() - 1)]);
}

// Safe to repeat, since each part is set from the current state rather than toggled. It runs at
// start, on a state change, after the unboxing and when a tap opens a cafe that has no unboxing
// effect.
void Cafe::SetupImage() {
  const State state = LockState();
  if (PrevRegionId().IsExists() && !LevelSprs.empty()) {
    int current = 0, maximum = 0;
    SetupRecommendCount(current, maximum);
    // A region with nothing before it stands finished.
    SetStage(state == State::Opened ? static_cast<int>(LevelSprs.size()) - 1
                                    : GetSpriteIndex(current, maximum, static_cast<int>(LevelSprs.size())));
  } else if (!LevelSprs.empty()) {
    SetStage(static_cast<int>(LevelSprs.size()) - 1);
  }
  const bool far = state == State::Available || state == State::Closed;
  if (CloseItems) {
    CloseItems->SetActive(far);
    if (far) PlaceComingSoon();
  }
  const bool opened = state == State::Opened;
  // Fully upgraded implies opened, so at most one of the two signs shows, and the glows go with
  // the full one.
  const bool full = opened && Controller_Upgrades::Instance()->IsFullUpgraded(RegionId());
  if (UpgradeSign) UpgradeSign->SetActive(opened && !full);
  if (FullUpgradeSign) FullUpgradeSign->SetActive(full);
  for (const Ref<SceneObject>& glow : CafeGlows) glow->SetActive(full);
  if (ReadyToOpen) ReadyToOpen->SetActive(state == State::ReadyToOpen && _levelsUnboxingEffect);
  if (state == State::ReadyToOpen && _levelsUnboxingEffect) {
    // The ceremony is created while the cafe still waits, so that TryOpen finds it ready at the
    // tap. A cafe without the unboxing effect gets neither the ceremony nor the ready-to-open
    // object.
    PrepareOpenAnim();
    _levelsUnboxingEffect->StartReadyToUnboxing();
  }
  for (const Ref<SceneObject>& item : OpenItems) item->SetActive(opened);
  if (Counter) SetCounterText();
}

// Clearing the parent at the end makes this a one-time step; otherwise each SetupImage would take
// another sign from the pool. Only x and y come from the cafe's fields, and the sign keeps its own
// depth.
void Cafe::PlaceComingSoon() {
  if (!NextRestParent) return;
  if (const Ref<Text_Coming_Soon> sign = Pool::Get<Text_Coming_Soon>({}, true, true)) {
    Transform& transform = sign->GetTransform();
    transform.SetParent(NextRestParent, false);
    transform.SetLocalPosition({NextRestPosition.x, NextRestPosition.y, transform.LocalPosition().z});
    transform.SetLocalAngles(NextRestRotation);
  }
  NextRestParent = {};
}

// The keys won in the town of all the keys before this restaurant's road, which every one opens.
void Cafe::SetCounterText() {
  const LevelId gated = !Levels.empty() && Levels.front()
                            ? Levels.front()->GetLevelId()
                            : LevelId(Controller_Map::Instance()->CurCityName(), RegionIndex, 0);
  const RegionInfo* first = Controller_City::Instance()->GetRegion(::RegionId(gated.RegionId().CityName(), 0));
  // A restaurant whose road is unknown shows no counter rather than a stale one.
  int keys = 0, before = 0;
  if (gated.IsExists() && first && !first->Levels.empty()) {
    keys = Controller_Progress::Instance()->GetRecommendationCountForCity(gated.RegionId().CityName());
    before = gated.GlobalIndex() - first->Levels.front().Id.GlobalIndex();
  }
  // The label sits on its own plate, which shows with it.
  const Ref<Transform> plate = Counter->GetTransform().Parent();
  (plate ? plate->GetObject() : Counter->GetObject()).SetActive(before > 0 && LockState() != State::Opened);
  Counter->SetText(Format("{0}/{1}", keys, before));
}

// The button shows only on an opened cafe whose bundles are still missing.
void Cafe::ReSetupButton_Download() {
  if (CafeDownload) CafeDownload->SetActive(LockState() == State::Opened && !IsBundlesDownloaded());
}

// Shows the button without asking for the lock state or the bundles, unlike
// ReSetupButton_Download, and brings the camera to the cafe.
void Cafe::PointAtDownload() {
  if (!CafeDownload) return;
  CafeDownload->SetActive(true);
  Shake(CafeDownload->GetTransform());
  Map_Centering::CenterToCafe(RegionId(), Map_Centering::Reasons::Billboard, false);
}

void Cafe::TryOpen() {
  Sound::Play(AudioEvent::MenuClick);
  switch (LockState()) {
    case State::ReadyToOpen:
      if (OpenAnim) {
        if (ReadyToOpen) ReadyToOpen->SetActive(false);
        OpenAnim->PlayAnimation();
        OpenAnim->SetActive(true);
        // With a ceremony, the placement is reported from StopOpenAnim, when the balloons end. The
        // branch below reports it at once, so each way through sends it one time.
        OpenAnim->OnFinishedPlayingEvent.Add(this, &Cafe::StopOpenAnim);
      } else {
        // Without its ceremony the restaurant opens all the same.
        Controller_Statistics::Instance()->EmitPlacement("newrestaurant_unlock");
      }
      SetLockState(State::Opened);
      // With an unboxing effect, the refresh for it comes from OnEffectFinish. Without one no
      // finish event would follow, so the picture is set here.
      _levelsUnboxingEffect ? _levelsUnboxingEffect->BeginUnboxing() : SetupImage();
      break;
    case State::Available:
    case State::Closed:
      if (MapStarter::Instance()) MapStarter::Instance()->OpenRestaurantWindow(RegionId());
      break;
    case State::Opened:
      if (!IsBundlesDownloaded()) {
        ReSetupButton_Download();
        // The download panel is what the player waits on; the button joins in only beside it.
        if (const Ref<Content_Loading> loading = Content_Loading::Current()) {
          loading->DoShake();
          if (CafeDownload) Shake(CafeDownload->GetTransform());
        }
        break;
      }
      // The region's own upgrade scene, which brings the camera back to this cafe.
      Controller_Scenes::Instance()->Subscribe(SceneTypes::Upgrades, SceneEventTypes::Start, [] {
        if (const Ref<Starter_Upgrades>& upgrades = Starter_Upgrades::Instance()) upgrades->ContinueToCafe = true;
      });
      if (MapStarter::Instance()) MapStarter::Instance()->GoToUpgrade(RegionId());
      break;
  }
}

// SetupImage can come here many times, and the first test keeps a single ceremony. If the template
// lacks the component, OpenAnim stays empty and TryOpen opens the cafe without it.
void Cafe::PrepareOpenAnim() {
  if (OpenAnim || !OpenAnimRoot || !OpenAnimTemplate) return;
  OpenAnim = Instantiate(OpenAnimTemplate, OpenAnimRoot)->GetComponent<Animation_Cafe_Open>();
  if (OpenAnim) OpenAnim->SetActive(false);
}

void Cafe::StopOpenAnim(Animation_Cafe_Open& ceremony) {
  ceremony.OnFinishedPlayingEvent.Remove(this, &Cafe::StopOpenAnim);
  ceremony.GetObject().Destroy();
  // Emptying the reference lets PrepareOpenAnim create a new ceremony if one is needed again. The
  // state is Opened by now, so the download button can appear.
  OpenAnim = {};
  ReSetupButton_Download();
  Controller_Statistics::Instance()->EmitPlacement("newrestaurant_unlock");
}

void Cafe::OnEffectFinish(const UnboxingEffect_Finish& e) {
  // Every cafe on the map hears this event, so each answers only for its own effect.
  if (e.Effect != _levelsUnboxingEffect) return;
  // Its picture waits for one unboxing only; what comes later sets the picture up itself.
  EventManager::Unsubscribe(this, &Cafe::OnEffectFinish);
  SetupImage();
}

// Takes the key count as already including this win, so one less is the stage before it. With 5
// sprites and 20 levels, the tenth key moves 9/20 * 4 = 1.8, stage 1, to 10/20 * 4 = 2, stage 2.
// The old picture is put back so that the building clip has a change to reveal; most wins leave
// the stage as it was when levels outnumber sprites.
void Cafe::OnWinLevel(const Map_WinLevel& e) {
  if (!e.Recommendation || !(LockState() == State::Available || LockState() == State::Closed)) return;
  if (!PrevRegionId().IsExists() || LevelSprs.empty()) return;
  int current = 0, maximum = 0;
  SetupRecommendCount(current, maximum);
  const int count = static_cast<int>(LevelSprs.size());
  _oldStage = GetSpriteIndex(current - 1, maximum, count);
  _newStage = GetSpriteIndex(current, maximum, count);
  if (_oldStage != _newStage) SetStage(_oldStage);
}

// Hides the glows and signs even when no clip follows. Both stages start at 0, so without a win
// that crosses a stage there is nothing to play.
void Cafe::TryShowAnim_Building() {
  for (const Ref<SceneObject>& glow : CafeGlows) glow->SetActive(false);
  if (UpgradeSign) UpgradeSign->SetActive(false);
  if (FullUpgradeSign) FullUpgradeSign->SetActive(false);
  if (LockState() == State::ReadyToOpen || !PrevRegionId().IsExists() || LevelSprs.empty() || _oldStage == _newStage)
    return;
  SetStage(_oldStage);
  // Kept aside until the clip ends, when FinishAnim_Building shows it and resets it to -1.
  _spriteAfterBuilding = _newStage;
  Map_Centering::CenterToCafe(RegionId(), Map_Centering::Reasons::Billboard, false);
  StartAnim_Building();
}

// A clip borrowed from the pool is kept in Anim_Building and serves later runs too. It is parented
// before it is placed, because its position and scale are relative to the cafe.
void Cafe::StartAnim_Building() {
  if (!Anim_Building) {
    if (const Ref<::Anim_Building> pooled = Pool::Get<::Anim_Building>({}, true, true)) {
      pooled->Prepare(BuildingOrder);
      Transform& transform = pooled->GetTransform();
      transform.SetParent(&GetTransform(), false);
      transform.SetLocalPosition(BuildingPosition);
      transform.SetLocalScale(BuildingScale);
      Anim_Building = pooled->GetComponent<VectorClip>();
    }
  }
  // A map without the clip still moves the picture on, at once.
  if (!Anim_Building) return FinishAnim_Building();
  Anim_Building->GetObject().SetActive(true);
  _seq =
      Helper_Tween::ReplaceSequence(this, _seq).AppendInterval(0.5f).AppendCallback({this, &Cafe::PlayAnim_Building});
}

void Cafe::PlayAnim_Building() {
  // Half a second passes between the start and this callback, so the clip is tested again.
  if (!Anim_Building) return;
  Anim_Building->Stopped.Add(this, &Cafe::StopAnim_Building);
  Anim_Building->Play(true);
  _showAnim_Building = true;
}

void Cafe::StopAnim_Building(VectorClip&) { FinishAnim_Building(); }

// Reached from the clip's stop, or straight from StartAnim_Building when there is no clip. The
// exchange applies the new stage once and leaves -1, so another call doesn't touch the picture.
// The camera then leaves the cafe for the last finished level.
void Cafe::FinishAnim_Building() {
  if (Anim_Building) {
    Anim_Building->Stopped.Remove(this, &Cafe::StopAnim_Building);
    Anim_Building->GetObject().SetActive(false);
  }
  if (_spriteAfterBuilding >= 0) SetStage(std::exchange(_spriteAfterBuilding, -1));
  Map_Centering::CenterToLevel(Controller_Progress::Instance()->LastFinishLevelId(), Map_Centering::Reasons::LastLevel,
                               false);
}
