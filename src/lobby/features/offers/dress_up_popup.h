#pragma once

#include <string>
#include <vector>

#include "cooking/ui/content_packs/override_type.h"
#include "views/base_popup.h"

class Toggle;
class View_Content_Bundle;
class Window_Character_Options;
class Window_Effect_Options;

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

  /// Applies the pending choice of the open tab, or clears the tab's kind for the classic look, and closes.
  void Confirm();
  void OpenTab(int index);
  const std::string& ActiveKey() const { return _activeKey; }
  const Ref<Window_Character_Options>& Character() const { return _character; }
  const Ref<Window_Effect_Options>& Chef() const { return _chef; }
  const Ref<Window_Effect_Options>& Effect() const { return _effect; }

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnDressConfirm(const DressConfirm& e) { _activeKey = e.Key; }
  static OverrideType KindOf(int tab);

  std::vector<Ref<Toggle>> _tabs;
  Ref<View_Content_Bundle> _bundle;
  Ref<Window_Character_Options> _character;
  /// The map effects and the kitchen decor share one page.
  Ref<Window_Effect_Options> _chef, _effect;
  int _currentIndex = -1;
  std::string _activeKey;
  bool _wired = false;
};
