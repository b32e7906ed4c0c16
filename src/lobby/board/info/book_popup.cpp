/*
 * Runs the item book: its popup with one cell per tag, and the lobby button that opens it. Show
 * groups the category rows by tag, then Refresh gives each group a cell, reusing those made
 * before, and adds up the overall progress. A cell works out its own count, red dot and pointing
 * hand from its rows, and reports a red dot back so that the popup can scroll there. The total of
 * red marks lives in DataItem, where the popup's CountRed writes it and the lobby button reads it.
 */
#include "lobby/board/info/book_popup.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/singleton.h"
#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "lobby/board/info/item_book.h"
#include "lobby/board/info/item_info_cell.h"
#include "lobby/board/info/item_info_popup.h"
#include "lobby/board/item_collection_controller.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/guide/content_possible.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/term_format.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

using GameData::ItemCategoryData;

namespace {

// A row whose key names no ItemCategory has no items to look up. The loops test this before they
// call CategoryOf.
bool IsMember(const ItemCategoryData& row) { return ParseEnum<ItemCategory>(row.Key).has_value(); }

bool Found(ItemType type) { return ItemCollectionController::HasCollection(type); }
// Wider than Found: an item known through a quest also counts. It decides whether a tag looks
// unlocked, not how far it has progressed.
bool Seen(ItemType type) { return Found(type) || ItemCollectionController::HasCollectionQuest(type); }

// Red for either of two unclaimed rewards, the item's own or that of its completed category. The
// second marks all items of the category: eight items with just the category reward open add eight
// to a count, so read the count as some or none.
bool Red(ItemType type) {
  const ItemCategory category = DataItem::GetCategory(type);
  return (Found(type) && !ItemCollectionController::HasCollectionReward(type)) ||
         (ItemCollectionController::CheckPerfectCollection(category) &&
          !ItemCollectionController::HasCollectionReward(category));
}

/// A share that is not nothing shows at least a tenth of the bar.
float Shown(float share) { return share > 0 && share < 0.1f ? 0.1f : share; }

/// The gloves, all found, with both their rewards still to claim.
bool GlovesCondition() {
  const auto& gloves = DataItem::GetItemTypes(ItemCategory::huayuan_shoutao);
  // Keeps back() below from being called on an empty list.
  if (gloves.empty()) return false;
  return ItemCollectionController::CheckPerfectCollection(ItemCategory::huayuan_shoutao) &&
         !ItemCollectionController::HasCollectionReward(ItemCategory::huayuan_shoutao) &&
         !ItemCollectionController::HasCollectionReward(gloves.back());
}

}  // namespace

/// One tag of the book.
class BookContentCell final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Hand", _hand).Required();
    f("MainImage", _mainImage).Required();
    f("MainName", _mainName).Required();
    f("SliderText", _sliderText).Required();
    f("Slider", _slider).Required();
    f("Jump", _jumpButton).Required();
    f("Reddot", _reddot).Required();
    f("LookDetails", _lookDetails).Required();
    f("Grey", _grey);
    f("TextList", _textList);
    f("Images", _imagesList);
  }

  void InitInfo(int tagIndex, const BookPopup::Rows& rows, int cellIndex, const std::function<void(int)>& onFirstRed) {
    _cellNum = tagIndex + 1;
    // Stored before CountRed runs below, as that walks _rows. The click and later SetRed calls use
    // them too.
    _rows = rows;
    if (tagIndex < std::ssize(_textList)) _mainName->SetText(AppUtils::TermFormat(_textList[tagIndex]));
    if (tagIndex < std::ssize(_imagesList)) _mainImage->SetSprite(_imagesList[tagIndex]);
    // The hand belongs to the first tag, and shows there while the glove rewards wait.
    SetHand(tagIndex == 0 && GlovesCondition());
    int found = 0;
    int total = 0;
    const int red = CountRed();
    for (const auto* row : rows) {
      if (!IsMember(*row)) continue;
      const auto& items = DataItem::GetItemTypes(ItemBook::CategoryOf(*row));
      for (const ItemType item : items) {
        if (row->BookTagType != BookTagType::None && Found(item)) ++found;
        // Once true it stays true for the life of the cell, so later calls skip the lookup.
        if (!_isFound) _isFound = Seen(item);
      }
      total += static_cast<int>(items.size());
    }
    if (onFirstRed && red > 0) onFirstRed(cellIndex);
    _lookDetails->SetSprite(Sprite::Get(_isFound ? "ui/glyph_right" : "icons/lock"));
    if (_grey) _grey->SetActive(!_isFound);
    _reddot->SetActive(red > 0);
    _sliderText->SetText(Format("{0}/{1}", found, total));
    // One item of 40 is a share of 0.025: the bar stands at 0.1 while the text still says 1/40. A
    // tag without items gets 0 and no division.
    _slider->SetValue(total > 0 ? Shown(static_cast<float>(found) / static_cast<float>(total)) : 0.f);
  }

  // Tag counts from 1, like _cellNum. The hand is decided anew whichever tag changed, but the dot
  // is recounted for the matching cell alone.
  void SetRed(int tag) {
    SetHand(_cellNum == 1 && GlovesCondition());
    if (tag == _cellNum) _reddot->SetActive(CountRed() > 0);
  }

  int CellNum() const { return _cellNum; }

 private:
  void OnWake() override {
    _jumpButton->OnClick.Add(this, [this] {
      LobbyClicks::PlaySound();
      if (const auto info = UIViewController::ShowView<ItemInfoPopup>(ViewDB::ItemInfo)) {
        // The lists count from 0 and _cellNum from 1. A tag beyond the end of the list opens the
        // popup with an empty title.
        const std::string title = _cellNum - 1 < std::ssize(_textList) ? _textList[_cellNum - 1] : "";
        info->ShowType(title, _rows, true);
      }
      SetHand(false);
    });
  }

  int CountRed() const {
    int red = 0;
    for (const auto* row : _rows) {
      if (!IsMember(*row)) continue;
      for (const ItemType item : DataItem::GetItemTypes(ItemBook::CategoryOf(*row))) red += Red(item);
    }
    return red;
  }

  // BeatHand takes the running pulse and returns the one to keep, so its result has to be stored
  // for the next call.
  void SetHand(bool show) { _pulse = BeatHand(this, _pulse, *_hand, show); }

  Ref<SceneObject> _hand;
  Ref<Image> _mainImage;
  Ref<Text> _mainName;
  Ref<Text> _sliderText;
  Ref<Slider> _slider;
  Ref<Button> _jumpButton;
  Ref<SceneObject> _reddot;
  Ref<Image> _lookDetails;
  Ref<SceneObject> _grey;
  std::vector<std::string> _textList;
  std::vector<Sprite> _imagesList;
  // The tag number counted from 1, as in BookTagType; 0 until InitInfo has run.
  int _cellNum = 0;
  BookPopup::Rows _rows;
  bool _isFound = false;
  TweenSequence _pulse;
};
REGISTER_COMPONENT(BookContentCell);
REGISTER_COMPONENT(BookPopup);

// Inject stores the popup here, so it can be reached only after that.
Ref<BookPopup> BookPopup::Instance() { return Global<Ref<BookPopup>>(); }

void BookPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("Content", _content).Required();
  f("Cell", _cellTemplate).Required();
  f("Slider", _slider).Required();
  f("SliderText", _sliderText).Required();
  f("Scroll", _scroll).Required();
  f("CellHeight", _cellHeight);
}

void BookPopup::Inject(Container& container) {
  BasePopup::Inject(container);
  Global<Ref<BookPopup>>() = this;
}

void BookPopup::Show(bool instant, const ViewArguments& arguments) {
  for (const auto& row : GameData::All<ItemCategoryData>()) {
    if (row.BookTagType == BookTagType::None) continue;
    auto& group = _pairs[static_cast<int>(row.BookTagType)];
    // _pairs outlives a showing, so a second opening meets the same rows again; the search keeps
    // them from being listed and counted twice. Rows are told apart by address.
    if (std::ranges::find(group, &row) == group.end()) group.push_back(&row);
  }
  // Back to the top before Refresh, because Refresh may start a scroll towards a red cell, which a
  // later reset would disturb.
  _content->SetLocalPosition({});
  Refresh();
  BasePopup::Show(instant, arguments);
}

void BookPopup::Refresh() {
  // Hides all cells first; the loop turns on again those that have a group.
  for (const auto& cell : _cells) cell->SetActive(false);
  int found = 0;
  int total = 0;
  for (int i = 0; i < std::ssize(_pairs); ++i) {
    // Tags are expected to run from 1 without a gap: cell 0 takes tag 1, cell 1 takes tag 2, and
    // so on.
    const auto group = _pairs.find(i + 1);
    if (group == _pairs.end()) continue;
    if (i >= std::ssize(_cells)) {
      _cells.push_back(Instantiate(_cellTemplate, Ref<Transform>(_content)));
      _cells.back()->GetObject().SetName(Format("Tag{0}", i + 1));
    }
    _cells[i]->SetActive(true);
    // All rows of a group share one tag, so the last serves as well as any. The number drops by
    // one to index the cell's lists of names and pictures.
    const int tag = static_cast<int>(group->second.back()->BookTagType) - 1;
    _cells[i]->InitInfo(tag, group->second, i, [this](int index) { MoveToCell(index); });
    for (const auto* row : group->second) {
      if (!IsMember(*row)) continue;
      for (const ItemType item : DataItem::GetItemTypes(ItemBook::CategoryOf(*row))) {
        found += Found(item);
        ++total;
      }
    }
  }
  const float share = total > 0 ? static_cast<float>(found) / static_cast<float>(total) : 0.f;
  _slider->SetValue(Shown(share));
  // The cast cuts off the fraction: 199 of 200 reads 99%, and 1 of 200 reads 0% although the bar
  // already shows a tenth.
  _sliderText->SetText(Format("{0}%", static_cast<int>(share * 100)));
}

// Cells stand two to a row. Five tags make 3 rows; with a cell height of 200 and a view of 450 the
// limit is 600 - 450 = 150, so cell 4, in row 2, asks for 400 and gets 150. That keeps the list
// from scrolling past its end.
void BookPopup::MoveToCell(int index) {
  if (_isMove) return;
  const int rows = static_cast<int>(std::ceil(std::ssize(_pairs) * 0.5));
  const float limit = _cellHeight * static_cast<float>(rows) - _scroll->LocalRect().height;
  const float target = std::min(_cellHeight * static_cast<float>(index / 2), limit);
  Tween::LocalMoveY(_content, target, 1);
  // Further red cells of the same Refresh now return at the top, so the first one decides where
  // the list goes.
  _isMove = true;
}

void BookPopup::SetItemRed(const ItemCategoryData& row) {
  for (const auto& cell : _cells) {
    // Hidden cells stand for no group at present and are passed over.
    if (cell->IsActiveSelf()) cell->SetRed(static_cast<int>(row.BookTagType));
  }
}

int BookPopup::CountRed() {
  // A reference to the shared total, not a copy: counting here also updates what BookButton reads
  // in OnEnable. It starts from 0 because the loop adds to it.
  int& red = DataItem::AllRedCount();
  red = 0;
  for (const auto& row : GameData::All<ItemCategoryData>()) {
    if (!IsMember(row)) continue;
    for (const ItemType item : DataItem::GetItemTypes(ItemBook::CategoryOf(row))) red += Red(item);
  }
  return red;
}

namespace {

/// The lobby's way into the book, with a mark while something waits to be claimed.
class BookButton final : public Component {
 public:
  void Describe(Fields& f) override { f("RedIcon", _redIcon).Required(); }

  void Inject(Container&) override {
    // The book waits for its quest.
    IContentPossible::ObsPossibleBook().Subscribe(this, [this](bool open) { GetObject().SetActive(open); });
    ScreenController::Instance()->ScreenState().Subscribe(this, [this](ScreenState screen) {
      // Walks all items again on each return to the lobby, since rewards may have been claimed or
      // items found meanwhile.
      if (screen == ScreenState::Lobby) _redIcon->SetActive(BookPopup::CountRed() > 0);
    });
  }

 private:
  void OnWake() override {
    GetComponent<Button>()->OnClick.Add(this, [] {
      LobbyClicks::PlaySound();
      UIViewController::ShowView(ViewDB::Book);
    });
  }
  // Uses the total from the last count, which spares walking all the items whenever the button
  // appears.
  void OnEnable() override { _redIcon->SetActive(DataItem::AllRedCount() > 0); }

  Ref<SceneObject> _redIcon;
};
REGISTER_COMPONENT(BookButton);

}  // namespace
