// What a chest or a producer can give, four to a row, and the button of the selected item that opens it.

#include "lobby/board/popups/chest_info_popup.h"

#include <algorithm>
#include <any>
#include <optional>
#include <vector>

#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/board/info/item_info_view.h"
#include "lobby/board/item_select_controller.h"
#include "lobby/board/items/item_content.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/data/rows/producer_rows.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/term_format.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

constexpr int Columns = 4;
constexpr float RowHeight = 330;

// Works with a fixed set of slots from the scene, which are switched on or off for each list
// instead of being created.
class ChestInfoPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Slots", _itemInfos).Required();
    f("Icon", _imgItemIcon).Required();
    f("Title", _textTitleName).Required();
    f("Panel", _panelRect).Required();
    // Not required, so `_frame` may be null and is checked before it is resized.
    f("Frame", _frame);
  }

  void Show(bool instant, const ViewArguments& arguments) override {
    if (!arguments.empty()) {
      // The pointer form of `any_cast` gives null for another type instead of throwing, so such
      // arguments fall through to the base popup.
      if (const auto* item = std::any_cast<ItemType>(&arguments[0])) return Show(*item);
    }
    BasePopup::Show(instant, arguments);
  }

  void Show(ItemType item) {
    _currentItemType = item;
    SetDatas(item);
    AtlasConfig::Instance().SetItemIcon(item, _imgItemIcon);
    _textTitleName->SetText(AppUtils::TermFormat(DataItem::GetNameLocKey(item)));
    // Runs over the slots and not the items, so slots left over from a longer list are hidden.
    // With five items, slots 0 to 4 are shown and the rest are switched off.
    for (int i = 0; i < std::ssize(_itemInfos); ++i) {
      const auto& slot = _itemInfos[i];
      slot->SetActive(i < std::ssize(_itemTypes));
      if (i >= std::ssize(_itemTypes)) continue;
      slot->SetItemInfo(_itemTypes[i].first);
      slot->SetLevel(true);
      // The flag is the producer's `IsLock`; items of chests and reaching products carry false.
      slot->SetWeb(_itemTypes[i].second);
      slot->SetQuestion(false);
    }
    const int count = static_cast<int>(_itemTypes.size());
    const Vector2 size = _panelRect->SizeDelta();
    // Rows of four; an empty list keeps one row.
    const float extraRows = static_cast<float>(std::max(count - 1, 0) / Columns);
    // The row count comes from an integer division: four items give 3 / 4 = 0 extra rows and a
    // height of 330, five give 4 / 4 = 1 and a height of 660.
    _panelRect->SetSizeDelta({size.x, RowHeight * extraRows + RowHeight});
    // The frame around them grows with the list, so that the last row stays clear of the hint.
    if (_frame) {
      // The original height is read once, before the first resize, and later calls add to that.
      // Reading it each time would make the frame grow with every opening. From 900, five items
      // give 1230, and four items afterwards give 900 again.
      if (!_frameHeight) _frameHeight = _frame->SizeDelta().y;
      _frame->SetSizeDelta({_frame->SizeDelta().x, *_frameHeight + RowHeight * extraRows});
    }
    // The qualified call goes straight to the base class and not back into the override above.
    BasePopup::Show(false, {});
  }

  void SetDatas(ItemType item) { _itemTypes = ChestInfoItems(item); }

 private:
  std::vector<Ref<ItemInfoView>> _itemInfos;
  Ref<Image> _imgItemIcon;
  Ref<Text> _textTitleName;
  Ref<Transform> _panelRect;
  Ref<Transform> _frame;
  std::optional<float> _frameHeight;
  std::vector<std::pair<ItemType, bool>> _itemTypes;
  ItemType _currentItemType = ItemType::None;
};
REGISTER_COMPONENT(ChestInfoPopup);

/// Shows what the selected chest or producer may give. The garden's own producers keep their lists to themselves.
class ChestInfoButton final : public Component {
 public:
  void Inject(Container& container) override {
    container.Fill(_selection);
    GetComponent<Button>()->OnClick.Add(this, &ChestInfoButton::OnClick);
    // The button follows the selection and hides itself when nothing is selected or the selected
    // item has nothing to show.
    _selection->Select().Subscribe(this, [this](const Ref<ItemContent>& item) { SetActive(CanShow(item)); });
  }

 private:
  // The null test must come first, as the other two read the item's type. An item without a list
  // is refused, so the popup is not opened empty from here.
  static bool CanShow(const Ref<ItemContent>& item) {
    return item && !ExceptedReachingProduct(item->ItemType()) && !ChestInfoItems(item->ItemType()).empty();
  }

  void OnClick() {
    const Ref<ItemContent> item = _selection->Select().Value();
    // The selection is read afresh at the click and tested again, so the popup gets the item
    // selected at that moment.
    if (!CanShow(item)) return;
    LobbyClicks::PlaySound();
    UIViewController::ShowView(ViewDB::ChestInfo, item->ItemType());
  }

  Ref<ItemSelectController> _selection;
};
REGISTER_COMPONENT(ChestInfoButton);

}  // namespace

// Only the first source found is used: a disposable product comes before a chest, and a chest
// before a reaching product. Order and duplicates stay as the row lists them. An unknown type or
// one without a source gives an empty list, which keeps the button hidden.
std::vector<std::pair<ItemType, bool>> ChestInfoItems(ItemType item) {
  std::vector<std::pair<ItemType, bool>> items;
  const auto* data = DataItem::GetData(item);
  if (!data) return items;
  if (const auto* producer = data->DisposableProduct.Get()) {
    for (const auto& name : producer->Items) items.emplace_back(DataItem::GetItemType(name), producer->IsLock);
  } else if (const auto* chest = data->Chest.Get()) {
    for (const auto& name : chest->Items) items.emplace_back(DataItem::GetItemType(name), false);
  } else if (const auto* reaching = data->ReachingProduct.Get()) {
    for (const auto& name : reaching->Items) items.emplace_back(DataItem::GetItemType(name), false);
  }
  return items;
}

// Compares exact types, so a further producer is excluded only once it is added here.
// `ChestInfoItems` does not consult this; the button does.
bool ExceptedReachingProduct(ItemType type) {
  using enum ItemType;
  return type == hua_shui_chanpin_01 || type == hua_turang_chanpin_01 || type == hua_guo_chanpin_01 ||
         type == hua_guang_chanpin_01;
}
