#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/task.h"
#include "cooking/state/config/level_target.h"
#include "cooking/ui/boosters/booster_windows.h"
#include "cooking/ui/windows/controller_window.h"
#include "ids/booster_name.h"
#include "ids/lose_type.h"
#include "ids/price_info.h"

class Button;
class Image;
class Text;
struct Booster_CountChange;
struct Window_Appear;
struct Window_Hide;

/// Before a lost kitchen is really lost: a booster that would save it, owned, bought for spoons or, for a second
/// chance, won by a video. Declining leads on to the warnings or to the lose window.
class Window_Lose_Use_Booster final : public Window_Base {
 public:
  static constexpr const char* LimitTitlePrefix = "KitchenUI.Window_Lose_Use_Booster.Title.SecondChance";
  static constexpr const char* ButtonWithSpoonLocKey = "CommonUI.Window_Buy_Booster.Buy";

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void Show(std::vector<BoosterName> boosters, float delay, LoseType loseType, LevelLimit::Types limitType);
  void Show(std::vector<BoosterName> boosters) { Show(std::move(boosters), 0, LoseType::Targets, {}); }
  void Hide() { Controller().Hide(); }
  bool ContainsSecondChanceBooster() const;
  void OnSelect(BoosterName booster);
  void OnUse();
  /// For the automatic player: the use, behind the debug gate.
  void ForceUse();
  void OnShowVideo();
  Task<> WatchSecondChance();
  /// Also shows the video button for a second chance that the player lacks, when a video is ready.
  void CanShowVideoAdButtonForBooster(BoosterName booster);
  void OnVideoShown(bool completed);

  const std::optional<BoosterName>& SelectedBooster() const { return _selectedBooster; }
  bool IsBoosterUsed() const { return _boosterUsed; }

  std::vector<Info_Booster_Window> Setups;
  Ref<Text> Action;
  Ref<Text> Choose;
  Ref<SceneObject> UseInvalid;
  Ref<Button> UseButton;
  Ref<Button> ShowVideoButton;
  Ref<Image> TitleIcon;
  std::string UseActionId;
  std::string BuyActionId;
  Ref<SceneObject> ButtonSpoons;
  Ref<Text> ConfirmText;
  Ref<Text> BoosterPrice;
  Ref<SceneObject> UseTextObj;

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnWindowAppear(const Window_Appear& e);
  void OnWindowHide(const Window_Hide& e);
  void OnBoosterCountChange(const Booster_CountChange& e);

  void Init();
  void UpdateRows();
  void SelectBooster(BoosterName booster);
  void UseBooster(BoosterName booster);
  void BuyBooster(BoosterName booster);
  void Bought(BoosterName booster, const PriceInfo& price);
  void UpdateConfirmButton(BoosterName booster, int spoons);
  void TrackUserSelection(const std::string& selection) const;
  void SendOfferStatistics() const;
  void BoosterNotUsed();
  std::string UsageText(BoosterName booster) const;
  const Info_Booster_Window* Row(BoosterName booster) const;

  bool _boosterUsed = false;
  bool _inited = true;
  std::vector<BoosterName> _boosters;
  std::vector<const Info_Booster_Window*> _activeBoosters;
  std::optional<BoosterName> _selectedBooster;
  LoseType _loseType = LoseType::Targets;
  LevelLimit::Types _limitType = LevelLimit::Types::DontUseBoosters;
};
