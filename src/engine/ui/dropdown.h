#pragma once

#include <string>
#include <vector>

#include "engine/ui/button.h"

class Text;
class Transform;

/// A choice among a few texts. A tap opens the list of options; a tap on one picks it and closes the list. Its
/// caption shows the picked option; with none picked (-1) it is empty.
class Dropdown final : public Clickable {
 public:
  void Describe(Fields& f) override;

  void ClearOptions();
  void AddOptions(const std::vector<std::string>& options);
  const std::vector<std::string>& Options() const { return _options; }
  /// The picked option's index, or -1.
  int Value() const { return _value; }
  /// Out of range means none. A change notifies.
  void SetValue(int value) { Set(value, true); }
  void SetValueWithoutNotify(int value) { Set(value, false); }
  /// The picked option's text; empty with none.
  std::string CaptionText() const;

  bool IsOpen() const;
  void Open();
  void Close();

  EventList<int> OnValueChanged;

 protected:
  void OnWake() override;
  void OnDisable() override;
  void OnClicked() override;

 private:
  void Set(int value, bool notify);
  void Pick(int value);
  void BuildList();
  void RaiseList();
  void ShowCaption();

  Ref<Text> _caption;
  Ref<SceneObject> _list;
  Ref<Transform> _optionsRoot;
  Ref<SceneObject> _optionTemplate;
  std::vector<std::string> _options;
  std::vector<Ref<SceneObject>> _rows;
  int _value = -1;
  bool _built = false;
};
