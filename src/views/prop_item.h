#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class Button;
class Image;
class Text;

/// One reward, booster or prop in a list: an icon, perhaps a name and a count, a lock, a selected look and marks.
/// The setters answer the slot, so that calls chain.
class PropItem final : public Component {
 public:
  void Describe(Fields& f) override;

  /// A missing name or count hides its text; an empty one shows it empty.
  void Init(Sprite sprite, const std::optional<std::string>& name, const std::optional<std::string>& count);
  void Hide();
  PropItem& Lock(bool show);
  /// A selected slot hides its count.
  PropItem& Select(bool show);
  bool IsSelected() const;
  PropItem& SetLabel(std::string label);
  /// The latest callback gets the label on each tap; without one the slot takes no taps.
  PropItem& AddListener(Action<std::string> action);
  PropItem& Tag(int index, bool show);
  PropItem& UpdateName(const std::optional<std::string>& name);
  PropItem& UpdateCount(const std::optional<std::string>& count);

  const std::string& Label() const { return _label; }
  const Ref<Image>& Portrait() const { return _portrait; }
  const Ref<Text>& CountText() const { return _count; }

 private:
  void OnClick();
  void RefreshButton();

  std::string _label;
  Ref<Image> _portrait;
  Ref<SceneObject> _objName;
  Ref<Text> _name;
  Ref<Text> _count;
  std::vector<Ref<SceneObject>> _selected;
  std::vector<Ref<SceneObject>> _noSelected;
  Ref<SceneObject> _locked;
  Ref<Button> _button;
  std::vector<Ref<SceneObject>> _tagObjects;
  Action<std::string> _clickAction;
  bool _listening = false;
  bool _hasCount = false;
};
