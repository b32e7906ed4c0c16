#pragma once

#include <string_view>
#include <vector>

#include "lobby/board/popups/view_list.h"
#include "lobby/data/item_type.h"
#include "lobby/ui/views/base_popup.h"

class ItemInfoCell;
class ScrollView;
class Slider;
class Text;
namespace GameData {
struct ItemCategoryData;
}

/// The item handbook: one tab of chains, with the rewards for finding their items.
class ItemInfoPopup final : public BasePopup {
 public:
  using Categories = std::vector<const GameData::ItemCategoryData*>;

  /// What every information button calls. `isShowSelect` frames the item.
  static void CheckAndShow(ItemType item, bool isShowSelect);
  /// Those of a tab, in the order of the table.
  static Categories GetcategoryDatas(BookTagType tab);

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  /// The item's tab, scrolled to its chain.
  void ShowSingle(ItemType item, bool isShowSelect);
  /// With `toFirstReward`, it scrolls to the first chain that has something to claim.
  void ShowType(std::string_view titleTerm, Categories categories, bool toFirstReward);
  /// After a claim.
  void Refresh();

 private:
  void ScrollTo(ItemCategory category);
  void OnClickJumpRewardPos();

  ViewList<ItemInfoCell> _cells;
  Ref<Text> _title;
  Ref<ScrollView> _scroll;
  Ref<Slider> _progress;
  Ref<Text> _progressText;
  Ref<SceneObject> _findRewardButton;
  Ref<Text> _rewardCountText;
  Categories _categories;
  ItemType _framed = ItemType::None;
};
