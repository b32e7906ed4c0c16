#pragma once

#include <string>
#include <vector>

#include "cooking/ui/content_packs/override_type.h"
#include "lobby/ui/views/base_popup.h"

class Image;
class Text;
class Toggle;

/// One choice of the dress-up: the classic look, or an owned pack.
class DressUpEntry final : public Component {
 public:
  void Describe(Fields& f) override;

  void Setup(const std::string& pack, OverrideType kind, bool on);
  void SetOn(bool on);
  const std::string& Pack() const { return _pack; }
  bool IsOn() const { return _on; }

 private:
  Ref<SceneObject> _onObject, _offObject, _defaultIcon;
  Ref<Text> _name;
  Ref<Image> _icon;
  std::string _pack;
  bool _on = false;
};

/// The lobby's popup "DressUp": the player chooses which of their content packs dress the game, whole or one kind
/// at a time (chef, map effect, kitchen decor), and confirms.
class DressUpPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Show(bool instant, const ViewArguments& arguments) override;

  /// What a tap on an entry does.
  void Pick(DressUpEntry& entry);
  /// Applies the pending choice of the open tab, or clears the tab's kind for the classic look, and closes.
  void Confirm();
  void OpenTab(int index);
  const std::string& ActiveKey() const { return _activeKey; }

 private:
  static OverrideType KindOf(int tab);
  void Fill();

  std::vector<Ref<Toggle>> _tabs;
  Ref<DressUpEntry> _template;
  Ref<Transform> _list;
  std::vector<Ref<DressUpEntry>> _entries;
  int _currentIndex = -1;
  std::string _activeKey;
  bool _wired = false;
};
