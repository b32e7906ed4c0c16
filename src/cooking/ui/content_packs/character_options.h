#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Button;
class Image;
class Window_Character_Options;

/// A guest that an owned pack brings; several can be picked.
class Item_Character_View final : public Component {
 public:
  void Describe(Fields& f) override;

  void Setup(Window_Character_Options& window, const std::string& visitor);
  void SetDefaultState();
  const std::string& VisitorName() const { return _visitorName; }
  bool IsSelected() const { return _selected; }
  void OnClickButton();

 private:
  void OnWake() override;
  void ShowMarks(bool shown);

  Ref<Image> _visitorAvatar;
  std::vector<Ref<SceneObject>> _checkMark;
  Ref<Button> _button;
  Ref<Window_Character_Options> _window;
  std::string _visitorName;
  bool _selected = false;
};

/// The dress-up's page of guests: one row for each guest of the owned packs, up to ten of them picked.
class Window_Character_Options final : public Component {
 public:
  static constexpr int MaxSelected = 10;

  void Describe(Fields& f) override;

  void Show();
  bool CanSelect() const { return static_cast<int>(_selected.size()) < MaxSelected; }
  void Add(Item_Character_View& item);
  void Remove(Item_Character_View& item);
  /// Every row shows its marks as it stands.
  void DefaultState();
  void ClearAllSelect() { _selected.clear(); }
  /// In the order they were picked.
  std::vector<std::string> GetAllSelected() const;
  /// Brings the row picked last into view.
  void Scroll();

 private:
  Ref<Item_Character_View> _rowTemplate;
  Ref<Transform> _rowsHolder;
  /// Said while no pack brings a guest.
  Ref<SceneObject> _emptyPrompt;
  std::vector<Ref<Item_Character_View>> _rows;
  std::vector<Ref<Item_Character_View>> _selected;
  Tween _scroll;
};
