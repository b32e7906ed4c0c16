/*
 * Switches map objects on and off, or starts their animations, from conditions set in their
 * fields: quests, purchases, map progress, dates, camera zoom and placed objects. Small records
 * each answer CheckCondition, and a component combines its records and applies onOff when they
 * hold. Most components share one path: take the first state, wait for the user's data if they
 * need it, then check again whenever a stream or message reports a change. What happens when the
 * conditions stop holding differs by class: some switch back, some do so if a flag is set, and
 * some keep their state.
 */
#include "lobby/map/active_conditions.h"

#include <algorithm>

#include "base/message_broker.h"
#include "boot/profile/user_data.h"
#include "engine/animation/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/map/change_object_controller.h"
#include "lobby/map/changeable_press_interaction_obj.h"
#include "lobby/map/lobby_object_data_local.h"
#include "lobby/map/map_controller.h"
#include "lobby/map/map_data_local.h"
#include "lobby/map/placeable_child_facade.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/shop/shop_messages.h"
#include "utils/lobby/app_animation_utils.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/time_util.h"

REGISTER_COMPONENT(ActiveByQuestObj);
REGISTER_COMPONENT(ActiveByQuestMultiConditionObj);
REGISTER_COMPONENT(ActiveByPurchaseObj);
REGISTER_COMPONENT(ActiveByPurchaseWithQuestObj);
REGISTER_COMPONENT(ActiveByMapAdditionalObj);
REGISTER_COMPONENT(ActiveByQuestAndMapAdditionalObj);
REGISTER_COMPONENT(ActiveByTimeObj);
REGISTER_COMPONENT(ActiveByZoomObj);
REGISTER_COMPONENT(ActiveByZoomWithQuestObj);
REGISTER_COMPONENT(ActiveByChangeableObj);
REGISTER_COMPONENT(AnimateObj);
REGISTER_COMPONENT(AnimateByMapAdditionalObj);

namespace {

constexpr float FadeSeconds = 1;

// True for an empty list, so a component without records counts as fulfilled.
template <class T>
bool All(const std::vector<T>& records) {
  return std::ranges::all_of(records, [](const T& record) { return record.CheckCondition(); });
}

}  // namespace

void ActiveByQuestData::Describe(Fields& f) {
  f("questId", questId);
  f("activeQuestType", activeQuestType);
}

// Without user data every type is false, including the "before" ones. BeforeCleared also holds for
// a quest that was never opened, while BeforeOpened needs the quest in neither list.
bool ActiveByQuestData::CheckCondition() const {
  const auto& user = UserData::Instance();
  if (!user) return false;
  const bool opened = user->Quest->Opened.Contains(questId), cleared = user->Quest->Completed.Contains(questId);
  switch (activeQuestType) {
    case ActiveQuestType::IsOpened: return opened;
    case ActiveQuestType::IsCleared: return cleared;
    case ActiveQuestType::BeforeCleared: return !cleared;
    case ActiveQuestType::BeforeOpened: return !cleared && !opened;
    default: return false;
  }
}

void ActiveByPurchaseData::Describe(Fields& f) {
  f("shopKey", shopKey);
  f("activePurchaseType", activePurchaseType);
}

bool ActiveByPurchaseData::CheckCondition() const {
  const auto shop = ShopController::Instance();
  const auto row = DataShop::GetData(shopKey);
  // An unknown key or a missing shop fails every type, even BeforePurchased.
  if (!shop || !row) return false;
  switch (activePurchaseType) {
    case ActivePurchaseType::EverPurchased: return shop->GetPurchaseCount(shopKey) > 0;
    // While it can still be bought, as the map's decorations read it.
    case ActivePurchaseType::IsSoldOut: return shop->IsPurchasable(*row);
    case ActivePurchaseType::BeforePurchased: return shop->GetPurchaseCount(shopKey) == 0;
    default: return false;
  }
}

void ActiveByMapAdditionalData::Describe(Fields& f) {
  f("key", key);
  f("value", value);
}

bool ActiveByMapAdditionalData::CheckCondition() const {
  const auto& user = UserData::Instance();
  // Progress that was never stored counts as not fulfilled, whatever value is asked for.
  if (!user || !user->MapData || !user->MapData->MapAdditionalData) return false;
  return user->MapData->MapAdditionalData->CheckValue(key, value);
}

void ActiveByTimeData::Describe(Fields& f) {
  f("date", date);
  f("activeTimeType", activeTimeType);
}

bool ActiveByTimeData::CheckCondition() const {
  // The moment itself belongs to After: at exactly the parsed time After is true and Before false,
  // so the two never overlap.
  const DateTime midnight = AppUtils::GetDateParse(date);
  const DateTime now = AppUtils::GetGameTime();
  switch (activeTimeType) {
    case ActiveTimeType::After: return midnight <= now;
    case ActiveTimeType::Before: return now < midnight;
    default: return false;
  }
}

Observable<> QuestListsChanged() {
  const auto& user = UserData::Instance();
  // Without a user the stream is empty and subscribers would hear nothing, which is why the
  // components wait for the user's data before they subscribe.
  if (!user) return Observable<>();
  // A quest that leaves Opened and enters Completed changes both counts; batching by frame makes
  // that one signal, sent when both lists are up to date.
  return Streams::AnyOf(user->Quest->Opened.ObserveCountChanged(), user->Quest->Completed.ObserveCountChanged())
      .BatchFrame();
}

Observable<> MapProgressChanged() {
  const auto& user = UserData::Instance();
  if (!user) return Observable<>();
  // Creates the store if there is none yet, since a subscription needs an existing collection to
  // watch.
  if (!user->MapData->MapAdditionalData) user->MapData->MapAdditionalData = std::make_shared<MapAdditionalDataLocal>();
  const auto& values = user->MapData->MapAdditionalData->ETCDatas;
  // Replacements are watched too, because a new value under an existing key leaves the count as it
  // was.
  return Streams::AnyOf(values.ObserveCountChanged(), values.ObserveReplace());
}

void ActiveByConditionBase::Describe(Fields& f) {
  f("onOff", onOff);
  f("initOnOff", initOnOff);
  f("isFaded", isFaded);
}

void ActiveByConditionBase::OnWake() {
  if (isFaded) {
    for (const Ref<SpriteRenderer>& renderer : GetComponentsInChildren<SpriteRenderer>())
      _spriteRenderers.push_back(renderer);
  }
  // The object has a defined state even while the user's data is still to come.
  SwitchNow(initOnOff);
  if (UserData::Instance()) return Initialize();
  // First() ends the subscription after one message, so Initialize runs once and does not
  // subscribe twice.
  MessageBroker::Receive<UserDataInitialized>().First().Subscribe(this,
                                                                  [this](const UserDataInitialized&) { Initialize(); });
}

// Without fading the switch is immediate. With it, the renderers fade side by side and a single
// wait covers them all before the state is set.
Task<> ActiveByConditionBase::Switch(bool active) {
  if (!isFaded) co_return SwitchNow(active);
  for (const Ref<SpriteRenderer>& renderer : _spriteRenderers)
    AppCommonUtils::Fade(renderer, active, FadeSeconds).Forget();
  co_await Wait::Seconds(FadeSeconds);
  SwitchNow(active);
}

void ActiveByQuestObj::Describe(Fields& f) {
  ActiveByConditionBase::Describe(f);
  f("QuestDatas", QuestDatas);
  f("bothSide", bothSide);
}

bool ActiveByQuestObj::Holds() const { return All(QuestDatas); }

void ActiveByQuestObj::Initialize() {
  if (Holds()) {
    SwitchNow(onOff);
    // A one-way object that is already fulfilled has reached its final state and needs no
    // subscription.
    if (!bothSide) return;
  }
  // An object not yet fulfilled keeps initOnOff until the lists change, even with bothSide. Later,
  // reaching the condition goes through StartSwitch, while losing it switches at once.
  QuestListsChanged().Subscribe(this, [this] {
    if (Holds()) {
      StartSwitch(onOff);
    } else if (bothSide) {
      SwitchNow(!onOff);
    }
  });
}

void ActiveByQuestMultiConditionObj::Describe(Fields& f) {
  ActiveByQuestObj::Describe(f);
  f("QuestDatas_Or", QuestDatas_Or);
}

void ActiveByQuestMultiConditionObj::Initialize() {
  // Does not look at the quests here: initOnOff stands until the stream first fires.
  QuestListsChanged().Subscribe(this, [this] { OnQuestsChanged().Forget(); });
}

Task<> ActiveByQuestMultiConditionObj::OnQuestsChanged() {
  const bool holds = QuestDatas.empty() || QuestDatas_Or.empty() || All(QuestDatas) || All(QuestDatas_Or);
  if (holds) {
    const Ref<ActiveByZoomWithQuestObj> zoom = GetComponent<ActiveByZoomWithQuestObj>();
    // The quests allow the object but the zoom does not, so its visibility is left to the zoom
    // component beside it.
    if (zoom && zoom->ZoomFailed()) co_return;
    co_await Switch(onOff);
  } else if (bothSide) {
    co_await Switch(!onOff);
  }
}

void ActiveByPurchaseObj::Describe(Fields& f) {
  ActiveByConditionBase::Describe(f);
  f("purchaseDatas", purchaseDatas);
}

void ActiveByPurchaseObj::Initialize() {
  // Covers purchases made before this object woke; the messages below report just the new ones.
  ActiveObject();
  MessageBroker::Receive<PurchasedMsg>()
      .DelayFrames(1)
      .Where([this](const PurchasedMsg& bought) {
        return std::ranges::any_of(purchaseDatas, [&](const auto& data) { return data.shopKey == bought.ShopKey; });
      })
      .Subscribe(this, [this](const PurchasedMsg&) { ActiveObject(); });
}

void ActiveByPurchaseObj::ActiveObject() {
  // Works one way: when the conditions do not hold, the object keeps its present state.
  if (All(purchaseDatas)) StartSwitch(onOff);
}

void ActiveByPurchaseWithQuestObj::Describe(Fields& f) {
  ActiveByPurchaseObj::Describe(f);
  f("QuestDatas", QuestDatas);
  f("bothSide", bothSide);
}

void ActiveByPurchaseWithQuestObj::Initialize() {
  ActiveByPurchaseObj::Initialize();
  // Adds the quest lists as a second cause for the same check, as either side may be the last to
  // be fulfilled.
  QuestListsChanged().Subscribe(this, [this] { ActiveObject(); });
}

void ActiveByPurchaseWithQuestObj::ActiveObject() {
  // Unlike the plain purchase version this can switch back, and does so through StartSwitch in
  // both directions.
  if (All(purchaseDatas) && All(QuestDatas)) {
    StartSwitch(onOff);
  } else if (bothSide) {
    StartSwitch(!onOff);
  }
}

void ActiveByMapAdditionalObj::Describe(Fields& f) {
  ActiveByConditionBase::Describe(f);
  f("mapAdditionalDatas", mapAdditionalDatas);
  f("mapAdditionalDatasOr", mapAdditionalDatasOr);
  f("isBothways", isBothways);
}

void ActiveByMapAdditionalObj::Initialize() {
  // Subscribing comes first because it also creates the progress store if there is none, so the
  // check after it has one to read.
  MapProgressChanged().Subscribe(this, [this] { ActiveObject(); });
  ActiveObject();
}

void ActiveByMapAdditionalObj::ActiveObject() {
  // Two alternatives, each of which needs all its records: with a=1 in the first list and b=2, c=3
  // in the second, either a alone or b and c together will do. An empty second list is ruled out
  // explicitly, since All would accept it and the condition would always hold.
  if (All(mapAdditionalDatas) || (!mapAdditionalDatasOr.empty() && All(mapAdditionalDatasOr))) {
    StartSwitch(onOff);
  } else if (isBothways) {
    SwitchNow(!onOff);
  }
}

void ActiveByQuestAndMapAdditionalObj::Describe(Fields& f) {
  ActiveByConditionBase::Describe(f);
  f("mapAdditionalDatas", mapAdditionalDatas);
  f("QuestDatas", QuestDatas);
}

void ActiveByQuestAndMapAdditionalObj::Initialize() {
  // One merged stream, so a change on either side checks both lists again.
  Streams::AnyOf(MapProgressChanged(), QuestListsChanged()).Subscribe(this, [this] { ActiveObject(); });
  ActiveObject();
}

void ActiveByQuestAndMapAdditionalObj::ActiveObject() {
  // Has no flag for one-way use: whenever the conditions fail, the object takes the opposite
  // state.
  StartSwitch(All(mapAdditionalDatas) && All(QuestDatas) ? onOff : !onOff);
}

void ActiveByTimeObj::Describe(Fields& f) {
  ActiveByConditionBase::Describe(f);
  f("timeDatas", timeDatas);
}

bool ActiveByTimeObj::Holds() const { return All(timeDatas); }

// Replaces the base's start and does not wait for user data, since dates need nothing but the game
// clock.
void ActiveByTimeObj::OnWake() {
  if (isFaded) {
    for (const Ref<SpriteRenderer>& renderer : GetComponentsInChildren<SpriteRenderer>())
      _spriteRenderers.push_back(renderer);
  }
  SwitchNow(initOnOff);
  // A date that is no date stops the start here: the object keeps its first state and ignores the days.
  const bool holds = Holds();
  // Applied in both directions from the start, so initOnOff lasts only until this point.
  Follow(holds ? onOff : !onOff).Forget();
}

Task<> ActiveByTimeObj::Follow(bool first) {
  // The first switch, including its fade, finishes before the days are followed, so a day change
  // cannot run into it.
  co_await SetObject(first);
  TimeUtil::IntervalDay().Subscribe(this, [this] { SetObject(Holds() ? onOff : !onOff).Forget(); });
}

Task<> ActiveByTimeObj::SetObject(bool active) {
  // Switching on comes before the fade so that the fade-in can be seen; switching off comes after
  // it so that the fade-out can.
  if (active) SwitchNow(true);
  if (isFaded) {
    for (const Ref<SpriteRenderer>& renderer : _spriteRenderers)
      AppCommonUtils::Fade(renderer, active, FadeSeconds).Forget();
    co_await Wait::Seconds(FadeSeconds);
  }
  if (!active) SwitchNow(false);
}

void ActiveByZoomData::Describe(Fields& f) {
  f("value", value);
  f("activeTimeType", activeTimeType);
}

bool ActiveByZoomData::CheckCondition() const {
  // With a value of 5, a size of exactly 5 is Bigger and not Smaller, so two objects split at the
  // same value are never both chosen.
  const float size = CameraController::GetScreenSize();
  switch (activeTimeType) {
    case ActiveZoomType::Bigger: return size >= value;
    case ActiveZoomType::Smaller: return size < value;
    default: return false;
  }
}

void ActiveByZoomObj::Describe(Fields& f) {
  f("ZoomDatas", ZoomDatas);
  f("onOff", onOff);
  f("isFaded", isFaded);
  f("bothSide", bothSide);
}

void ActiveByZoomObj::OnWake() {
  if (isFaded) {
    // Inactive children are included, so parts that are hidden at the start still take part in
    // later fades.
    for (const Ref<SpriteRenderer>& renderer : GetComponentsInChildren<SpriteRenderer>(Inactive::Include)) {
      _spriteRenderers.push_back(renderer);
    }
  }
  Start().Forget();
}

Task<> ActiveByZoomObj::Start() {
  // Before the map is initialized nothing is checked, and the object keeps the state it was placed
  // with.
  co_await Wait::Until([] { return MapController::IsInitialized().Value(); });
  CameraController* camera = CameraController::Main();
  // The number passed does not affect the result: OnZoomChanged ignores it, and the conditions
  // read the screen size themselves.
  if (CanZoomChange()) OnZoomChanged(camera ? camera->ZoomValue().Value() : 7);
  // Without a main camera the one check above is all that happens; no zoom is followed.
  if (!camera) co_return;
  camera->ZoomValue().Subscribe(this, [this](float zoom) {
    if (CanZoomChange()) OnZoomChanged(zoom);
  });
}

void ActiveByZoomObj::OnZoomChanged(float) {
  if (All(ZoomDatas)) {
    // currentOnOff is 1 for on and 0 for off. Zooming reports many values in a row, and an object
    // already on must not start its fade-in again with each one.
    if (currentOnOff == 1 && onOff) return;
    currentOnOff = onOff ? 1 : 0;
    SetOnOff(onOff).Forget();
  } else if (bothSide) {
    currentOnOff = onOff ? 0 : 1;
    SetOnOff(!onOff).Forget();
  }
}

Task<> ActiveByZoomObj::SetOnOff(bool active) {
  if (!isFaded) {
    SetActive(active);
    _isFading = false;
    co_return;
  }
  co_await Wait::Until([this] { return !_isFading; });
  // Active before the fade begins, as a fade-in on an inactive object would not be seen.
  if (active) SetActive(true);
  _isFading = true;
  StartFade(active);
  // Drops a pending switch-off from an earlier fade-out. Hidden at 0 s and shown again at 0.4 s,
  // the object would otherwise vanish at 1 s.
  _fadeTimer.Cancel();
  if (!active) _fadeTimer = DeactivateLater();
  _isFading = false;
}

Task<> ActiveByZoomObj::DeactivateLater() {
  co_await Wait::Seconds(FadeSeconds);
  SetActive(false);
}

void ActiveByZoomObj::StartFade(bool active) {
  for (const Ref<SpriteRenderer>& renderer : _spriteRenderers)
    AppCommonUtils::Fade(renderer, active, FadeSeconds).Forget();
}

void ActiveByZoomWithQuestObj::Describe(Fields& f) {
  ActiveByZoomObj::Describe(f);
  f("QuestDatas", QuestDatas);
}

// Until the quests hold, zoom changes are ignored. A quest change does not cause a check here; the
// next zoom change does.
bool ActiveByZoomWithQuestObj::CanZoomChange() const { return All(QuestDatas); }

// Asked by ActiveByQuestMultiConditionObj on the same object, so that a quest change does not show
// what the zoom hides.
bool ActiveByZoomWithQuestObj::ZoomFailed() const { return All(QuestDatas) && !All(ZoomDatas); }

void ActiveByZoomWithQuestObj::StartFade(bool active) {
  for (const Ref<SpriteRenderer>& renderer : _spriteRenderers) {
    if (!renderer) continue;
    const Ref<PlaceableChildFacade> part = renderer->GetComponent<PlaceableChildFacade>();
    // A placeable part that is itself switched off is left out of the fade; renderers without such
    // a part always fade.
    if (!part || part->CheckOnOff()) AppCommonUtils::Fade(renderer, active, FadeSeconds).Forget();
  }
}

void AnimateObj::Describe(Fields& f) {
  f("triggerStr", triggerStr);
  f("_animator", _animator);
}

void AnimateObj::DescribeOperations(Operations& op) { op("OnAnimateEnd", &AnimateObj::OnAnimateEnd); }

void AnimateObj::TriggerStart() {
  if (_animator) _animator->SetTrigger(triggerStr);
}

void AnimateByMapAdditionalObj::Describe(Fields& f) {
  AnimateObj::Describe(f);
  f("_onEnableForceCheck", _onEnableForceCheck);
  f("mapAdditionalDatas", mapAdditionalDatas);
}

void AnimateByMapAdditionalObj::OnWake() {
  if (UserData::Instance()) return Initialize();
  MessageBroker::Receive<UserDataInitialized>().First().Subscribe(this,
                                                                  [this](const UserDataInitialized&) { Initialize(); });
}

void AnimateByMapAdditionalObj::Initialize() {
  // Tells OnEnable that the user's data is there; an enable before that must not check yet.
  _initialized = true;
  // MapProgressChanged does not batch by itself, so several values written in one frame would each
  // set the trigger.
  MapProgressChanged().BatchFrame().Subscribe(this, [this] { CheckChange(); });
  CheckChange();
}

void AnimateByMapAdditionalObj::OnEnable() {
  // Lets an object that is hidden and shown again replay its animation, if the field asks for it.
  if (_initialized && _onEnableForceCheck) CheckChange();
}

void AnimateByMapAdditionalObj::CheckChange() {
  // The last result is not remembered: while the conditions hold, any further change of progress
  // sets the trigger again.
  if (All(mapAdditionalDatas)) TriggerStart();
}

void ActiveByChangeableObj::Describe(Fields& f) {
  f("dataType", dataType);
  f("onOff", onOff);
  f("initOnOff", initOnOff);
}

void ActiveByChangeableObj::OnWake() {
  SetActive(initOnOff);
  // The predicate sits in First, so messages that come before a matching object exists do not use
  // it up. After the switch the subscription ends, and the object does not go back.
  MessageBroker::Receive<AddLobbyObject>()
      .First([this](const AddLobbyObject&) { return CanChange(); })
      .Subscribe(this, [this](const AddLobbyObject&) { SetActive(onOff); });
}

bool ActiveByChangeableObj::CanChange() const {
  const auto controller = ChangeObjectController::Instance();
  // A missing controller counts as no such object, so the wait simply goes on.
  return controller && controller->GetChangeableCount(dataType) > 0;
}
