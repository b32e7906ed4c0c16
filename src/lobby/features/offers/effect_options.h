#pragma once

#include <string>
#include <vector>

#include "cooking/ui/content_packs/override_type.h"
#include "engine/tween/tween.h"
#include "utils/cooking/holder_instances.h"

class Button;
class Image;
class Text;

/// A row of an option page that stands for one pack, or the classic look when its name is empty.
class IDecorItem {
 public:
  virtual ~IDecorItem() = default;
  virtual void Setup(OverrideType type, const std::string& pack) = 0;
  virtual void SetState(bool selected) = 0;
  virtual SceneObject& gameObject() = 0;
};

/// A chef's outfit: a tap picks it, and a tap on the picked one goes back to the classic chef.
class Item_Chef_View final : public Holder_Instances<Item_Chef_View>, public IDecorItem {
 public:
  void Describe(Fields& f) override;

  void Setup(OverrideType type, const std::string& pack) override;
  void SetState(bool selected) override;
  SceneObject& gameObject() override { return GetObject(); }
  const std::string& ContentPack() const { return _packName; }
  bool IsSelected() const { return _selected; }
  void OnClickButton();

 private:
  void OnWake() override;

  Ref<Image> _chefImage;
  Ref<SceneObject> _checkMark;
  Ref<Button> _button;
  Ref<Text> _text;  // the outfit's name under its picture
  std::string _packName;
  bool _selected = false;
};

/// A pack's kitchen decor or map effect, in the same way; every decor row shown at once is one choice.
class Item_Decor_View final : public Holder_Instances<Item_Decor_View>, public IDecorItem {
 public:
  void Describe(Fields& f) override;

  void Setup(OverrideType type, const std::string& pack) override;
  void SetState(bool selected) override;
  SceneObject& gameObject() override { return GetObject(); }
  const std::string& ContentPack() const { return _itemName; }
  bool IsSelected() const { return _selected; }
  void OnClickButton();

 private:
  void OnWake() override;
  void ShowMarks();

  Ref<Image> _icon;
  std::vector<Ref<SceneObject>> _checkMark;
  Ref<Button> _button;
  Ref<Text> _text;
  std::string _itemName;
  bool _selected = false;
  OverrideType _viewType = OverrideType::Unknown;
};

/// A page of the dress-up for one kind of look: the classic one, then each owned pack that brings that kind.
class Window_Effect_Options final : public Component {
 public:
  void Describe(Fields& f) override;

  void Show(OverrideType type);
  /// Brings the chosen row into view.
  void Scroll();
  OverrideType Type() const { return _type; }
  const Ref<SceneObject>& Selected() const { return _selected; }

 private:
  Ref<SceneObject> Row(size_t index);

  /// Its own row is the classic look's; the packs' rows are copies of it.
  Ref<SceneObject> _rowTemplate;
  Ref<Transform> _rowsHolder;
  Ref<Text> _title;
  OverrideType _type = OverrideType::MapEffect;
  std::vector<Ref<SceneObject>> _rows;
  Ref<SceneObject> _selected;
  Tween _scroll;
};
