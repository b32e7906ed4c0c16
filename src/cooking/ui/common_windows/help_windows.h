#pragma once

#include <vector>

#include "cooking/kitchen/ui/window_help_info.h"
#include "cooking/ui/windows/controller_window.h"
#include "ids/level_id.h"

class Button;
class Text;

/// The list of help topics: each opens its page over the list, which waits beneath.
class HelpWindow final : public Window_Base {
 public:
  struct HelpButton {
    void Describe(Fields& f);

    HelpType Type = HelpType::None;
    Ref<Button> Trigger;
  };

  void Describe(Fields& f) override;

  void Show() { Controller().Show(); }
  void ShowInfo(HelpType type);

  std::vector<HelpButton> Buttons;

 private:
  void OnWake() override;
};

/// In a region's upgrades: which town a level belongs to.
class Window_Upgrade_Notice final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override { op("OnButtonOk", &Window_Upgrade_Notice::OnButtonOk); }

  void Show(const LevelId& level);
  void OnButtonOk();

  Ref<Text> Description, ButtonText;
};
