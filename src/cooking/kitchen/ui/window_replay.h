#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cooking/state/config/level_target.h"
#include "cooking/ui/windows/controller_window.h"
#include "ids/booster_name.h"
#include "ids/lose_type.h"
#include "ids/sub_level_id.h"

class Button;
class Frame_Lose_Window_Targets;
class Booster_Button;
struct Window_Appear;
struct Window_Hide;

/// Over the lose window: the same level again, with boosters of the player's choice.
class Window_Replay final : public Window_Base {
 public:
  /// One slot of the row of boosters.
  struct Booster {
    BoosterName Id = BoosterName::EcoFood;
    /// Shows the stock or the endless timer itself, and sells the booster when there is none.
    Ref<Booster_Button> Prop;
    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void Show(const SubLevelId& subLevelId, std::optional<LevelTarget> target, LoseType loseType,
            std::optional<LevelLimit> levelLimit);
  void ReplayLevel();
  void OnButtonClose();
  void OnUpgradeButton();
  void OnClick_BoosterItem(BoosterName booster);

  /// In the order of choosing.
  std::vector<BoosterName> ChosenBoosters() const;

  std::vector<Booster> Boosters;
  Ref<Button> ReplayButton;
  Ref<Button> UpgradeButton;
  Ref<Frame_Lose_Window_Targets> TargetsFrame;

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnWindowAppear(const Window_Appear& e);
  void OnWindowHide(const Window_Hide& e);
  void SetupBoosters();
  void KeepOrder() const;

  LevelId _levelId;
  std::vector<Booster> _levelBoosters;
};
