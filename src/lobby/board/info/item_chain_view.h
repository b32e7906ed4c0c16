#pragma once

#include "engine/scene/component.h"
#include "ids/item_type.h"
#include "lobby/board/popups/view_list.h"

class Image;
class Text;

/// One member of a chain: its picture once it is known, and its coins until they are claimed.
class UnlockItemInfoView final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override { op("Claim", &UnlockItemInfoView::Claim); }

  void SetView(ItemType item);
  void SetSelect(bool selected);
  /// The arrow to the next member.
  void SetIcon(bool show);
  ItemType CurrentItemType() const { return _item; }

 private:
  void SetButton();
  void Claim();

  Ref<Image> _icon;
  Ref<SceneObject> _question;
  Ref<SceneObject> _reward;
  Ref<Text> _level;
  Ref<SceneObject> _selection;
  Ref<SceneObject> _arrow;
  ItemType _item = ItemType::None;
};

/// A chain's members in level order, on the grid of its object.
class ItemChainView final : public Component {
 public:
  void Describe(Fields& f) override;

  void Show(ItemCategory category, ItemType selected);
  /// Frames that member and no other.
  void Select(ItemType item);

 private:
  unsigned _columns = 4;
  ViewList<UnlockItemInfoView> _members;
};
