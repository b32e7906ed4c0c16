// What a chest or a producer can give, four to a row.

#include <algorithm>
#include <any>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "lobby/board/info/item_info_view.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/data/rows/producer_rows.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/ui/views/base_popup.h"
#include "utils/lobby/term_format.h"

namespace {

constexpr int Columns = 4;
constexpr float RowHeight = 330;

class ChestInfoPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Slots", _itemInfos).Required();
    f("Icon", _imgItemIcon).Required();
    f("Title", _textTitleName).Required();
    f("Panel", _panelRect).Required();
  }

  void Show(bool instant, const ViewArguments& arguments) override {
    if (!arguments.empty()) {
      if (const auto* item = std::any_cast<ItemType>(&arguments[0])) return Show(*item);
    }
    BasePopup::Show(instant, arguments);
  }

  void Show(ItemType item) {
    _currentItemType = item;
    SetDatas(item);
    AtlasConfig::Instance().SetItemIcon(item, _imgItemIcon);
    _textTitleName->SetText(AppUtils::TermFormat(DataItem::GetNameLocKey(item)));
    for (int i = 0; i < std::ssize(_itemInfos); ++i) {
      const auto& slot = _itemInfos[i];
      slot->SetActive(i < std::ssize(_itemTypes));
      if (i >= std::ssize(_itemTypes)) continue;
      slot->SetItemInfo(_itemTypes[i].first);
      slot->SetLevel(true);
      slot->SetWeb(_itemTypes[i].second);
      slot->SetQuestion(false);
    }
    const int count = static_cast<int>(_itemTypes.size());
    const Vector2 size = _panelRect->SizeDelta();
    // Rows of four; an empty list keeps one row.
    _panelRect->SetSizeDelta({size.x, RowHeight * static_cast<float>(std::max(count - 1, 0) / Columns) + RowHeight});
    BasePopup::Show(false, {});
  }

  /// The first of its disposable producer, chest or recharging producer; a producer's webbed products show so.
  void SetDatas(ItemType item) {
    _itemTypes.clear();
    const auto* data = DataItem::GetData(item);
    if (!data) return;
    if (const auto* producer = data->DisposableProduct.Get()) {
      for (const auto& name : producer->Items) _itemTypes.emplace_back(DataItem::GetItemType(name), producer->IsLock);
    } else if (const auto* chest = data->Chest.Get()) {
      for (const auto& name : chest->Items) _itemTypes.emplace_back(DataItem::GetItemType(name), false);
    } else if (const auto* reaching = data->ReachingProduct.Get()) {
      for (const auto& name : reaching->Items) _itemTypes.emplace_back(DataItem::GetItemType(name), false);
    }
  }

 private:
  std::vector<Ref<ItemInfoView>> _itemInfos;
  Ref<Image> _imgItemIcon;
  Ref<Text> _textTitleName;
  Ref<Transform> _panelRect;
  std::vector<std::pair<ItemType, bool>> _itemTypes;
  ItemType _currentItemType = ItemType::None;
};
REGISTER_COMPONENT(ChestInfoPopup);

}  // namespace

/// The garden's four producers, which the chest window leaves out.
bool ExceptedReachingProduct(ItemType type) {
  using enum ItemType;
  return type == hua_shui_chanpin_01 || type == hua_turang_chanpin_01 || type == hua_guo_chanpin_01 ||
         type == hua_guang_chanpin_01;
}
