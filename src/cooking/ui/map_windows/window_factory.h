#pragma once

#include <string>
#include <vector>

#include "base/delegate.h"
#include "cooking/ui/windows/controller_window.h"
#include "engine/render/sprite.h"

class Button;
class Image;
class Text;
struct Factory_TimerChange;
struct Window_Appear;

/// The bakery's upgrade: its batch now and at the next level, how long a batch bakes, the price, and its level bar.
class Window_Factory_Upgrade final : public Window_Base {
 public:
  static constexpr const char* CakeTimeLocaleFmt = "MapUI.Window_Factory_Upgrade.RestoreTimeText";

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void Init();
  void OnUpgradePressed();

  Ref<Text> CostText, AmountText, CakeCountText, DiffText, CakeTimeText;
  Ref<SceneObject> Stars;
  Ref<Image> BestIcon;
  Ref<Button> UpgradeButton;
  std::vector<Ref<SceneObject>> LevelObjs;
  Ref<SceneObject> LevelPointer;
  Ref<Image> LevelProgress;
  /// What the next level brings, which the best bakery has not.
  std::vector<Ref<SceneObject>> NextObjs;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnWindowAppear(const Window_Appear& e);
  void SetupBar(int level, int maxLevel);

  /// Where the pointer rests at the foot of the bar, so that it is placed afresh at each set-up.
  float _pointerRestY = 0;
};

/// Before a batch is taken that the stock cannot hold whole: what fits, and what would be lost.
class Window_Factory_Almost_Full final : public Window_Base {
 public:
  static constexpr float MinProgress = 0.08f;
  static constexpr const char* CakesSingular = "MapUI.FactoryAllmostFullWindow.Singular";
  static constexpr const char* CakesPlural0 = "MapUI.FactoryAllmostFullWindow.Plural_0";
  static constexpr const char* CakesPlural1 = "MapUI.FactoryAllmostFullWindow.Plural_1";
  static constexpr const char* CakeCountText = "MapUI.FactoryAllmostFullWindow.CakeCountText";
  static constexpr const char* CollectBtnText = "MapUI.FactoryAllmostFullWindow.CollectButton";
  static constexpr const char* Description0Text = "MapUI.FactoryAllmostFullWindow.DescriptionText_0";
  static constexpr const char* Description1Text = "MapUI.FactoryAllmostFullWindow.DescriptionText_1";
  static constexpr const char* TitleText = "MapUI.FactoryAllmostFullWindow.Title";
  static constexpr const char* FullTitleText = "MapUI.FactoryAllmostFullWindow.FullTitle";

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override { op("OnCollect", &Window_Factory_Almost_Full::OnCollect); }

  void Show(Action<> collect);
  void OnCollect();
  /// One cake, two to four, and the rest.
  static const char* PluralKey(int count);
  /// The share of the fullest stock, never less than `MinProgress`.
  static float Fill(int stock, int fullest);

  Ref<Button> CollectButton;
  Ref<Text> CollectButtonText, CakeText, Description_0, Description_1;
  /// A shelf with no room left is called full, not almost full.
  Ref<Text> Title;
  Ref<Image> Progress;
  Ref<SceneObject> ProgressParent, HavePlaceWindow, FullWindow;

 private:
  Action<> _collect;
};

/// Bakes the batch at once for spoons, or, with an advert, cuts the wait short.
class Window_Reset_Cake_Timer final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void Show();
  void OnTryRestore();
  void OnPlayAd();
  /// The end of the advert that `OnPlayAd` started.
  void OnAdFinish(bool completed);
  /// In whole hours, cut down so that it never promises more time than the clip saves.
  static std::string AdSpeedUpText(int minutes);

  Ref<Text> TimerText, DescriptionText, AdDescriptionText;
  Ref<Button> RestoreButton, PlayAdButton;
  Ref<Image> LevelImage;
  std::vector<Sprite> LevelSprites;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnTimerChange(const Factory_TimerChange& e);
  void WriteTexts();

  int _lastTimeMinutes = -1;
};
