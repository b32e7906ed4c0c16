#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "views/base_popup.h"

class Button;
class SceneObject;
class Text;
enum class SystemLanguage;

/// One language of the list. The current one shows its off look, and cannot be chosen.
class LanguageItemView final : public Component {
 public:
  void Describe(Fields& f) override;

  void SetLanguage(int index, std::string_view languageName);
  void SetOnOff(bool onOff);
  const Ref<Button>& Selectable() const { return _btnLanguage; }

 private:
  Ref<Button> _btnLanguage;
  Ref<SceneObject> _btnLanguageOff;
  Ref<Text> _textName, _textNameOff;
};

/// Every language that has texts, in two columns. Choosing one saves it and starts the game again from the title.
class LanguagePopup final : public BasePopup {
 public:
  static constexpr float RowHeight = 160;

  void Describe(Fields& f) override;
  void Inject(Container& container) override;

  void OnButtonClicked(std::string languageName);
  static void SetCookLanguage(std::string_view languageName);
  /// The cooking side's locale for a language of the list; names match exactly.
  static SystemLanguage CookLocaleOf(std::string_view languageName);
  /// Two columns of rows, less the gap below the last.
  static float ListHeight(int items) { return static_cast<float>((items + 1) / 2) * RowHeight - 10; }

 protected:
  void OnStartShow() override;

 private:
  std::shared_ptr<struct UserData> _user;
  Ref<Transform> _itemParent;
  std::vector<Ref<LanguageItemView>> _btnLanguages;
  bool _initialized = false;
};
