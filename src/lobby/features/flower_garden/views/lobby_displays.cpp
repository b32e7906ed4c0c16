// The garden's state on the lobby's map: shelves that show the basket's flowers, and marks for deliverable orders.

#include <optional>
#include <vector>

#include "base/task.h"
#include "cooking/state/core/configs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/features/flower_garden/flower_board_quest_controller.h"
#include "lobby/features/flower_garden/flower_garden_inventory_controller.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/scene_game.h"

namespace {

/// One shelf: as many pictures of its slot's flower as the slot holds.
class ChangeableFlowerInventoryObj final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Group", groupIndex);
    f("Index", index);
    f("Renderers", mainRenderers);
  }

  /// Groups of two by two, three groups to a band of two rows.
  static int SlotIndexOf(int group, int position) {
    return position + (position > 1 ? 4 : 0) + 2 * group + (group >= 3 ? 6 : 0);
  }
  int SlotIndex() const { return slotIndex; }

  /// For the template's author: the shelf's places are the pictures under it.
  void Init_Prefab() {
    if (!Configs::Current().EnableDebugGUI) return;
    mainRenderers = GetComponentsInChildren<SpriteRenderer>();
  }
  void DescribeOperations(Operations& op) override { op("Init_Prefab", &ChangeableFlowerInventoryObj::Init_Prefab); }

 private:
  void OnStart() override {
    slotIndex = SlotIndexOf(groupIndex, index);
    SetSpriteEmpty();
    Follow().Forget();
  }

  Task<> Follow() {
    // The shelf may go with its area, or the whole lobby, before the garden's basket is there.
    const Ref<ChangeableFlowerInventoryObj> self(this);
    const CancellationToken lobby = SceneGame::CancellationToken();
    co_await Wait::Until([] { return static_cast<bool>(FlowerGardenInventoryController::Instance()); }, lobby)
        .SuppressCancellation();
    if (lobby.IsCancellationRequested() || !self) co_return;
    bool first = true;
    FlowerGardenInventoryController::Instance()->ObservableSlot(slotIndex).Subscribe(
        this, [this, first](const std::optional<FlowerGardenInventoryController::Slot>& slot) mutable {
          if (!slot) {
            SetSpriteEmpty();
            ItemTuple = {ItemType::None, 0};
          } else {
            SetSprite(*slot);
            if (!first && (slot->first != ItemTuple.first || slot->second != ItemTuple.second)) StartCameraView();
            ItemTuple = *slot;
          }
          first = false;
        });
  }

  void SetSprite(const FlowerGardenInventoryController::Slot& slot) {
    const Sprite sprite = AtlasConfig::Instance().GetLobbyObject(EnumName(slot.first));
    SetSpriteEmpty();
    for (int i = 0; i < std::min<int>(slot.second, std::ssize(mainRenderers)); ++i) mainRenderers[i]->SetSprite(sprite);
  }

  void SetSpriteEmpty() {
    for (const auto& renderer : mainRenderers) renderer->SetSprite({});
  }

  /// A change seen from the board brings the camera here on the way back.
  void StartCameraView() {
    const auto screen = ScreenController::Instance();
    if (screen->ScreenState().Value() == ScreenState::Lobby || _cameraPending) return;
    _cameraPending = true;
    screen->ScreenState().First([](ScreenState state) { return state == ScreenState::Lobby; }).Subscribe(this, [this] {
      _cameraPending = false;
      if (const auto camera = CameraController::Main()) camera->MoveTo(Ref<Transform>(&GetTransform()));
    });
  }

  int groupIndex = 0;
  int index = 0;
  int slotIndex = 0;
  std::vector<Ref<SpriteRenderer>> mainRenderers;
  FlowerGardenInventoryController::Slot ItemTuple{ItemType::None, 0};
  bool _cameraPending = false;
};
REGISTER_COMPONENT(ChangeableFlowerInventoryObj);

/// One mark for each order that can be delivered now; an empty entry still holds its place.
class ChangeableFlowerBoardCheckObj final : public Component {
 public:
  void Describe(Fields& f) override { f("Checkers", Go_Checkers); }

 private:
  void OnStart() override { Follow().Forget(); }

  Task<> Follow() {
    const CancellationToken destroyed = DestroyToken();
    co_await Wait::Until([] { return static_cast<bool>(FlowerBoardQuestController::Instance()); }, destroyed)
        .SuppressCancellation();
    if (destroyed.IsCancellationRequested()) co_return;
    const auto orders = FlowerBoardQuestController::Instance();
    Show(orders->GetAvailableQuestCount());
    orders->ObservableAvailableQuestCount().Subscribe(this, &ChangeableFlowerBoardCheckObj::Show);
  }

  void Show(int count) {
    for (int i = 0; i < std::ssize(Go_Checkers); ++i) {
      if (Go_Checkers[i]) Go_Checkers[i]->SetActive(i < count);
    }
  }

  std::vector<Ref<SceneObject>> Go_Checkers;
};
REGISTER_COMPONENT(ChangeableFlowerBoardCheckObj);

}  // namespace
