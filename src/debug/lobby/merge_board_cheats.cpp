/*
 * Gives testers control over the merge board, its item stack and the player's energy, through a
 * panel, two drop-downs and two components that only hold references. Inject fetches the
 * controllers with TryResolve, so a reference can be empty, and the actions test the debug gate
 * and the references they need before acting. The panel's edits to cells pass through Place, which
 * empties a cell before filling it. Board supplies a test board when none is open, so most of the
 * panel's item actions also work without a loaded board.
 */
#include "debug/lobby/merge_board_cheats.h"

#include "analytics/reasons.h"
#include "base/message_broker.h"
#include "base/random.h"
#include "boot/profile/user_data.h"
#include "cooking/map/cheats.h"
#include "engine/injection/container.h"
#include "engine/scene/operations.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/toggle.h"
#include "events/board_events.h"
#include "lobby/board/item_stack_controller.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/board/product_buff_controller.h"
#include "lobby/data/data_item.h"
#include "lobby/economy/energy_controller.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/economy/level_controller.h"
#include "lobby/features/links/deep_link_reward_controller.h"
#include "lobby/features/passes/periodical_event_controller.h"
#include "lobby/features/passes/season_pass_controller.h"
#include "lobby/guide/guide_controller.h"

REGISTER_COMPONENT(CheatMissionGame);
REGISTER_COMPONENT(CheatMissionGameDropDownBoard);
REGISTER_COMPONENT(CheatMissionGameDropDownCreateItem);
REGISTER_COMPONENT(CheatConsole);
REGISTER_COMPONENT(BoardInfoSaveLoad);

namespace {

// Keeps the order of EnumValues but leaves out None, so a position in the result need not equal
// the enum's number. Callers that show these values in a list must turn a chosen position back
// into a value through this same vector.
template <class E>
std::vector<E> AllButNone() {
  std::vector<E> values;
  for (const E value : EnumValues<E>()) {
    if (value != E::None) values.push_back(value);
  }
  return values;
}

}  // namespace

// The board panel

void CheatMissionGame::Describe(Fields& f) {
  f("ItemType", ItemType);
  f("Coord", Coord);
  f("Bubble", Bubble);
  f("Lock", Lock);
  f("Visibility", Visibility);
  f("BoardType", BoardType);
  f("IsDisable", IsDisable);
}

void CheatMissionGame::DescribeOperations(Operations& op) {
  op("LoadBoard", &CheatMissionGame::LoadBoard);
  op("OnChangeBoardType", &CheatMissionGame::OnChangeBoardType);
  op("CacheBoard", &CheatMissionGame::CacheBoard);
  op("CreateItem", &CheatMissionGame::CreateItem);
  op("CreateItemAll", &CheatMissionGame::CreateItemAll);
  op("PushStackItem", &CheatMissionGame::PushStackItem);
  op("PopStackItem", &CheatMissionGame::PopStackItem);
  op("RemoveAll", &CheatMissionGame::RemoveAll);
  op("RandomCreate", &CheatMissionGame::RandomCreate);
  op("RandomStack", &CheatMissionGame::RandomStack);
  op("UseEnergy", &CheatMissionGame::UseEnergy);
  op("AddEnergy100", &CheatMissionGame::AddEnergy100);
}

void CheatMissionGame::Inject(Container& container) {
  _boardManager = container.TryResolve<MergeBoardController>();
  _stackManager = container.TryResolve<ItemStackController>();
  _energyController = container.TryResolve<EnergyController>();
  _levelController = container.TryResolve<LevelController>();
}

// The list is built on the first call and kept for the rest of the run, so a record that appears
// later is not picked up. The random draws index straight into it and therefore need at least one
// entry.
const std::vector<::ItemType>& CheatMissionGame::DrawableTypes() {
  // An item without a record has no picture or rules, and would be saved all the same.
  static const std::vector<::ItemType> types = [] {
    std::vector<::ItemType> found;
    for (const ::ItemType type : EnumValues<::ItemType>()) {
      if (DataItem::GetData(type)) found.push_back(type);
    }
    return found;
  }();
  return types;
}

void CheatMissionGame::OnStart() { LoadAfterAFrame().Forget(); }

// BoardType is read after the wait, so a value set during that first frame is the one that gets
// loaded.
Task<> CheatMissionGame::LoadAfterAFrame() {
  co_await Wait::NextFrame();
  LoadBoard(BoardType);
}

void CheatMissionGame::LoadBoard(MergeBoardIdent type) {
  if (!Cheats::IsEnabled() || type == MergeBoardIdent::None || !_boardManager) return;
  // Sent before Init, so that what listeners clear belongs to the old board and not to the one
  // about to be set up.
  MessageBroker::Publish(ClearMissionGame{});
  _boardManager->Init(type);
}

// The field is changed only while the game runs, so there is always a board controller to ask.
void CheatMissionGame::OnChangeBoardType() { LoadBoard(BoardType); }

// Fills in the 8-row test board only when the controller has no content, so a board already in
// play is never replaced here.
void CheatMissionGame::CacheBoard() {
  if (!Cheats::IsEnabled() || !_boardManager || _boardManager->Content()) return;
  _boardManager->Init(std::make_shared<MergeBoardLocal>(MergeBoardIdent::Test, TestRows, TestColumns));
}

// The common guard of the item actions: a closed gate or a missing controller gives null, and
// otherwise CacheBoard runs first so that there is content to return. Callers must test the result
// before calling Place.
MergeBoardContent* CheatMissionGame::Board() {
  if (!Cheats::IsEnabled() || !_boardManager) return nullptr;
  CacheBoard();
  return _boardManager->Content().Get();
}

// Builds a new record from the panel's current fields on each call, so that the cells filled by
// CreateItemAll do not share one item.
std::shared_ptr<MergeItemLocal> CheatMissionGame::MakeItem() const {
  return MergeItemLocalFactory::Create({.Type = ItemType,
                                        .Visible = Visibility,
                                        .Bubble = Bubble,
                                        .IsLock = Lock,
                                        .IsDisable = IsDisable,
                                        .SpeedAd = false});
}

// Requires that Board has just returned a board, since the content is dereferenced unchecked. The
// old occupant goes first, so a null item simply leaves the cell empty, which RandomCreate relies
// on.
void CheatMissionGame::Place(::Coord cell, std::shared_ptr<MergeItemLocal> item) {
  MergeBoardContent& board = *_boardManager->Content();
  board.ItemContentManager.Remove(cell);
  if (item) board.ItemContentManager.CreateByMerge(std::move(item), cell, nullptr, nullptr);
}

void CheatMissionGame::CreateItem() {
  if (Board()) Place({Coord.x, Coord.y}, MakeItem());
}

void CheatMissionGame::CreateItemAll() {
  if (!Board()) return;
  for (int y = 0; y < TestRows; ++y) {
    for (int x = 0; x < TestColumns; ++x) Place({x, y}, MakeItem());
  }
}

void CheatMissionGame::PushStackItem() {
  // The push does not touch the board itself; Board is asked for its gate check and to make sure
  // that a board is open.
  if (Board() && _stackManager) _stackManager->Push(MakeItem());
}

void CheatMissionGame::PopStackItem() {
  if (Board() && _stackManager) _stackManager->Pop();
}

void CheatMissionGame::RemoveAll() {
  if (!Cheats::IsEnabled()) return;
  // Throws instead of calling Board, which would open a test board only to empty it. With the gate
  // closed the method has already returned, so nothing is thrown then.
  if (!_boardManager || !_boardManager->Content()) throw InvalidOperationException("CheatMissionGame: no board");
  MergeItemContentController& items = _boardManager->Content()->ItemContentManager;
  // Stored items sit in the player's inventory, not on the board; removing them would orphan their slots.
  for (const Ref<ItemContent>& item : std::vector(items.ItemContents())) {
    // The loop walks a copy of the list, because Remove may change the original underway. An entry
    // can be empty, hence the test before its record is read.
    if (item && !item->ItemLocal()->Stored) items.Remove(item->ItemLocal());
  }
}

void CheatMissionGame::RandomCreate() {
  if (!Cheats::IsEnabled()) return;
  // Checked ahead of Board, which would otherwise turn a missing controller into a silent return.
  if (!_boardManager) throw InvalidOperationException("CheatMissionGame: no board controller");
  if (!Board()) return;
  const std::vector<::ItemType>& types = DrawableTypes();
  for (int y = 0; y < TestRows; ++y) {
    for (int x = 0; x < TestColumns; ++x) {
      std::shared_ptr<MergeItemLocal> item;
      // About half the cells get an item and the rest are emptied. Of the filled ones about a
      // tenth are locked and hidden, so 100 cells would give some 50 items, 5 of them locked.
      if (Random::Value() <= 0.5f) {
        ItemLocalInfo info{.Type = types[Random::Index(types.size())]};
        if (Random::Value() < 0.1f) {
          info.Visible = ItemVisibility::HiddenWithVisibleInside;
          info.IsLock = true;
        }
        item = MergeItemLocalFactory::Create(info);
      }
      Place({x, y}, std::move(item));
    }
  }
}

void CheatMissionGame::RandomStack() {
  if (!Cheats::IsEnabled() || !_stackManager) return;
  const std::vector<::ItemType>& types = DrawableTypes();
  // Uses the type's defaults, not the panel's fields, and needs no open board, unlike
  // PushStackItem.
  _stackManager->Push(MergeItemLocalFactory::CreateDefault(types[Random::Index(types.size())]));
}

void CheatMissionGame::UseEnergy() {
  // Spends a single unit under the cheat reason, which keeps it distinct from ordinary spending.
  if (Cheats::IsEnabled() && _energyController)
    _energyController->UseEnergy(1, AnalyticsController::EnergySpent::Cheat);
}

void CheatMissionGame::AddEnergy100() {
  if (Cheats::IsEnabled() && _energyController) _energyController->AddEnergy(100);
}

// The drop-downs

void CheatMissionGameDropDownBoard::Describe(Fields& f) { f("ButtonCreate", _buttonCreate); }

void CheatMissionGameDropDownBoard::Inject(Container& container) {
  _boardManager = container.TryResolve<MergeBoardController>();
}

void CheatMissionGameDropDownBoard::OnStart() {
  // The options are added in this vector's order, so a drop-down value is an index into it.
  // Reordering one without the other would load the wrong board.
  _boardIdents = AllButNone<MergeBoardIdent>();
  const Ref<Dropdown> dropdown = GetComponent<Dropdown>();
  if (dropdown) {
    std::vector<std::string> names;
    for (const MergeBoardIdent board : _boardIdents) names.emplace_back(EnumName(board));
    dropdown->ClearOptions();
    dropdown->AddOptions(names);
    // Preselects the test board by its position: if it were third in the list, the value would be
    // 2. Setting it without notifying keeps change listeners quiet.
    const auto test = std::ranges::find(_boardIdents, MergeBoardIdent::Test);
    dropdown->SetValueWithoutNotify(static_cast<int>(test - _boardIdents.begin()));
  }
  if (_buttonCreate && dropdown) {
    // The value is read at the moment of the click, so choosing an option loads nothing until the
    // button is pressed.
    _buttonCreate->OnClick.Add(this, [this, dropdown] { OnSelect(dropdown->Value()); });
  }
}

void CheatMissionGameDropDownBoard::OnSelect(int index) {
  // With 5 boards, indexes 0 to 4 pass and -1 or 5 is ignored.
  if (!Cheats::IsEnabled() || !_boardManager || index < 0 || index >= std::ssize(_boardIdents)) return;
  _boardManager->Init(_boardIdents[index]);
}

void CheatMissionGameDropDownCreateItem::Describe(Fields& f) {
  f("ButtonCreate", _buttonCreate);
  f("ToggleBubble", _toggleBubble);
}

void CheatMissionGameDropDownCreateItem::Inject(Container& container) {
  _boardManager = container.TryResolve<MergeBoardController>();
}

// Only types with a record are offered: the others make items that nothing can show.
void CheatMissionGameDropDownCreateItem::OnStart() {
  // A copy, so that erasing None below leaves the shared list as it was.
  _itemTypes = CheatMissionGame::DrawableTypes();
  std::erase(_itemTypes, ::ItemType::None);
  const Ref<Dropdown> dropdown = GetComponent<Dropdown>();
  if (dropdown) {
    std::vector<std::string> names;
    for (const ::ItemType type : _itemTypes) names.emplace_back(EnumName(type));
    dropdown->ClearOptions();
    dropdown->AddOptions(names);
    // Going by way of 1 makes the step to 0 a real change even if the value was 0 already, in case
    // the drop-down ignores a set that changes nothing.
    dropdown->SetValueWithoutNotify(1);
    dropdown->SetValueWithoutNotify(0);
  }
  if (_buttonCreate && dropdown) {
    _buttonCreate->OnClick.Add(this, [this, dropdown] { OnSelect(dropdown->Value()); });
  }
}

void CheatMissionGameDropDownCreateItem::OnSelect(int index) {
  // Needs a board that is already open; unlike the panel, it does not create the test board.
  if (!Cheats::IsEnabled() || !_boardManager || !_boardManager->Content()) return;
  if (index < 0 || index >= std::ssize(_itemTypes)) return;
  const auto item = MergeItemLocalFactory::CreateDefault(_itemTypes[index]);
  // Set on the finished record because CreateDefault is given only the type. Without a toggle the
  // item comes without a bubble.
  item->InsideBubble = _toggleBubble && _toggleBubble->IsOn();
  MergeItemContentController& items = _boardManager->Content()->ItemContentManager;
  // Clears column 1 of row 0 so that the new item replaces whatever was there. Both calls must
  // name the same cell.
  items.Remove(::Coord{1, 0});
  items.CreateByMerge(item, {1, 0}, nullptr, nullptr);
}

// The holders

void CheatConsole::OnWake() {
  // Leaves before the singleton's own waking, so a console behind a closed gate is destroyed
  // without going through that setup.
  if (!Cheats::IsEnabled()) return GetObject().DestroyNow();
  MonoSingleton::OnWake();
}

// With the gate closed every reference stays empty, and with it open one can still be empty if the
// container has no binding, so users must test each before use. The leading :: picks the class
// where a member has the same name.
void CheatConsole::Inject(Container& container) {
  if (!Cheats::IsEnabled()) return;
  LevelController = container.TryResolve<::LevelController>();
  BoardController = container.TryResolve<MergeBoardController>();
  FundController = container.TryResolve<::FundController>();
  GuideController = container.TryResolve<::GuideController>();
  EnergyController = container.TryResolve<::EnergyController>();
  ProducerBuffController = container.TryResolve<ProductBuffController>();
  SeasonPassController = container.TryResolve<::SeasonPassController>();
  // The lobby binds this one by its interfaces only.
  DeepLinkController = DeepLinkRewardController::Instance();
  PeriodicalEventController = container.TryResolve<::PeriodicalEventController>();
  Profile = container.TryResolve<UserData>();
}

void BoardInfoSaveLoad::Inject(Container& container) {
  if (Cheats::IsEnabled()) BoardManager = container.TryResolve<MergeBoardController>();
}
