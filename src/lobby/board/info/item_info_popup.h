#pragma once

#include <string_view>

#include "engine/tween/tween.h"
#include "lobby/board/info/item_book.h"
#include "lobby/board/popups/view_list.h"
#include "views/base_popup.h"

class ItemCategoryPage;
class ItemInfoCell;
class ScrollView;
class Slider;
class Text;

/// The item handbook: one tab of chains at a time, with the rewards for discovering them.
class ItemInfoPopup final : public BasePopup {
 public:
  /// What every item's information button calls. With `isShowSelect` the item is framed.
  static void CheckAndShow(ItemType item, bool isShowSelect);
  /// None until it has first been opened.
  static Ref<ItemInfoPopup> Instance();

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Inject(Container& container) override;

  /// Shows the item's tab, and scrolls to its chain.
  void ShowSingle(ItemType item, bool isShowSelect);
  /// Shows these chains from the top, or from their first waiting reward.
  void ShowType(std::string_view titleTerm, const ItemBook::Pages& pages, bool isMoveFirstRewardPos);
  /// Shows the item's chain alone.
  void ShowCategory(ItemType item);
  /// Changes the tab if the item is on another.
  void GoJumpItem(ItemType item, bool isShowSelect);
  /// Counts the whole book's waiting rewards into `DataItem::AllRedCount` and the badge.
  void RefreshRewardCount();
  /// Marks what the flower garden's lesson points at.
  void Tutorial();

 private:
  void OnEnable() override { RefreshRewardCount(); }
  void OnStartHide() override;
  void Open(std::string_view titleTerm, bool isTab);
  void ShowProgress();
  void ScrollTo(const Transform& cell);
  void OnClickJumpRewardPos();

  Ref<Text> _title;
  Ref<SceneObject> _tab;
  Ref<ItemCategoryPage> _single;
  Ref<ScrollView> _scroll;
  Ref<Slider> _progress;
  Ref<Text> _progressText;
  Ref<SceneObject> _findReward;
  Ref<Text> _rewardCount;

  ItemBook::Pages _pages;
  ViewList<ItemInfoCell> _cells;
  size_t _jumpedCell = 0;
  Tween _scrolling;
};
