#pragma once

#include <vector>

#include "engine/scene/component.h"

class Text;

/// Numbers the rows of the combo help: the first says three servings in a row, the next four, and so on.
class Loader_Combo_Text_Locale final : public Component {
 public:
  static constexpr const char* ComboTextId = "MapUI.HelpWindow.ComboHelp.ComboText";
  /// A combo begins with this many servings in a row.
  static constexpr int FirstStep = 3;

  void Describe(Fields& f) override;

  std::vector<Ref<Text>> ComboText;

 private:
  void OnStart() override;
};
