/*
 * Runs the seed factories, each moving through a cycle kept in its saved record. An idle factory
 * gets a quest, completing the quest sets Start and End, and reaching End or paying jewels turns
 * the reserved amount into products to collect. The parts of one factory hold references to the
 * same record and mostly pass results through it, so the order of writes and of ticks matters. The
 * controller makes the factories in Init, ticks them in FixedTick and drops them in Clear.
 */
#include "lobby/features/flower_garden/flower_garden_factory.h"

#include <algorithm>
#include <cmath>

#include "base/frame_time.h"
#include "base/singleton.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "boot/zen_id.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "engine/scene/transform.h"
#include "lobby/board/item_stack_controller.h"
#include "lobby/board/logic/board_feedback.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/board/records/merge_item_local.h"
#include "lobby/data/data_item.h"
#include "lobby/data/item_calculators.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/features/flower_garden/flower_garden_factory_quest_view_controller.h"
#include "lobby/features/flower_garden/flower_garden_local.h"
#include "lobby/features/flower_garden/flower_tables.h"

namespace {

bool IsFlowerGameplay() {
  const auto& tutorial = Controller_Tutorial::Instance();
  return tutorial && tutorial->IsTutorialActive() && tutorial->CurTutorialName() == TutorialNames::FlowerGameplay;
}

constexpr Coord TutorialCell{2, 5};

}  // namespace

bool GardenFactoryOpen::TryOpen() {
  if (_record.IsOpen.Value()) return false;
  if (!FundController::Instance()->UseJewel(OpenJewel, AnalyticsController::JewelSpent::FlowerGardenFactory_Unlock,
                                            {"FlowerGardenFactory"})) {
    return false;
  }
  _record.IsOpen = true;
  return true;
}

ReadOnlyReactiveProperty<bool> GardenFactoryOpen::IsOpen() const { return _record.IsOpen; }

std::optional<ItemType> GardenFactoryProduct::TabProduct() {
  if (_record.ProductAmount.Value() < 1) return std::nullopt;
  _record.ProductAmount = _record.ProductAmount.Value() - 1;
  return RandomProduct();
}

ReadOnlyReactiveProperty<int> GardenFactoryProduct::ObservableProductAmount() const { return _record.ProductAmount; }

ItemType GardenFactoryProduct::RandomProduct() {
  const auto& bags = DataItem::GetItemTypes(ItemCategory::hua_shenmidai);
  return bags.empty() ? ItemType::None : bags[FlowerGarden::Chance().Index(bags.size())];
}

void GardenFactoryProduct::SetRemain(int seconds) {
  _remainTime = seconds;
  _inProduction = seconds > 0;
}

void GardenFactoryProduct::ProductComplete() {
  // The reserve replaces the amount rather than adding to it, so the amount must be used up first.
  if (_record.ProductAmount.Value() != 0) return;
  SetRemain(0);
  // Set before Start is cleared: with Start empty and the amount still 0, UpdatePossible would see
  // a factory ready for a quest in between.
  _record.ProductAmount = _record.ReservAmount.Value();
  _record.End = DateTime::MinValue();
  _record.Start = DateTime::MinValue();
  _record.TimeSkipJewel = 0;
  _record.ReservAmount = 0;
  _record.QuestItems.Clear();
}

void GardenFactoryProduct::HandlerProcess(float) {
  if (!_record.IsOpen.Value() || !_record.IsWorking()) return;
  const double left = (_record.End.Value() - Clock::Now()).TotalSeconds();
  // Rounded up, so 0.2 seconds left still show as 1 and the work ends only once End is reached.
  // Work that ended while the board was closed gives 0 and completes in HandlerInitialize.
  const int remaining = std::max(0, static_cast<int>(std::ceil(left)));
  SetRemain(remaining);
  if (remaining == 0) ProductComplete();
}

GardenFactoryQuest::GardenFactoryQuest(FlowerGardenFactoryLocal& record, FlowerGardenFactoryContent& content)
    : _record(record) {
  Streams::AnyOf(record.IsOpen, record.ProductAmount, record.Start).Subscribe(&content, [this] { UpdatePossible(); });
  UpdatePossible();
}

void GardenFactoryQuest::UpdatePossible() {
  _possibleQuest =
      _record.IsOpen.Value() && _record.ProductAmount.Value() == 0 && _record.Start.Value() == DateTime::MinValue();
}

bool GardenFactoryQuest::IsComplete() const {
  const auto checker = FlowerGardenFactoryQuestViewController::Instance();
  // all_of is true for an empty list, so a factory without a quest has to be turned away here.
  if (!checker || _record.QuestItems.Count() == 0) return false;
  return std::ranges::all_of(_record.QuestItems, [&](ItemType type) { return checker->HasQuestItem(type); });
}

void GardenFactoryQuest::Complete() {
  // Duration and the reserve come from NewQuest, so a quest must have been posted before. Its
  // items stay listed until ProductComplete.
  _record.Start = Clock::Now();
  _record.End = Clock::Now().AddSeconds(_record.Duration);
}

int GardenFactoryQuest::NumberProgress() const { return _record.NumberProgress; }

void GardenFactoryQuest::HandlerProcess(float) {
  if (_record.IsIdle()) NewQuest();
}

void GardenFactoryQuest::NewQuest() {
  auto quest = FlowerGardenFactoryQuestData::GetRandom();
  const bool isLesson = IsFlowerGameplay();
  // The first quest asks for set items, but its time and skip price still come from the random
  // row.
  if (_record.NumberProgress == 0) {
    if (isLesson) {
      quest.First = ItemType::hua_turang_02;
    } else {
      quest.First = ItemType::hua_shui_03;
      quest.Second = ItemType::hua_turang_02;
    }
  }
  _record.QuestItems.Clear();
  _record.QuestItems.Add(quest.First);
  // The lesson asks for one item at a time.
  if (!isLesson) _record.QuestItems.Add(quest.Second);
  _record.Duration = quest.Time;
  _record.TimeSkipJewel = quest.TimeSkipJewel;
  // Fixed when the quest is posted: 900 seconds lie between 600 and 1200 and reserve 2.
  _record.ReservAmount = ProductCount(quest.Time);
  ++_record.NumberProgress;
}

int GardenFactoryTimeSkip::GetTimeSkipJewel() const {
  // InvalidJewel is 0 and means that there is nothing to skip, not that the skip is free:
  // TrySpeedUp refuses it.
  if (!_record.IsOpen.Value() || _record.TimeSkipJewel.Value() < 1 || !_record.IsWorking()) return InvalidJewel;
  return CalcFund::CalcJewelProgressTime(_record.TimeSkipJewel.Value(), _record.Start.Value(), _record.End.Value(),
                                         Clock::Now());
}

bool GardenFactoryTimeSkip::IsFreeNow() const {
  const auto& user = UserData::Instance();
  return IsFlowerGameplay() && user && user->GameLockSetting->FirstQuicklySeed;
}

int GardenFactoryTimeSkip::PriceNow() const { return IsFreeNow() ? 0 : _price.Value(); }

bool GardenFactoryTimeSkip::TrySpeedUp() {
  const auto& user = UserData::Instance();
  // IsFreeNow is true only with a user present, so this branch can use the pointer without a test
  // of its own.
  if (IsFreeNow()) {
    _product.ProductComplete();
    user->GameLockSetting->FirstQuicklySeed = false;
    UserProfileSaveController::Save(*user, true);
    return true;
  }
  // This is the price set at the last tick, so the player pays the amount that TimeSkipJewel
  // published rather than a newly worked out one.
  const int price = _price.Value();
  if (price <= 0) return false;
  // Both times are taken before ProductComplete, which clears Start and End.
  const auto elapsed = static_cast<int>((Clock::Now() - _record.Start.Value()).TotalSeconds());
  const auto remaining = static_cast<int>((_record.End.Value() - Clock::Now()).TotalSeconds());
  if (!FundController::Instance()->UseJewel(price, AnalyticsController::JewelSpent::Time_Skip,
                                            {"FlowerGardenFactory", ToText(elapsed), ToText(remaining)})) {
    return false;
  }
  _product.ProductComplete();
  return true;
}

// Data is declared ahead of the parts and so is set before they take references into it; the
// record must not be null. _product likewise comes before _timeSkip, which refers to it.
FlowerGardenFactoryContent::FlowerGardenFactoryContent(Container& lobby,
                                                       std::shared_ptr<FlowerGardenFactoryLocal> record)
    : Data(std::move(record)),
      _lobby(&lobby),
      _open(*Data),
      _product(*Data),
      _quest(*Data, *this),
      _timeSkip(*Data, _product) {}

void FlowerGardenFactoryContent::Initialize() {
  _product.HandlerInitialize();
  _quest.HandlerInitialize();
  _timeSkip.HandlerInitialize();
}

void FlowerGardenFactoryContent::Process(float deltaTime) {
  // The work ends before an idle factory could post a quest in the same step.
  _product.HandlerProcess(deltaTime);
  _quest.HandlerProcess(deltaTime);
  _timeSkip.HandlerProcess(deltaTime);
}

void FlowerGardenFactoryContent::Dispose() { MarkDestroyed(); }

FlowerGardenFactoryContentController::FlowerGardenFactoryContentController(Container& container)
    : _container(&container) {
  container.Fill(_user);
  Global<Ref<FlowerGardenFactoryContentController>>() = this;
}

Ref<FlowerGardenFactoryContentController> FlowerGardenFactoryContentController::Instance() {
  return Global<Ref<FlowerGardenFactoryContentController>>();
}

void FlowerGardenFactoryContentController::Init() {
  // Ends the factories of an earlier opening, so that a second Init does not leave two sets. It
  // also empties Disposable, so subscriptions meant to last must be added there afterwards.
  Clear();
  const auto& factories = _user->FlowerGardenLocal->Factories;
  for (int i = 0; i < std::ssize(factories); ++i) {
    // A null record is left out and places shift: from {A, null, C} the list holds A and C, but C
    // is still announced as 2.
    if (!factories[i]) continue;
    const auto content = MakeRef<FlowerGardenFactoryContent>(*_container, factories[i]);
    // Initialised before it is announced, so subscribers meet a factory whose finished work and
    // quest are already settled.
    content->Initialize();
    _containers.push_back(content);
    _added.OnNext({i, content});
  }
}

Observable<Ref<FlowerGardenFactoryContent>> FlowerGardenFactoryContentController::ObservableGetContainer(
    int index) const {
  return _added.Where([index](const auto& added) { return added.first == index; }).Select([](const auto& added) {
    return added.second;
  });
}

void FlowerGardenFactoryContentController::Clear() {
  for (const auto& content : _containers) {
    if (content) content->Dispose();
  }
  _containers.clear();
  Disposable.Clear();
}

void FlowerGardenFactoryContentController::FixedTick() {
  for (int i = 0; i < std::ssize(_containers); ++i) {
    if (_containers[i]) _containers[i]->Process(FrameTime::FixedDelta);
  }
}

void FlowerGardenFactoryContentController::Dispose() {
  Clear();
  Disposable.Dispose();
}

void CollectFactoryProduct(FlowerGardenFactoryContent& content, const Ref<Transform>& from) {
  const auto boards = content.TryResolve<MergeBoardController>();
  const auto board = boards ? boards->Content() : nullptr;
  // Tested before TabProduct, which takes the product out of the factory: without a board nothing
  // is used up.
  if (!board) return;
  const auto type = content.Product().TabProduct();
  if (!type) return;
  BoardFeedback::Play(SFX::xu_qingqiao);
  auto record = MergeItemLocalFactory::CreateDefault(*type);
  std::optional<Coord> cell = board->SlotManager.GetEmptyAnyRandom(board->Data->Chance());
  // The lesson uses its own cell even when a random one was found. That cell may be taken, hence
  // the IsEmpty test below.
  if (IsFlowerGameplay()) cell = TutorialCell;
  if (cell && board->SlotManager.IsEmpty(*cell)) {
    board->ItemContentManager.CreateByFlowerFactory(record, *cell, from);
    return;
  }
  const auto stack = content.TryResolve<ItemStackController>();
  if (!stack) return;
  // The item is stored before the effect is looked up, so a missing button or effect costs only
  // the flight.
  stack->Push(record);
  const auto target = content.TryResolve<Transform>(ZenId::StackButton);
  if (const auto effects = GetEffectController::Instance(); effects && target && from) {
    effects->Get(*type, from->Position(), target);
  }
}
