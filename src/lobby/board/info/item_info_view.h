#pragma once

#include <string_view>

#include "base/geometry.h"
#include "engine/scene/component.h"
#include "ids/item_type.h"

class Image;
class Text;

/// Gives the image the item's picture: pale until it is collected, and grey while it is only known from a quest.
/// False if the player has never met it.
bool ShowAsDiscovered(Image& icon, ItemType item);

/// A tile for an item or a currency, whose button opens the item in the handbook. Only the icon is required.
class ItemInfoView final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override { op("OnInfoButtonClicked", &ItemInfoView::OnInfoButtonClicked); }

  /// "Diamond", "Coin", "Energy" or an item's name. Anything else is logged.
  void SetItemInfo(std::string_view key);
  void SetItemInfo(ItemType type);
  /// Shows how far the item is discovered. With `checkHas`, an unmet one is a question mark.
  void SetItemInfo(ItemType type, bool checkHas);

  void SetLevel(bool on);
  void SetWeb(bool on);
  void SetQuestion(bool on);
  /// Leaves only the picture and the name.
  void HideExtras();
  /// A question mark that stands for no item.
  void SetUnknown();
  Vector3 GetIconPos() const;

 private:
  void SetPlainIcon(ItemType type);
  void OnInfoButtonClicked();

  Ref<Image> _icon;
  Ref<SceneObject> _question;
  Ref<SceneObject> _web;
  Ref<Text> _name;
  Ref<Text> _level;
  bool _isShowJumpSelect = true;
  /// None while there is nothing to look up.
  ItemType _type = ItemType::None;
};
