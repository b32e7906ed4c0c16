/*
 * Runs the one-time guide steps of the flower garden. Create waits for the garden's quest to be
 * cleared and then instantiates the steps, which listen for a first event until their saved flag
 * turns true. Their Finish methods set that flag, and some also place or remove the hand or pass
 * terms to Say. Say collects lines from different steps in one shared list, and a single
 * SayPending task shows them together once the garden is free.
 */
#include "lobby/guide/steps/flower_guide_steps.h"

#include "base/message_broker.h"
#include "base/singleton.h"
#include "base/task.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/scene/transform.h"
#include "events/board_events.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/data/data_item.h"
#include "lobby/features/flower_garden/flower_garden_inventory_controller.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/guide/guide_controller.h"
#include "lobby/guide/guide_hand_click.h"

namespace {

// Clearing this quest is what lets Create build the steps.
constexpr int GardenQuest = 2250;

// The board's identity alone is not enough: a board screen must be showing too. Without a board
// controller the answer is false.
bool OnGarden() {
  const Ref<MergeBoardController> boards = MergeBoardController::Instance();
  return boards && GuideSteps::IsBoardScreen() && boards->BoardIdent().Value() == MergeBoardIdent::FlowerGarden;
}

/// The garden's lessons point and speak for themselves: the guide keeps out of their way.
bool LessonRuns() {
  // A missing tutorial controller counts as no lesson running.
  const auto& tutorials = Controller_Tutorial::Instance();
  return tutorials && tutorials->IsTutorialActive();
}

/// Lines wait for the garden to be free of a lesson and of popups, and then show one after another: the first
/// full-grown flower also begins the basket's lesson, a frame later, which takes the player to the map.
struct PendingLines {
  std::vector<std::string> Terms;
};
// One list for all steps. A list that is not empty also means that a SayPending task is already
// under way, which Say relies on.
std::vector<std::string>& Pending() { return Global<PendingLines>().Terms; }

Task<> SayPending(Ref<Object> owner) {
  co_await Wait::NextFrame();
  // A destroyed owner ends the wait as well, since the condition might otherwise never come true
  // for it. Its lines are then dropped, not shown, but the list is still cleared; if it were not,
  // Say would take the task for a running one and never start another.
  co_await Wait::Until([owner] { return !owner || (OnGarden() && !LessonRuns() && GuideSteps::IsViewStackEmpty()); });
  if (owner) GuideSteps::ShowDialog(Pending());
  Pending().clear();
}

void Say(Ref<Object> owner, std::initializer_list<const char*> terms) {
  // Must be read before the insert, after which the list is no longer empty. For example, the
  // full-grown flower adds two terms and starts the task; if the basket adds its term before the
  // task ends its wait, no second task starts and the dialog gets all three.
  const bool waiting = !Pending().empty();
  Pending().insert(Pending().end(), terms.begin(), terms.end());
  if (!waiting) SayPending(std::move(owner)).Forget();
}

}  // namespace

void TutorialStepFlowerGardenFirstMissionGame::Initialize() {
  Streams::CombineLatest(
      [](ScreenState screen, MergeBoardIdent board) {
        // Combining both values makes the order irrelevant: the step finishes whether the screen
        // or the board changes last.
        return screen == ScreenState::MissionGame && board == MergeBoardIdent::FlowerGarden;
      },
      Observable<ScreenState>(_screenManager->ScreenState()),
      Observable<MergeBoardIdent>(_mergeBoardManager->BoardIdent()))
      .Where([](bool shown) { return shown; })
      .First()
      .TakeUntil(GuideSteps::FirstTrue(_identity.Property))
      .Subscribe(this, [this](bool) { Finish(); });
}

void TutorialStepFlowerGardenFirstMissionGame::Finish() { *_identity.Property = true; }

void GuideStepFlowerGardenFactoryFirstQuestReady::Initialize() {
  MessageBroker::Receive<FlowerFactoryQuestReady>()
      .First()
      .TakeUntil(GuideSteps::FirstTrue(_identity.Property))
      .Subscribe(this, [this](const FlowerFactoryQuestReady& message) { Finish(message); });
}

// The flag is set before the lesson is checked, so a hand held back by a lesson is not offered at
// a later quest.
void GuideStepFlowerGardenFactoryFirstQuestReady::Finish(const FlowerFactoryQuestReady& message) {
  *_identity.Property = true;
  // The first visit's lesson has its own finger on the shed's tick.
  if (!LessonRuns()) GuideHandClick::Spawn(message.QuestOwner);
}

void GuideStepFlowerGardenFactoryFirstWork::Initialize() {
  MessageBroker::Receive<FlowerFactoryStartWork>()
      .First()
      .TakeUntil(GuideSteps::FirstTrue(_identity.Property))
      .Subscribe(this, [this](const FlowerFactoryStartWork&) { Finish(); });
}

void GuideStepFlowerGardenFactoryFirstWork::Finish() {
  *_identity.Property = true;
  // Called whether or not the quest step has spawned a hand, as that step may have skipped it
  // during a lesson.
  GuideHandClick::Despawn();
}

void GuideStepFlowerGardenSpawnMaxFlower::Initialize() {
  MessageBroker::Receive<ItemSpawn>()
      .Where([](const ItemSpawn& spawn) {
        // The filter stands before First, or the first ordinary item to spawn would use up the
        // step's single event.
        return DataItem::IsFlowerGardenItem(spawn.itemType) && DataItem::IsMaxLevel(spawn.itemType);
      })
      .First()
      .TakeUntil(GuideSteps::FirstTrue(_identity.Property))
      .Subscribe(this, [this](const ItemSpawn&) { Finish(); });
}

void GuideStepFlowerGardenSpawnMaxFlower::Finish() {
  *_identity.Property = true;
  // The flag is already set while the lines still wait, so lines dropped with their owner are not
  // said again by this step.
  Say(Ref<Object>(this), {Terms[0], Terms[1]});
}

void GuideStepFlowerGardenFactoryFirstInventory::Initialize() {
  // Changes to the basket on other screens are passed over without using up First. Only the screen
  // is tested here; SayPending checks that the board is the garden's.
  _inventoryManager->ObservableChanged()
      .Where([this](const auto&) { return _screenManager->ScreenState().Value() == ScreenState::MissionGame; })
      .First()
      .TakeUntil(GuideSteps::FirstTrue(_identity.Property))
      .Subscribe(this, [this](const auto&) { Finish(); });
}

void GuideStepFlowerGardenFactoryFirstInventory::Finish() {
  *_identity.Property = true;
  Say(Ref<Object>(this), {Term});
}

namespace FlowerGuideSteps {

// Without a quest controller no step is made. The callback holds the guide by reference, so the
// guide is also given as the subscription's owner.
void Create(GuideController& guide) {
  const auto quests = QuestController::Instance();
  if (!quests) return;
  // The garden is met once its task is done; its steps watch from then on.
  quests->ObservableQuestClear(GardenQuest)
      .Where([](bool cleared) { return cleared; })
      .First()
      .Subscribe(&guide, [&guide](bool) {
        using enum TutorialStep;
        ScreenController* screens = ScreenController::Instance();
        // The step's Initialize reads the board controller without a check, so the step is made
        // only when one is resolved.
        if (const auto boards = guide.Resolve<MergeBoardController>()) {
          guide.Instantiate<TutorialStepFlowerGardenFirstMissionGame>(FlowerGarden_FirstMissionGame,
                                                                      Ref<MergeBoardController>(boards), screens);
        }
        // This step and the next two rely on broadcast messages alone and need no controller to be
        // resolved.
        guide.Instantiate<GuideStepFlowerGardenFactoryFirstQuestReady>(FlowerGarden_FactoryFirstQuestReady);
        guide.Instantiate<GuideStepFlowerGardenFactoryFirstWork>(FlowerGarden_FactoryFirstWork);
        guide.Instantiate<GuideStepFlowerGardenSpawnMaxFlower>(FlowerGarden_SpawnMaxFlower);
        // Without an inventory controller only the basket's step is left out; the others are
        // already made by then.
        if (const auto inventory = guide.Resolve<FlowerGardenInventoryController>()) {
          guide.Instantiate<GuideStepFlowerGardenFactoryFirstInventory>(
              FlowerGarden_FirstInventory, Ref<FlowerGardenInventoryController>(inventory), screens);
        }
      });
}

}  // namespace FlowerGuideSteps
