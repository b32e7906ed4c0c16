#pragma once

#include <string>
#include <vector>

#include "cooking/ui/content_packs/override_type.h"
#include "lobby/ui/views/base_popup.h"

class Image;
class Text;
class Toggle;
class View_Content_Bundle;

/// One choice of the dress-up's kind tabs: the classic look or an owned pack; on the visitors tab, one visitor.
class DressUpEntry final : public Component {
 public:
  void Describe(Fields& f) override;

  void Setup(const std::string& pack, OverrideType kind, bool on);
  /// A visitor that an owned pack brings; the classic picture stands in until its own has loaded.
  void SetupVisitor(const std::string& visitor, bool on);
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

/// The lobby's popup "DressUp": the player chooses which of their content packs dress the game, whole, the visitors
/// they bring, or one kind at a time (chef, map effect, kitchen decor), and confirms.
class DressUpPopup final : public BasePopup {
 public:
  /// An entry was picked; an empty key is the classic look.
  struct DressConfirm {
    std::string Key;
  };
  /// Tabs in their order.
  enum Tab { PacksTab = 0, VisitorsTab = 1, ChefTab = 2, MapEffectTab = 3, DecorTab = 4 };

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Show(bool instant, const ViewArguments& arguments) override;

  /// What a tap on an entry of the kind and visitor tabs does.
  void Pick(DressUpEntry& entry);
  /// Applies the pending choice of the open tab, or clears the tab's kind for the classic look, and closes.
  void Confirm();
  void OpenTab(int index);
  const std::string& ActiveKey() const { return _activeKey; }
  /// The visitors picked on the visitors tab, in the order they were picked.
  const std::vector<std::string>& PickedVisitors() const { return _visitors; }

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnDressConfirm(const DressConfirm& e) { _activeKey = e.Key; }
  static OverrideType KindOf(int tab);
  void Fill();
  void FillVisitors();
  Ref<DressUpEntry> EntryAt(size_t index);

  std::vector<Ref<Toggle>> _tabs;
  Ref<View_Content_Bundle> _bundle;
  Ref<SceneObject> _options, _noVisitors;
  Ref<DressUpEntry> _template;
  Ref<Transform> _list;
  std::vector<Ref<DressUpEntry>> _entries;
  std::vector<std::string> _visitors;
  int _currentIndex = -1;
  std::string _activeKey;
  bool _wired = false;
};
