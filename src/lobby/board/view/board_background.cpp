/*
 * Places a board's background, its cell grid and the bar over the cells from tables keyed by board
 * and number of rows. Both SetCol methods look up their entry with the shared Find and fall back
 * to zero position and size without one, so the image and the grid do not keep the previous
 * board's layout. What is missing is logged for playable boards alone. A separate start-up step
 * enlarges its object on screens beyond the default size.
 */
#include "lobby/board/view/board_background.h"

#include <algorithm>

#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "framework/log/debug.h"

REGISTER_COMPONENT(BoardBGController);
REGISTER_COMPONENT(PivotCell);
REGISTER_COMPONENT(BoardBGPosController);

namespace {

// The test boards have no art of their own; a missing entry there is expected.
bool IsPlayable(MergeBoardIdent board) { return static_cast<int>(board) <= 99; }

// Gives the first entry that fits both board and rows, or null. The pointer leads into the vector
// itself, so it holds only until the table changes.
template <typename Entry>
const Entry* Find(const std::vector<Entry>& entries, MergeBoardIdent board, int rows) {
  const auto found = std::ranges::find_if(entries, [&](const Entry& e) { return e.Board == board && e.Rows == rows; });
  return found == entries.end() ? nullptr : &*found;
}

void ReportMissingPosition(MergeBoardIdent board, int rows) {
  if (IsPlayable(board)) Debug::LogErrorFormat("not found game slot pos : {0}, row {1}", board, rows);
}

/// An area lock no longer has a scene of its own: the board draws its locked rows itself.
class AreaLock final : public Component {
 public:
  void Describe(Fields& f) override {
    f("AreaId", _areaId);
    f("UnlockLevel", _textUnlockLevel);
  }

 protected:
  void OnWake() override { GetObject().Destroy(); }

 private:
  int _areaId = 0;
  Ref<Text> _textUnlockLevel;
};
REGISTER_COMPONENT(AreaLock);

}  // namespace

void BoardBGController::Entry::Describe(Fields& f) {
  f("Board", Board);
  f("Rows", Rows);
  f("Sprite", Picture);
  f("Position", Position);
  f("Size", Size);
}

void BoardBGController::Describe(Fields& f) {
  f("Image", _imageBG).Required();
  f("SelectPos", _itemSelectPos);
  f("NonPos", _itemNonPos);
  f("UndoPos", _itemUndoPos);
  f("Boards", _entries);
}

void BoardBGController::SetCol(int rows, MergeBoardIdent board) {
  const Entry* entry = Find(_entries, board, rows);
  const Sprite sprite = entry ? entry->Picture : Sprite();
  _imageBG->SetSprite(sprite);
  if (!sprite && IsPlayable(board)) Debug::LogErrorFormat("not found game bg : {0}, row {1}", board, rows);

  Transform& background = _imageBG->GetTransform();
  const Vector2 position = entry ? entry->Position : Vector2();
  background.SetAnchoredPosition(position);
  background.SetSizeDelta(entry ? entry->Size : Vector2());

  // The bar over the cells keeps its distance from the main board's top row.
  if (board == MergeBoardIdent::Main && (rows == 8 || rows == 9)) {
    // The bar stands 32 units higher for nine rows than for eight. Other boards and row counts
    // leave it where it was last put.
    const Vector3 bar{0, rows == 9 ? 677.f : 645.f, 0};
    for (const Ref<Transform>& moved : {_itemUndoPos, _itemNonPos, _itemSelectPos}) {
      if (moved) moved->SetLocalPosition(bar);
    }
  }
  // Goes by the position, so an entry that stands at the origin is reported just like a missing
  // one.
  if (position == Vector2()) ReportMissingPosition(board, rows);
}

void PivotCell::Entry::Describe(Fields& f) {
  f("Board", Board);
  f("Rows", Rows);
  f("Position", Position);
  f("Size", Size);
}

void PivotCell::Describe(Fields& f) { f("Boards", _entries); }

void PivotCell::SetCol(int rows, MergeBoardIdent board) {
  const Entry* entry = Find(_entries, board, rows);
  GetTransform().SetAnchoredPosition(entry ? entry->Position : Vector2());
  GetTransform().SetSizeDelta(entry ? entry->Size : Vector2());
  if (!entry) ReportMissingPosition(board, rows);
}

void BoardBGPosController::OnStart() {
  if (!GetObject().IsActiveInHierarchy()) return;
  constexpr int Width = Screen::DefaultWidth, Height = Screen::DefaultHeight;
  if (Screen::Width() <= Width && Screen::Height() <= Height) return;
  // Half the excess of the axis that overhangs more. A screen 200 wider and 100 taller than the
  // default gives max(100, 50) = 100, which adds 200 to the width and 100 to the height.
  const int d = std::max((Screen::Width() - Width) / 2, (Screen::Height() - Height) / 2);
  GetTransform().SetSizeDelta(GetTransform().SizeDelta() + Vector2(2.f * d, static_cast<float>(d)));
}
