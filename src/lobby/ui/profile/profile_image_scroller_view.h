#pragma once

#include <vector>

#include "engine/scene/component.h"

class Image;
class ScrollView;
class ProfileImageScrollerView;

/// One of the lobby's profile pictures in the scroller: a lock until the player owns it, a tick while it is chosen.
class ProfileImageItemView final : public Component {
 public:
  void Describe(Fields& f) override;
  void Setup(ProfileImageScrollerView& owner, int index, bool owned, bool selected);
  void SetSelected(bool selected);
  int Index() const { return _index; }
  bool IsOwned() const { return _owned; }
  bool IsSelected() const { return _selected; }

 private:
  void OnWake() override;
  void OnClick();

  Ref<Image> _picture;
  Ref<SceneObject> _lock, _tick;
  Ref<ProfileImageScrollerView> _owner;
  int _index = 0;
  bool _owned = false, _selected = false;
};

/// The lobby's profile pictures in a row, in the order the profile-image controller gives: a tap on an owned one
/// chooses it, a tap on a locked one tells how it is won. Without that controller (away from the lobby) it hides.
class ProfileImageScrollerView final : public Component {
 public:
  void Describe(Fields& f) override;
  /// Lists the pictures afresh, with `selected` chosen.
  void Show(int selected);
  int Selected() const { return _selected; }
  const std::vector<Ref<ProfileImageItemView>>& Items() const { return _items; }
  void OnItemTapped(const ProfileImageItemView& item);

 private:
  Ref<ProfileImageItemView> Slot(size_t index);

  Ref<ScrollView> _scroll;
  Ref<Transform> _content;
  Ref<ProfileImageItemView> _itemSample;
  std::vector<Ref<ProfileImageItemView>> _items;
  int _selected = 0;
};
