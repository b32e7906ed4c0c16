#pragma once

#include <vector>

#include "cooking/ui/windows/controller_window.h"
#include "platform/device.h"

class ScrollView;
class Toggle;
class Window_Languages;

/// One language of the list, on while it is the kitchens' own.
class Item_Language final : public Component {
 public:
  void Describe(Fields& f) override;
  void Setup(Window_Languages& window, size_t index, size_t count);

  SystemLanguage Language = SystemLanguage::Unknown;
  Ref<::Toggle> Toggle;
};

/// The kitchens' languages: the ones that have texts, one row each.
class Window_Languages final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void Init();
  void OnToggleValueChanged(SystemLanguage language, bool on);

  const std::vector<Ref<Item_Language>>& Items() const { return _items; }
  const Ref<ScrollView>& List() const { return _scrollRect; }

 private:
  Ref<ScrollView> _scrollRect;
  std::vector<Ref<Item_Language>> _items;
};
