#pragma once

#include <vector>

#include "base/geometry.h"
#include "base/task.h"
#include "engine/scene/component.h"
#include "ids/coord.h"
#include "ids/merge_board_ident.h"
#include "lobby/board/records/merge_item_local.h"
#include "utils/core/mono_singleton.h"

class Button;
class DeepLinkRewardController;
class Dropdown;
class EnergyController;
class FundController;
class GuideController;
class ItemStackController;
class LevelController;
class MergeBoardContent;
class MergeBoardController;
class PeriodicalEventController;
class ProductBuffController;
class SeasonPassController;
class Toggle;
struct UserData;

// The testers' tools for building board situations by hand. They act only behind the debug gate.

/// Loads any board, fills cells with chosen or random items, pushes and pops the stack, clears the board, and spends
/// or adds energy. Its operations are the panel's buttons, grouped as "Board", "Table", "Item" and "ETC".
class CheatMissionGame final : public Component {
 public:
  static constexpr const char* GroupBoard = "Board";
  static constexpr const char* GroupTable = "Table";
  static constexpr const char* GroupItem = "Item";
  static constexpr const char* GroupETC = "ETC";
  /// The test board, with the rows and columns of every board.
  static constexpr int TestRows = 8;
  static constexpr int TestColumns = Coord::MaxColumns;

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Inject(Container& container) override;

  /// Every type that has an item record, which is all that random draws may take.
  static const std::vector<::ItemType>& DrawableTypes();

  void LoadBoard(MergeBoardIdent type);
  void OnChangeBoardType();
  void CacheBoard();
  void CreateItem();
  void CreateItemAll();
  void PushStackItem();
  void PopStackItem();
  void RemoveAll();
  void RandomCreate();
  void RandomStack();
  void UseEnergy();
  void AddEnergy100();

  ::ItemType ItemType = ::ItemType::huoli_01;
  Vector2Int Coord{0, 0};
  bool Bubble = false;
  bool Lock = false;
  ItemVisibility Visibility = ItemVisibility::Visible;
  MergeBoardIdent BoardType = MergeBoardIdent::Test;
  bool IsDisable = false;

 private:
  void OnStart() override;
  Task<> LoadAfterAFrame();
  std::shared_ptr<MergeItemLocal> MakeItem() const;
  /// The open board, after giving the controller the test board when it has none; none without a controller.
  MergeBoardContent* Board();
  void Place(::Coord cell, std::shared_ptr<MergeItemLocal> item);

  Ref<MergeBoardController> _boardManager;
  Ref<ItemStackController> _stackManager;
  Ref<EnergyController> _energyController;
  Ref<LevelController> _levelController;
};

/// A drop-down of the boards to load; its button loads the chosen one.
class CheatMissionGameDropDownBoard final : public Component {
 public:
  void Describe(Fields& f) override;
  void Inject(Container& container) override;
  void OnSelect(int index);

  const std::vector<MergeBoardIdent>& BoardIdents() const { return _boardIdents; }

 private:
  void OnStart() override;

  Ref<MergeBoardController> _boardManager;
  Ref<::Button> _buttonCreate;
  std::vector<MergeBoardIdent> _boardIdents;
};

/// A drop-down of the item types; its button puts the chosen one in cell (1, 0), in a bubble when the toggle says so.
class CheatMissionGameDropDownCreateItem final : public Component {
 public:
  void Describe(Fields& f) override;
  void Inject(Container& container) override;
  void OnSelect(int index);

  const std::vector<::ItemType>& ItemTypes() const { return _itemTypes; }

 private:
  void OnStart() override;

  Ref<MergeBoardController> _boardManager;
  Ref<::Button> _buttonCreate;
  Ref<Toggle> _toggleBubble;
  std::vector<::ItemType> _itemTypes;
};

/// The lobby's controllers and the profile in one place that testers can reach from any scene. It has no operations;
/// without the debug gate it removes itself on waking. The season pass's steps are free functions over the profile, so
/// the profile stands for them.
class CheatConsole final : public MonoSingleton<CheatConsole> {
 public:
  void Inject(Container& container) override;

  Ref<LevelController> LevelController;
  Ref<MergeBoardController> BoardController;
  Ref<::FundController> FundController;
  Ref<::GuideController> GuideController;
  Ref<::EnergyController> EnergyController;
  Ref<ProductBuffController> ProducerBuffController;
  Ref<::SeasonPassController> SeasonPassController;
  Ref<DeepLinkRewardController> DeepLinkController;
  Ref<::PeriodicalEventController> PeriodicalEventController;
  std::shared_ptr<UserData> Profile;

 private:
  void OnWake() override;
};

/// Holds the board controller for the board's save and load tools; it has no operations.
class BoardInfoSaveLoad final : public Component {
 public:
  void Inject(Container& container) override;

  Ref<MergeBoardController> BoardManager;
};
