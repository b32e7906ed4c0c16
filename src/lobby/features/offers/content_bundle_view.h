#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Button;
class Image;
class Text;
struct CustomContentPack_Loaded;
struct CustomContentPack_Removed;

/// One whole pack of the dress-up's packs tab, or the classic look when its name is empty.
class Item_Content_Bundle final : public Component {
 public:
  void Describe(Fields& f) override;

  /// An empty name makes it the classic look's entry.
  void Setup(const std::string& pack);
  /// The entry's tap: picks it, or, when it was picked, falls back to the first entry.
  void Switch();
  bool IsEnabled() const { return _selected; }
  bool IsEmpty() const { return _contentName.empty(); }
  const std::string& ContentName() const { return _contentName; }

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnLoaded(const CustomContentPack_Loaded& e);
  void OnRemoved(const CustomContentPack_Removed&);
  void SetOn(bool on);
  bool IsActive() const;

  Ref<Button> _switchButton;
  Ref<SceneObject> _onObject, _offObject;
  Ref<Text> _name;
  Ref<Image> _icon;
  std::string _contentName;
  bool _selected = false;
};

/// The dress-up's packs tab: the classic look first, then every whole pack the player owns.
class View_Content_Bundle final : public Component {
 public:
  void Describe(Fields& f) override;

  void Show();
  /// Builds the list again and marks the new packs seen.
  void Open();
  /// Brings the picked entry into view.
  void Scroll();
  const std::vector<Ref<Item_Content_Bundle>>& Items() const { return _packItems; }

 private:
  void OnEnable() override;
  void Build();

  Ref<Item_Content_Bundle> _itemTemplate, _emptyItem;
  Ref<Transform> _itemsHolder;
  Ref<SceneObject> _hintItem;
  /// Builds itself each time it appears, where no popup around it does.
  bool _showOnEnable = false;
  std::vector<Ref<Item_Content_Bundle>> _packItems;
  Ref<Item_Content_Bundle> _selected;
  Tween _scroll;
};
