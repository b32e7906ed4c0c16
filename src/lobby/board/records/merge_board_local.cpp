/*
 * Builds, seeds, searches and mends the saved state of one merge board. A new board comes from its
 * layout in the content files, whose items get distinct creation times and a seed, or else it is
 * an empty grid. Seeds are drawn from the board's one saved chance state, so the order in which
 * items are seeded decides what they get. Counting and removing look at the grid alone, not at the
 * stack. Repair moves items between SetAside, Stack and the grid, in an order that its steps rely
 * on.
 */
#include "lobby/board/records/merge_board_local.h"

#include <algorithm>

#include "base/format.h"
#include "base/json.h"
#include "base/strings.h"
#include "engine/content/content_check.h"
#include "engine/content/content_files.h"
#include "ids/coord.h"
#include "lobby/data/data_item.h"
#include "utils/lobby/app_utils.h"

namespace {

/// The most that the board ever has in play.
int RowsNeeded(MergeBoardIdent board) {
  if (board == MergeBoardIdent::Main) return Coord::MaxRows;
  return board == MergeBoardIdent::FlowerGarden ? 7 : 8;
}

std::string LayoutPath(MergeBoardIdent board) {
  return Format("board/board_{0}.json", Strings::ToLower(EnumName(board)));
}

std::shared_ptr<MergeBoardLocal> LoadLayout(MergeBoardIdent ident) {
  if (!ContentFiles::Exists(LayoutPath(ident))) return nullptr;
  auto board = std::make_shared<MergeBoardLocal>();
  // Set before any item is seeded, because the board's chance starts from its kind.
  board->BoardIdent = ident;
  ReadJsonText(ContentFiles::Read(LayoutPath(ident)), FieldRefOf(board->BoardItems));
  // An item's creation time is the key of its reminder, so no two may share one.
  int age = 0;
  for (const auto& column : board->BoardItems.StoredValue()) {
    for (const auto& item : column) {
      if (!item) continue;
      // The first item is made 1 ms older than the board, the second 2 ms, and so on, column after
      // column.
      item->CreateTime = board->CreateTime.AddMilliseconds(-++age);
      board->Seed(*item);
    }
  }
  return board;
}

// More rows than needed are accepted up to MaxRows, but all columns must be equally long.
// FlowerGarden passes with 7 rows and fails with 6.
bool HasRightSize(MergeBoardLocal& board) {
  const auto& columns = board.BoardItems.StoredValue();
  const int rows = board.BoardItems.Height();
  return columns.size() == Coord::MaxColumns && rows >= RowsNeeded(board.BoardIdent) && rows <= Coord::MaxRows &&
         std::ranges::all_of(columns, [rows](const auto& column) { return std::ssize(column) == rows; });
}

void CheckLayout(MergeBoardIdent ident) {
  const auto board = LoadLayout(ident);
  // A kind without a layout passes, since CreateFirst gives it an empty grid.
  if (!board) return;
  if (!HasRightSize(*board)) throw FormatException(Format("It needs 7 columns of {0} rows.", RowsNeeded(ident)));
  for (const auto& column : board->BoardItems.StoredValue()) {
    for (const auto& item : column) {
      if (!item || DataItem::GetData(item->ItemType)) continue;
      throw FormatException(Format("No item has the type {0}.", static_cast<int>(item->ItemType)));
    }
  }
}

const ContentCheck Layouts{"board layouts", [](ContentReport& report) {
                             using enum MergeBoardIdent;
                             for (const auto board : {Main, LemonTree, FlowerGarden, CityMan, Season, Fortress}) {
                               report.Check(LayoutPath(board), [board] { CheckLayout(board); });
                             }
                           }};

}  // namespace

std::shared_ptr<MergeBoardLocal> MergeBoardLocal::DefaultBoard() { return CreateFirst(MergeBoardIdent::Main); }

std::shared_ptr<MergeBoardLocal> MergeBoardLocal::CreateBoard(MergeBoardIdent board) {
  return board == MergeBoardIdent::Main ? nullptr : LoadLayout(board);
}

std::shared_ptr<MergeBoardLocal> MergeBoardLocal::EventBoard(MergeBoardIdent board) {
  return board == MergeBoardIdent::LemonTree ? LoadLayout(board) : nullptr;
}

std::shared_ptr<MergeBoardLocal> MergeBoardLocal::CreateFirst(MergeBoardIdent board) {
  if (auto layout = LoadLayout(board)) return layout;
  // This constructor takes rows before columns, while the grid takes columns first.
  return std::make_shared<MergeBoardLocal>(board, RowsNeeded(board), Coord::MaxColumns);
}

void MergeBoardLocal::Describe(Fields& f) {
  f("BoardIdent", BoardIdent);
  f("BoardItems", BoardItems);
  f("CreateTime", CreateTime);
  f("LastProcessingTime", LastProcessingTime);
  f("Stack", Stack);
  f("AreaLock", AreaLock);
  f("SetAside", SetAside);
  f("Chance", _chance);
  f.KeepUnknown(_unknown);
}

// The result refers to _chance itself, so every draw moves the state that is saved, and it must
// not outlive the board.
BoardChance MergeBoardLocal::Chance() {
  if (_chance == 0) _chance = BoardChance::FirstState(BoardIdent);
  return BoardChance(_chance);
}

// An item that has a seed draws nothing, so placing it again does not shift the seeds of later
// items.
void MergeBoardLocal::Seed(MergeItemLocal& item) {
  if (item.Seed == 0) item.Seed = Chance().NextSeed();
}

std::vector<MergeBoardLocal::Record> MergeBoardLocal::NormalItems(ItemType type) const {
  std::vector<Record> items;
  for (int x = 0; x < BoardItems.Width(); ++x) {
    for (int y = 0; BoardItems.Contains(x, y); ++y) {
      if (const Record& item = BoardItems.At(x, y); item && item->IsNormal(type)) items.push_back(item);
    }
  }
  return items;
}

int MergeBoardLocal::GetNormalItemCount(ItemType type) const { return static_cast<int>(NormalItems(type).size()); }

// One name per item, so two items of one type give the same name twice.
std::vector<std::string> MergeBoardLocal::GetAllNormalItems() const {
  std::vector<std::string> names;
  for (const Record& item : NormalItems(ItemType::None)) names.emplace_back(EnumName(item->ItemType));
  return names;
}

// True does not mean that the whole request was met: asked for 3 where 2 lie on the grid, it
// removes 2 and answers true. The caller's counts stay unchanged, and `removed` is added to, not
// cleared.
bool MergeBoardLocal::RemoveBoardNormalItem(const std::vector<std::pair<ItemType, int>>& items,
                                            std::vector<Record>* removed) {
  bool hasRemoved = false;
  for (auto [type, left] : items) {
    // IsNormal takes None for any type, so without this the request would remove items of every
    // type.
    if (type == ItemType::None) continue;
    for (int y = 0; y < BoardItems.Height(); ++y) {
      for (int x = 0; left > 0 && BoardItems.Contains(x, y); ++x) {
        Record& item = BoardItems.At(x, y);
        if (!item || !item->IsNormal(type)) continue;
        // Kept before the reset, which empties the cell that `item` refers to.
        if (removed) removed->push_back(item);
        item.reset();
        hasRemoved = true;
        --left;
      }
    }
  }
  return hasRemoved;
}

// SetAside comes first, so that only items from earlier repairs are looked at again. The size is
// mended before the last two sweeps, because it may push items of unknown types from the grid to
// the stack, where SetAsideUnknown then finds them.
void MergeBoardLocal::Repair() {
  std::erase_if(SetAside, [this](const Record& item) {
    // Still unknown, so it stays. Known items go to the stack, and empty entries are simply
    // dropped.
    if (item && !DataItem::GetData(item->ItemType)) return false;
    if (item) InsertStack(item);
    return true;
  });
  RepairSize();
  for (auto& column : BoardItems.StoredValue()) {
    for (Record& item : column) {
      if (TrySetAside(item)) item.reset();
    }
  }
  SetAsideUnknown(Stack);
}

void MergeBoardLocal::RepairSize() {
  if (HasRightSize(*this)) return;
  // Cells keep their coordinates. LemonTree gets 8 rows, so an item at y = 7 stays in its cell and
  // one at y = 8 goes to the stack.
  Grid<Record> grid(Coord::MaxColumns, RowsNeeded(BoardIdent));
  AppUtils::Error(Format("The board {0} was saved as {1} x {2} cells, or with uneven columns; it is now {3} x {4}.",
                         EnumName(BoardIdent), BoardItems.Width(), BoardItems.Height(), grid.Width(), grid.Height()));
  for (int x = 0; x < BoardItems.Width(); ++x) {
    for (int y = 0; BoardItems.Contains(x, y); ++y) {
      const Record& item = BoardItems.At(x, y);
      if (grid.Contains(x, y)) {
        grid.At(x, y) = item;
      } else if (item) {
        InsertStack(item);
      }
    }
  }
  BoardItems = std::move(grid);
}

void MergeBoardLocal::SetAsideUnknown(ReactiveCollection<Record>& items) {
  // Runs backwards, as RemoveAt moves the later entries down by one; going forwards, the entry
  // after a removed one would be skipped.
  for (int i = items.Count() - 1; i >= 0; --i) {
    if (!items[i] || TrySetAside(items[i])) items.RemoveAt(i);
  }
}

// On true the caller must take the item out of its old place, or the board would hold it twice. An
// empty entry answers false and is left to the caller.
bool MergeBoardLocal::TrySetAside(const Record& item) {
  if (!item || DataItem::GetData(item->ItemType)) return false;
  AppUtils::Error(Format("The board {0} holds an item of the unknown type {1}; it is set aside.", EnumName(BoardIdent),
                         static_cast<int>(item->ItemType)));
  item->Stored = false;
  SetAside.push_back(item);
  return true;
}
