// The kits of the flower garden's lessons: the first visit, the first full-grown flower and the order board.

#include <algorithm>
#include <functional>
#include <vector>

#include "base/frame_time.h"
#include "boot/profile/user_data.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "cooking/tutorials/tutorial_kit.h"
#include "cooking/tutorials/tutorial_ui_target.h"
#include "economy/game_data.h"
#include "engine/render/image.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/lobby_events.h"
#include "events/tutorial_events.h"
#include "framework/events/event_manager.h"
#include "lobby/board/info/item_info_popup.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/board/view/board_screen.h"
#include "lobby/board/view/item_facade.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/decoration_rows.h"
#include "lobby/features/flower_garden/flower_garden_factory.h"
#include "lobby/features/flower_garden/flower_garden_local.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/guide/flower_lessons.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/story/full_dialogue_view.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "lobby/ui/level/progress_level_up.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

constexpr const char* FirstBed = "Flowers_0";
/// The basket lesson's step that waits on the bed's chooser.
constexpr int ChooserStep = 3;

Controller_Tutorial& Tutorials() { return *Controller_Tutorial::Instance(); }

bool ChooserUp() { return UIViewController::CheckView(ViewDB::ChangeObject); }

/// The planting line is under way: asked for, on screen, or its view still going.
bool PlantingLineUp() {
  const Ref<FullDialogueView> view = FullDialogueView::Instance();
  return DialogueController::IsProgress() || (view && view->IsShown());
}

bool OnGarden() {
  const Ref<MergeBoardController> boards = MergeBoardController::Instance();
  return boards && ScreenController::Instance()->ScreenState().Value() == ScreenState::MissionGame &&
         boards->BoardIdent().Value() == MergeBoardIdent::FlowerGarden;
}

/// The views of the items that rest on the open board, in the order they are drawn.
std::vector<Ref<ItemFacade>> BoardViews() {
  const Ref<BoardScreen> screen = FindComponent<BoardScreen>();
  if (!screen || !screen->ItemLayer()) return {};
  return screen->ItemLayer()->GetObject().GetComponentsInChildren<ItemFacade>();
}

Ref<ItemFacade> FindView(const std::function<bool(ItemType)>& wanted, const Ref<ItemFacade>& besides = {}) {
  for (const Ref<ItemFacade>& view : BoardViews()) {
    if (view != besides && view->Item() && wanted(view->Item()->ItemType())) return view;
  }
  return {};
}

bool Is(ItemType type, ItemType wanted) { return type == wanted; }

/// The garden's first shed, while the garden is open.
Ref<FlowerGardenFactoryContent> FirstShed() {
  const Ref<FlowerGardenFactoryContentController> sheds = FlowerGardenFactoryContentController::Instance();
  return sheds && !sheds->Containers().empty() ? sheds->Containers().front() : Ref<FlowerGardenFactoryContent>();
}

/// Moves the lesson on from a step whose work is already done, a frame later, so that the display is out of the step.
Task<> MoveOn(std::string event) {
  co_await Wait::NextFrame();
  Tutorials().EmitEvent(event);
}

/// Keys made on board items, which are reused for other items at once: each goes at the next step.
class Markers {
 public:
  ~Markers() { Clear(); }

  void Key(const Ref<ItemFacade>& view, TutorialTargetType key) {
    const Ref<SceneObject> marker = SceneObject::Create("Tutorial", Ref<Transform>(&view->GetTransform()));
    Transform& rect = marker->GetTransform();
    rect.SetSize(view->GetTransform().Size());
    rect.SetAnchoredPosition({0, 0});
    const Ref<TutorialUITarget> target = marker->AddComponent<TutorialUITarget>();
    target->PosType = TutorialUITarget::PositionType::BottomRight;
    target->SetupKey(key);
    _made.push_back(marker);
  }

  void Clear() {
    for (const Ref<SceneObject>& marker : _made) {
      if (marker) marker->Destroy();
    }
    _made.clear();
  }

 private:
  std::vector<Ref<SceneObject>> _made;
};

/// The first visit: the way in, what the first shed asks for and where it comes from, the merge that makes it, the
/// shed's work hurried along for free, and the seed bag that it yields.
class TutorialFlowerGameplayKit final : public ITutorialKit {
 public:
  static constexpr ItemType Soil = ItemType::hua_turang_01;
  static constexpr ItemType SoilPot = ItemType::hua_turang_02;

  Task<> HandleStepChange(State_Tutorial_Step, int step) override {
    _markers.Clear();
    const Ref<FlowerGardenFactoryContent> shed = FirstShed();
    switch (step) {
      case 0:
        co_await Wait::Seconds(1);
        if (const auto& hub = UIEventHandleManage::Instance(); hub && hub->ProgressLevelUp)
          hub->ProgressLevelUp->Hide();
        break;
      case 1:
        // Already in the garden, as when its task was done from the board: nothing to tap.
        if (OnGarden()) co_return MoveOn("flower_open_flower").Forget();
        co_await Wait::Until([] {
          const Ref<LobbyUIController> hud = LobbyUIController::Instance();
          return !hud || !hud->FlowerImage || hud->FlowerImage->GetColor().a >= 1;
        });
        break;
      case 2: co_await Wait::Seconds(2); break;
      case 3:
      case 4:
        // A garden visited before its task was done may be past the shed's first wish.
        if (shed && !Asks(*shed, SoilPot)) co_return MoveOn(step == 3 ? "flower_click_water" : "skip").Forget();
        if (step == 4) {
          co_await Wait::Until([] { return ItemInfoPopup::Instance() && ItemInfoPopup::Instance()->IsShown(); });
          ItemInfoPopup::Instance()->Tutorial();
          co_await Wait::NextFrame();
        }
        break;
      case 5: {
        if (const Ref<ItemInfoPopup> book = ItemInfoPopup::Instance(); book && book->IsShown()) book->Hide(false);
        const Ref<ItemFacade> first = FindView([](ItemType type) { return Is(type, Soil); });
        const Ref<ItemFacade> second = first ? FindView([](ItemType type) { return Is(type, Soil); }, first) : nullptr;
        if (!second || (shed && !Asks(*shed, SoilPot))) co_return MoveOn("flower_merge").Forget();
        _markers.Key(second, TutorialTargetType::flower_merge);
        _markers.Key(first, TutorialTargetType::flower_secondWater);
        break;
      }
      case 6:
      case 7:
        if (shed && !Asks(*shed, SoilPot)) co_return MoveOn("skip").Forget();
        break;
      case 8: {
        if (shed && !Asks(*shed, SoilPot)) co_return MoveOn("flower_seedSubmit").Forget();
        Ref<ItemFacade> pot;
        co_await Wait::Until([&] { return bool(pot = FindView([](ItemType type) { return Is(type, SoilPot); })); });
        _markers.Key(pot, TutorialTargetType::flower_secondWater);
        break;
      }
      case 9:
        if (shed && !shed->Data->IsWorking()) co_return MoveOn("flower_seedQuickly").Forget();
        break;
      case 10:
        if (shed && !shed->Data->IsWorking() && shed->Data->ProductAmount.Value() <= 0) {
          co_return MoveOn("flower_use_seed").Forget();
        }
        break;
      case 11: {
        // The bag flies out of the shed first.
        const auto isBag = [](ItemType type) { return DataItem::GetCategory(type) == ItemCategory::hua_shenmidai; };
        Ref<ItemFacade> bag;
        co_await Wait::Until([&] { return bool(bag = FindView(isBag)) || (_waited += FrameTime::Delta()) > BagWait; });
        _waited = 0;
        if (!bag) co_return MoveOn("flower_click_waterPump").Forget();
        _markers.Key(bag, TutorialTargetType::flower_clickBag);
        break;
      }
      default: break;
    }
  }

  void Finish() override { _markers.Clear(); }

 private:
  /// The shed's posted quest asks for it.
  static bool Asks(FlowerGardenFactoryContent& shed, ItemType type) {
    const FlowerGardenFactoryLocal& record = *shed.Data;
    if (record.IsWorking() || record.ProductAmount.Value() > 0) return false;
    const auto& asked = record.QuestItems;
    for (int i = 0; i < asked.Count(); ++i) {
      if (asked[i] == type) return true;
    }
    return false;
  }

  static constexpr float BagWait = 2;
  Markers _markers;
  float _waited = 0;
};

/// The first full-grown flower: into the basket, the garden's notice, then to the bed by the flower garden's gate.
class TutorialFlowerCollectKit final : public ITutorialKit {
 public:
  Task<> HandleStepChange(State_Tutorial_Step, int step) override {
    _markers.Clear();
    if (step == 0) {
      // Taken up at a start, the garden is on its way in.
      float waited = 0;
      co_await Wait::Until([&] { return OnGarden() || (waited += FrameTime::Delta()) > GardenWait; });
      // Stored already, or grown on another board: the basket has nothing to take.
      const Ref<ItemFacade> flower = OnGarden() ? FindView(&FlowerLessons::IsFullGrownFlower) : nullptr;
      if (!flower) co_return MoveOn("flower_fullLevelFlower").Forget();
      _markers.Key(flower, TutorialTargetType::flower_fullLevelFlower);
    } else if (step == 2) {
      const Ref<BasePopup> notice = UIViewController::ShowView<BasePopup>(ViewDB::FlowerCollectPopup);
      if (notice) {
        co_await Wait::Until([&] { return !notice || notice->IsShown(); });
        EventManager::Fire(Tutorial_Pasuse{});
        co_await Wait::Until([&] { return !notice || !notice->IsShown(); });
      }
      // The bed is on the map: from the garden the lesson goes there first.
      ScreenController& screens = *ScreenController::Instance();
      screens.Transition(ScreenState::Lobby);
      co_await screens.WaitUntilScreen(ScreenState::Lobby);
      // Maggie's planting line points at the bed by the garden's gate; holding the bed passes the line and opens its
      // chooser in the lesson form. Forced, since a dialogue held back for the lesson may already count as under way.
      const Ref<DialogueController> dialogue = DialogueController::Instance();
      if (!dialogue) co_return;
      co_await dialogue->StartDiaglogue(DialogueController::ChangeableTutorialGroup, true);
      co_await Wait::Until([] { return ChooserUp() || !PlantingLineUp(); });
      // The bed opens its chooser once the line's view has gone; the lesson's last step waits on it.
      co_await Wait::NextFrame();
      // The chooser brought the tulips, which come once: a restart from here ends the lesson rather than walk back to
      // the chooser for more. A restart before the bed is held tells the line again.
      const auto& user = UserData::Instance();
      if (user && ChooserUp()) user->LastPlayTutorialInfo.Set(std::string(TutorialNames::FlowerCollect), ChooserStep);
    } else if (step == 3) {
      // The lesson lasts while its chooser is up, so the task's dialogue waits for the guide's word on the choice
      // instead of closing the chooser under the player.
      if (ChooserUp()) {
        EventManager::Fire(Tutorial_Pasuse{});
        co_await Wait::Until([] { return !ChooserUp(); });
      }
      co_return MoveOn("skip").Forget();
    }
  }

  void Finish() override { _markers.Clear(); }

 private:
  static constexpr float GardenWait = 2;
  Markers _markers;
};

}  // namespace

namespace FlowerLessons {

bool IsFullGrownFlower(ItemType type) {
  if (DataItem::GetDataMergeItem(type)) return false;
  const auto* bed = GameData::Find<GameData::ChangeableObjectData>(FirstBed);
  return bed && std::ranges::find(bed->NeedItemTypes, DataItem::GetName(type)) != bed->NeedItemTypes.end();
}

void OnItemMerge(const ItemMerge& merge) {
  if (!merge.Content || !IsFullGrownFlower(merge.Content->ItemType())) return;
  Controller_Tutorial& tutorials = Tutorials();
  if (!tutorials.IsTutorialFinished(TutorialNames::FlowerCollect))
    tutorials.TryBeginTutorial(TutorialNames::FlowerCollect);
}

}  // namespace FlowerLessons

REGISTER_TUTORIAL_KIT(TutorialNames::FlowerGameplay, TutorialFlowerGameplayKit);
REGISTER_TUTORIAL_KIT(TutorialNames::FlowerCollect, TutorialFlowerCollectKit);
