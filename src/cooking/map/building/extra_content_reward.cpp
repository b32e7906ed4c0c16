/*
 * Plays the scenes in which event rewards leave a gift box, and sets up the buttons that preview
 * rewards, open help or take a screenshot. Init builds the reward items, notes where they belong
 * and hides them at a start mark; StartAnimation later brings them back on one timed sequence, so
 * Init has to come first. A chooser decides between the checkpoint and the finish scene from the
 * event's progress. The preview reads that progress as well, while the two buttons decide on
 * waking whether they suit the active map.
 */
#include "cooking/map/building/extra_content_reward.h"

#include "base/fields.h"
#include "cooking/map/event_maps/event_map_widgets.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/core/features.h"
#include "cooking/state/extra_maps/controller_diner.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/ui/rewards/place_reward.h"
#include "cooking/ui/rewards/preview_reward.h"
#include "cooking/ui/rewards/reward_item.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "cooking/ui/window_events/event_map_windows.h"
#include "cooking/ui/window_events/window_event_screenshot.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/animation/vector_clip.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "events/balance_events.h"
#include "framework/events/event_manager.h"
#include "ids/reward_info.h"

REGISTER_COMPONENT(Reward_Extra_Content_Checkpoint);
REGISTER_COMPONENT(Reward_Extra_Content_Finish);
REGISTER_COMPONENT(Anim_Extra_Content_Reward);
REGISTER_COMPONENT(Preview_Extra_Content_Reward);
REGISTER_COMPONENT(Button_Extra_Content_Help);
REGISTER_COMPONENT(Button_Extra_Content_Build_Screenshot);

namespace {

constexpr const char* CountFormat = "{0}";
const PunchStyle Punch{7, 0.7f};

std::vector<Ref<RewardItem>> SetupPrize(Setup_Event_Prize& setup, const RewardInfo& reward, int immortality) {
  // The formats are given before TryInit, which makes the items that use them. The returned list
  // is what both scenes animate, and it may be empty.
  setup.InitStringFormats(CountFormat, CountFormat, CountFormat, "");
  return setup.TryInit(reward, immortality);
}

/// Once open, the box keeps breathing.
void IdleLoop(const Ref<VectorClip>& gift, const std::string& idle) {
  if (!gift) return;
  gift->SetSequence(idle);
  gift->SetLoopMode(VectorClip::LoopModes::Loop);
  gift->Play();
}

}  // namespace

// The checkpoint

void Reward_Extra_Content_Checkpoint::Describe(Fields& f) {
  f("RewardStartPos", RewardStartPos).Required();
  f("CollectButton", CollectButton).Required();
  f("OtherButtons", OtherButtons);
  f("GiftAnim", GiftAnim);
  f("RewardSetup", RewardSetup).Required();
  f("Effect", Effect);
  f("Balloons", Balloons);
  f("OpenBox", OpenBox);
  f("IdleBox", IdleBox);
  f("UseGiftSelector", UseGiftSelector);
  f("GiftSelector", GiftSelector);
}

void Reward_Extra_Content_Checkpoint::Init(const RewardInfo& reward, int immortality) {
  // Items are built first because the loops below record and move what this returns.
  _rewards = SetupPrize(*RewardSetup, reward, immortality);
  SetShownState(true);
  _savedPoss.clear();
  for (const Ref<SceneObject>& balloon : Balloons) {
    Transform& t = balloon->GetTransform();
    // The resting place is read before the balloon is moved to the start mark; reading it
    // afterwards would lose the target of the flight.
    _savedPosBalloons.push_back(t.LocalPosition());
    t.SetPosition(RewardStartPos->Position());
    t.SetLocalScale(0);
  }
  if (_rewards.empty()) return;
  for (const Ref<RewardItem>& slot : _rewards) {
    Transform& t = slot->GetTransform();
    // Saved in the same order as _rewards, so one index serves both lists when the animation runs.
    // The place is local, while the move to the mark is made in world space, since the two may
    // have different parents.
    _savedPoss.push_back(t.LocalPosition());
    t.SetPosition(RewardStartPos->Position());
    t.SetLocalScale(0.1f);
    slot->GetObject().SetActive(false);
  }
  // Init may run again for another reward. The flag keeps a second handler off the button, which
  // would start the animation twice for one tap.
  if (!_wired) {
    _wired = true;
    CollectButton->OnClick.Add(this, &Reward_Extra_Content_Checkpoint::StartAnimation);
  }
}

void Reward_Extra_Content_Checkpoint::SetShownState(bool state) {
  CollectButton->GetObject().SetActive(state);
  if (OtherButtons) OtherButtons->SetActive(true);
}

void Reward_Extra_Content_Checkpoint::ShowAllRewards() {
  for (const Ref<RewardItem>& slot : _rewards) slot->GetObject().SetActive(true);
}

void Reward_Extra_Content_Checkpoint::StartAnimation() {
  if (_rewards.empty()) return;
  SetShownState(false);
  // An earlier run is ended before its handle is replaced, so two sequences do not pull at the
  // same transforms.
  _seq.Complete(false);
  _seq.Kill();
  _seq = TweenSequence(this);
  // With the selector on, its box replaces whatever GiftAnim held. With no selector the field
  // becomes empty, and the box steps below are skipped while the rewards still play.
  if (UseGiftSelector) GiftAnim = GiftSelector ? GiftSelector->SetupBox() : nullptr;
  if (GiftAnim) {
    GiftAnim->GetObject().SetActive(true);
    GiftAnim->PlaySequence(OpenBox);
    // The interval gives the opening 2 seconds before the idle loop takes over. It does not delay
    // the steps that follow, because those are inserted at times counted from the start of the
    // sequence.
    _seq = _seq.AppendInterval(2).AppendCallback({this, [this] { IdleLoop(GiftAnim, IdleBox); }});
  }
  _seq = _seq.InsertCallback(0.5f, {this, [this] {
                                      if (Effect) Effect->SetActive(true);
                                    }});
  // The balloons stand beside the start mark, so its local place is theirs too.
  const Vector3 start = RewardStartPos->LocalPosition();
  // Each balloon rises to a point 270 above the mark and then goes to its saved place: with the
  // mark at y 100, the path passes y 370. The flight runs from 1.0 to 2.2 seconds, and the growth
  // from nothing is over at 1.4.
  for (size_t i = 0; i < Balloons.size() && i < _savedPosBalloons.size(); ++i) {
    Transform& t = Balloons[i]->GetTransform();
    _seq = _seq.Insert(1, Tween::LocalPath(&t, {{start.x, start.y + 270, start.z}, _savedPosBalloons[i]}, 1.2f))
               .Insert(1, Tween::Scale(&t, 1, 0.4f));
  }
  // Items were switched off in Init, so they are switched on just ahead of the first tween that
  // moves or scales them, at 1.5 or 1.6 seconds.
  _seq = _seq.InsertCallback(1.45f, {this, &Reward_Extra_Content_Checkpoint::ShowAllRewards});
  const Ref<Place_Reward> place = RewardSetup->Place();
  if (place) {
    // The first placer sets the final scale for every item. With no placers, or an empty first
    // one, the items grow to 1.
    const float scale = !place->Placers().empty() && place->Placers().front() ? place->Placers().front()->Scale() : 1;
    for (const Ref<RewardItem>& slot : _rewards) {
      // Growth runs from 1.6 to 2.0 seconds and the punch starts at 2.1, so the punch works on the
      // full size. Lengthening the growth means moving the punch too.
      Transform& t = slot->GetTransform();
      _seq = _seq.Insert(1.6f, Tween::Scale(&t, scale, 0.4f))
                 .Insert(2.1f, Tween::PunchScale(&t, {0.1f, 0.1f, 0.1f}, 0.3f, Punch));
    }
    // Their lines lay them out, so they grow where they stand rather than flying there.
    for (size_t i = 0; i < _rewards.size() && i < _savedPoss.size(); ++i)
      _rewards[i]->GetTransform().SetLocalPosition(_savedPoss[i]);
    return;
  }
  // Without a placer the items do fly: the move from 1.5 and the growth from 1.6 both end at 2.0
  // seconds, ahead of the punch.
  for (size_t i = 0; i < _rewards.size() && i < _savedPoss.size(); ++i) {
    Transform& t = _rewards[i]->GetTransform();
    _seq = _seq.Insert(1.5f, Tween::LocalMove(&t, _savedPoss[i], 0.5f))
               .Insert(1.6f, Tween::Scale(&t, 1, 0.4f))
               .Insert(2.1f, Tween::PunchScale(&t, {0.1f, 0.1f, 0.1f}, 0.3f, Punch));
  }
}

// The finish

void Reward_Extra_Content_Finish::Describe(Fields& f) {
  f("RewardStartPos", RewardStartPos).Required();
  f("RewardSetup", RewardSetup).Required();
  f("EffectsParent", EffectsParent).Required();
  f("GiftAnim", GiftAnim);
  f("Tubes", Tubes);
  f("OpenBox", OpenBox);
  f("IdleBox", IdleBox);
}

// The sequences call back into this object and move its transforms, so both are stopped when it
// goes.
void Reward_Extra_Content_Finish::OnDestroy() {
  _seq.Kill();
  _tubeSeq.Complete(false);
  _tubeSeq.Kill();
}

// Gives the object that holds all the items when there is a placer, and an empty reference
// otherwise. Init, ShowAllRewards and StartAnimation all branch on it and have to agree.
Ref<SceneObject> Reward_Extra_Content_Finish::PlaceObject() const {
  const Ref<Place_Reward> place = RewardSetup->Place();
  return place ? Ref<SceneObject>(&place->GetObject()) : Ref<SceneObject>();
}

void Reward_Extra_Content_Finish::Init(const RewardInfo& reward, int immortality) {
  _rewards = SetupPrize(*RewardSetup, reward, immortality);
  _savedPoss.clear();
  // With a placer the whole group moves as one, so _savedPoss gets a single entry, whatever the
  // number of items. Without one it gets an entry per item.
  if (const Ref<SceneObject> place = PlaceObject()) return PrepareForAnimation(place->GetTransform());
  for (const Ref<RewardItem>& slot : _rewards) PrepareForAnimation(slot->GetTransform());
}

void Reward_Extra_Content_Finish::PrepareForAnimation(Transform& target) {
  // The place is saved before the next line moves the target away, and it becomes the end point of
  // the flight in AnimateReward.
  _savedPoss.push_back(target.LocalPosition());
  target.SetPosition(RewardStartPos->Position());
  target.SetLocalScale(0.1f);
  target.GetObject().SetActive(false);
}

void Reward_Extra_Content_Finish::ShowAllRewards() {
  for (const Ref<RewardItem>& slot : _rewards) slot->GetObject().SetActive(true);
  // The group object was switched off in Init as well, and items under an inactive parent would
  // stay unseen.
  if (const Ref<SceneObject> place = PlaceObject()) place->SetActive(true);
}

void Reward_Extra_Content_Finish::StartAnimation() {
  if (_rewards.empty()) return;
  _seq.Complete(false);
  _seq.Kill();
  _seq = TweenSequence(this).AppendInterval(0.5f);
  if (GiftAnim) {
    GiftAnim->GetObject().SetActive(true);
    GiftAnim->PlaySequence(OpenBox);
    // Appended steps wait for each other: the idle loop starts at 0.5 + 1.5 = 2.0 seconds, and the
    // effects and tubes follow at that same moment. Without a box they come at 0.5.
    _seq = _seq.AppendInterval(1.5f).AppendCallback({this, [this] { IdleLoop(GiftAnim, IdleBox); }});
  }
  // The two kinds of step keep different clocks. The effects follow whatever was appended before
  // them, while the items appear at 0.95 seconds from the start, with or without a box.
  _seq = _seq.AppendCallback({this,
                              [this] {
                                EffectsParent->SetActive(true);
                                ShowTubeAnim();
                              }})
             .AppendInterval(0.8f)
             .InsertCallback(0.95f, {this, &Reward_Extra_Content_Finish::ShowAllRewards});
  if (const Ref<SceneObject> place = PlaceObject()) {
    // Index 0 is the group's own place, the single one saved when a placer exists.
    if (!_savedPoss.empty()) AnimateReward(place->GetTransform(), _savedPoss[0]);
    return;
  }
  for (size_t i = 0; i < _rewards.size() && i < _savedPoss.size(); ++i)
    AnimateReward(_rewards[i]->GetTransform(), _savedPoss[i]);
}

// Adds one target's flight to the running sequence, so _seq has to be built already. The move ends
// at 1.5 seconds together with the growth, and the punch begins right there.
void Reward_Extra_Content_Finish::AnimateReward(Transform& target, Vector3 to) {
  _seq = _seq.Insert(1, Tween::LocalMove(&target, to, 0.5f))
             .Insert(1.1f, Tween::Scale(&target, 1, 0.4f))
             .Insert(1.5f, Tween::PunchScale(&target, {0.1f, 0.1f, 0.1f}, 0.3f, Punch));
}

void Reward_Extra_Content_Finish::ShowTubeAnim() {
  if (!Tubes) return;
  Transform* tubes = Tubes.Get();
  const float y0 = tubes->LocalPosition().y;
  _tubeSeq.Complete(false);
  _tubeSeq.Kill();
  // Scale steps are appended and height steps inserted at matching times: down and smaller from
  // 1.0 to 1.3 seconds, up and larger until 1.6, a hold until 1.9, then back to rest at 2.3. A
  // changed duration shifts the later appended steps but not the inserted ones, so their times
  // must be changed with it.
  _tubeSeq = TweenSequence(this)
                 .AppendInterval(1)
                 .Append(Tween::Scale(tubes, 0.8f, 0.3f))
                 .Insert(1, Tween::LocalMoveY(tubes, y0 - 30, 0.3f))
                 .Append(Tween::Scale(tubes, 1.1f, 0.3f))
                 .Insert(1.3f, Tween::LocalMoveY(tubes, y0 + 30, 0.3f))
                 .AppendInterval(0.3f)
                 .Append(Tween::Scale(tubes, 1, 0.4f))
                 .Insert(1.9f, Tween::LocalMoveY(tubes, y0, 0.4f));
}

// The choice

void Anim_Extra_Content_Reward::Describe(Fields& f) {
  f("CheckpointReward", CheckpointReward).Required();
  f("FinishReward", FinishReward).Required();
  f("Type", Type);
}

// Progress decides, not the reward itself. A missing controller or any other event type gives
// false, which leads to the checkpoint scene.
bool Anim_Extra_Content_Reward::IsFinishReward() const {
  switch (Type) {
    case LevelType::ExtraContent: {
      const Controller_Extra_Content_Event* event = Controller_Extra_Content_Event::Instance().Get();
      // With 10 rewards the finish is chosen when the last reward level is 9; at 8 it is still a
      // checkpoint. A road branch reward waiting to be collected is shown as a checkpoint even
      // then.
      return event && event->CurEventRewardsCount() == event->GetLastRewardLevel() + 1 &&
             !event->RoadBranchRewardWaitForCollect;
    }
    case LevelType::Diner: {
      const Controller_Diner* diner = Controller_Diner::Instance().Get();
      return diner && diner->CurEventRewardsCount() == diner->GetLastRewardLevel() + 1;
    }
    case LevelType::LargeFT: {
      // Its last reward level is the step granted last, which the window shows one step ahead of.
      const Controller_Large_FT* truck = Controller_Large_FT::Instance().Get();
      // With 10 rewards the finish is chosen at level 8 here, one lower than for the other two
      // events.
      return truck && truck->CurEventRewardsCount() == truck->GetLastRewardLevel() + 2;
    }
    default: return false;
  }
}

void Anim_Extra_Content_Reward::Init(const RewardInfo& reward, int immortality) {
  // The choice is worked out here and again in StartAnimation, not stored. The event's progress
  // has to stay the same between the two calls, or the scene started would not be the one
  // prepared.
  const bool finish = IsFinishReward();
  FinishReward->GetObject().SetActive(finish);
  CheckpointReward->GetObject().SetActive(!finish);
  if (finish)
    FinishReward->Init(reward, immortality);
  else
    CheckpointReward->Init(reward, immortality);
}

void Anim_Extra_Content_Reward::StartAnimation() {
  const bool finish = IsFinishReward();
  // Each scene has its own box, so the one belonging to the scene not chosen is switched off
  // before the other plays.
  if (FinishReward->GiftAnim) FinishReward->GiftAnim->GetObject().SetActive(finish);
  if (CheckpointReward->GiftAnim) CheckpointReward->GiftAnim->GetObject().SetActive(!finish);
  if (finish)
    FinishReward->StartAnimation();
  else
    CheckpointReward->StartAnimation();
}

// A step's preview

void Preview_Extra_Content_Reward::Describe(Fields& f) {
  f("LevelType", LevelType);
  f("RewardStep", RewardStep);
  f("ShowCollected", ShowCollected);
  f("Button", PreviewButton).Required();
  f("Preview_Reward_Items", Preview);
}

int Preview_Extra_Content_Reward::LastRewardLevel() const {
  // The member LevelType hides the type of the same name inside this class, so the type needs the
  // leading colons.
  if (LevelType == ::LevelType::LargeFT) return Controller_Large_FT::Instance()->GetLastRewardLevel();
  // Any type other than LargeFT ends up here. OnStart has already turned away the types it does
  // not handle before it asks for the level.
  return Controller_Extra_Content_Event::Instance()->GetLastRewardLevel();
}

void Preview_Extra_Content_Reward::OnStart() {
  if (LevelType == ::LevelType::LargeFT) {
    const Controller_Large_FT& truck = *Controller_Large_FT::Instance();
    if (!truck.IsEventActive()) return;
    const auto step = truck.GetRewardStep(truck.CurEventName(), RewardStep);
    // A step that is not found gives an empty reward rather than leaving an old one in place.
    step ? SetupReward(&step->Reward, step->Immortality) : SetupReward(nullptr, 0);
  } else if (LevelType == ::LevelType::ExtraContent) {
    const Controller_Extra_Content_Event& event = *Controller_Extra_Content_Event::Instance();
    if (!event.IsEventActive()) return;
    const RewardInfo reward = event.GetRewardAtStep(event.CurEventName(), RewardStep);
    // The address of a local is enough here, because SetupReward copies the reward before
    // returning.
    SetupReward(&reward, event.GetImmortalityAtStep(event.CurEventName(), RewardStep));
  } else {
    return;
  }
  // Steps up to and including the last reward level count as collected: at level 3, step 3 is
  // collected and step 4 is not.
  _isCollected = LastRewardLevel() >= RewardStep;
  if (_isCollected && !ShowCollected) return;
  PreviewButton->OnClick.Add(this, &Preview_Extra_Content_Reward::ShowReward);
  EventManager::Subscribe(this, &Preview_Extra_Content_Reward::OnRewardCollected);
  _subscribed = true;
}

void Preview_Extra_Content_Reward::OnDestroy() {
  // OnStart can return before subscribing, for an inactive event or a step already collected, so
  // the flag decides whether there is anything to undo.
  if (_subscribed) EventManager::Unsubscribe(this, &Preview_Extra_Content_Reward::OnRewardCollected);
}

void Preview_Extra_Content_Reward::SetupReward(const RewardInfo* reward, int immortality) {
  _rewardInfo = reward ? *reward : RewardInfo();
  // Immortality is carried inside the reward as one more booster, so the preview can list it with
  // the rest. Zero or less adds nothing.
  if (immortality > 0) _rewardInfo.AddBooster({BoosterName::Immortality, immortality});
}

void Preview_Extra_Content_Reward::ShowReward() {
  if (Preview && !_isCollected) Preview->Show(_rewardInfo, 0);
}

void Preview_Extra_Content_Reward::OnRewardCollected(const Reward_Collected&) {
  // Reads the level again instead of trusting the event's content, since the reward just collected
  // may belong to another step. Once this step is reached, ShowReward stops opening the preview.
  _isCollected = LastRewardLevel() >= RewardStep;
}

// The help and screenshot buttons

namespace {

/// The renovation's own handler is the one map among the events whose mode decides its buttons.
bool IsCustomContent(const IMapHandler* handler) { return dynamic_cast<const ICustomContentMapHandler*>(handler); }

bool IsRenovation(const IMapHandler* handler) { return handler && handler->LevelType() == ::LevelType::ExtraContent; }

bool IsMapUpgrade() {
  const Controller_Extra_Content_Event* event = Controller_Extra_Content_Event::Instance().Get();
  return event && event->IsMapUpgradeMode();
}

}  // namespace

void Button_Extra_Content_Help::Describe(Fields& f) { f("HelpButton", HelpButton).Required(); }

bool Button_Extra_Content_Help::IsShownFor(const IMapHandler* handler) {
  // On the renovation map, upgrade mode hides help and the other modes show it. Other custom
  // content maps show it whatever the renovation's mode. A null handler fails the cast and hides
  // the button.
  return IsCustomContent(handler) && (!IsRenovation(handler) || !IsMapUpgrade());
}

void Button_Extra_Content_Help::OnWake() {
  const IMapHandler* handler = MapHandler::Active();
  if (!IsShownFor(handler)) return GetObject().SetActive(false);
  // The type is read now and captured by value, so a later tap does not reach back to the handler.
  // IsShownFor has already ruled out a null one.
  const ::LevelType type = handler->LevelType();
  // Handlers already on the button are dropped, so that a tap opens just this window.
  HelpButton->OnClick.Clear();
  HelpButton->OnClick.Add(this, [this, type] { OnHelpButton(type); });
}

void Button_Extra_Content_Help::OnHelpButton(::LevelType levelType) {
  Manager_Window::Instance().ShowWindow<Window_Event_Prize>(
      [levelType](Window_Event_Prize& window) { window.Show(levelType); });
}

void Button_Extra_Content_Build_Screenshot::Describe(Fields& f) { f("ScreenshotButton", ScreenshotButton).Required(); }

bool Button_Extra_Content_Build_Screenshot::IsShownFor(const IMapHandler* handler) {
  // On the renovation map this is the opposite of the help button, so the two are not shown there
  // together. On other custom content maps both can appear, as long as the screenshot feature is
  // on.
  return IsCustomContent(handler) && Features::BuilderMetaScreenshots() && (!IsRenovation(handler) || IsMapUpgrade());
}

void Button_Extra_Content_Build_Screenshot::OnWake() {
  if (!IsShownFor(MapHandler::Active())) return GetObject().SetActive(false);
  ScreenshotButton->OnClick.Clear();
  ScreenshotButton->OnClick.Add(this, &Button_Extra_Content_Build_Screenshot::OnScreenshotButton);
}

void Button_Extra_Content_Build_Screenshot::OnScreenshotButton() {
  Manager_Window::Instance().ShowWindow<Window_Event_Screenshot>(
      [](Window_Event_Screenshot& window) { window.Show(); });
  Controller_Statistics::Instance()->ScreenshotOpen();
}
