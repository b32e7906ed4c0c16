#pragma once

#include <map>
#include <vector>

#include "base/enum.h"
#include "views/base_popup.h"

class BookContentCell;
class Slider;
class Text;
class Transform;
DECLARE_NAMED_ENUM(ItemCategory);
namespace GameData {
struct ItemCategoryData;
}

/// The collection book: one cell for each of its tags, with what has been found and what waits to be claimed.
class BookPopup final : public BasePopup {
 public:
  using Rows = std::vector<const GameData::ItemCategoryData*>;

  /// None until it has been made.
  static Ref<BookPopup> Instance();

  void Describe(Fields& f) override;
  void Inject(Container& container) override;
  void Show(bool instant = false, const ViewArguments& arguments = {}) override;
  /// After a claim: the red marks of that row's tag.
  void SetItemRed(const GameData::ItemCategoryData& row);
  /// The count behind the lobby's button, made anew.
  static int CountRed();

 private:
  void OnDisable() override { _isMove = false; }
  void Refresh();
  void MoveToCell(int index);

  Ref<Transform> _content;
  Ref<BookContentCell> _cellTemplate;
  Ref<Slider> _slider;
  Ref<Text> _sliderText;
  Ref<Transform> _scroll;
  float _cellHeight = 300;
  std::vector<Ref<BookContentCell>> _cells;
  std::map<int, Rows> _pairs;
  bool _isMove = false;
};
