#pragma once

#include <string>
#include <vector>

#include "cooking/map/grind_level.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"

class Animation_Cafe_Open;
class Controller_Factory;
class Image;
class VectorClip;
struct Factory_TimerChange;

/// The cupcakes of a batch on their way from the bakery, and those that did not fit.
namespace CakeFlight {
/// Flies up to a dozen cupcakes into the counter, which counts them in.
void Spawn(int amount, const Ref<Transform>& start, const Ref<Transform>& target);
/// Crumbles `lost` over the bakery.
void Lost(int lost, const Ref<Transform>& start);
}  // namespace CakeFlight

/// The stand in front of the bakery with the batch that waits to be taken.
class Box_Factory_Cakes final : public Component {
 public:
  void Describe(Fields& f) override;

  void ShowLevel(int level);
  /// Shows the stand with "x{count}", or hides it.
  void Show(int cakes);

  Ref<Image> StandImage;
  Ref<SceneObject> StandGlow;
  std::vector<Sprite> StandLevelSprites;
  Ref<Text> StandCountText;

 private:
  int _lastCount = -1;
};

/// The bakery's countdown to its next batch, which spoons or an advert can cut short.
class Panel_Cupcake_Timer final : public Panel_Base_Restore {
 public:
  static constexpr const char* AdWatchLocKey = "MapUI.Window_Reset_Cake_Timer.WatchAd";
  static constexpr const char* ResetCakeTimeLocKey = "MapUI.Window_Reset_Cake_Timer.Description";

  void Restore() override;

 protected:
  void OnWake() override;
  void OnDestroy() override;
  std::string CooldownAd() const override { return "cupcake_cooldown"; }
  bool ShowAdAvailable() const override;
  void OnAdFinish(bool completed) override;

 private:
  void OnTimerChange(const Factory_TimerChange& e);
  void RefreshRestoreText();

  int _lastTimeMinutes = -1;
};

/// The cupcake bakery on the city map: closed until its level is won, then baking batch after batch. A tap takes
/// the waiting batch into the cupcakes, or shows the upgrades while it bakes.
class Factory final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void TryDropCakes();
  /// Drops what fits; `lost` is what does not.
  void DropCakes(int lost);
  void OnUpgradeButtonClick();
  /// The countdown leads to the window that bakes the batch at once.
  void OnTimerClick();
  void SetupLevel();

  Ref<SceneObject> OpenedStateObj, ClosedStateObj, DisabledStateObj;
  Ref<Button> DropCakesButton, UpgradeButton;
  std::vector<Ref<SceneObject>> BestItems;
  std::vector<Sprite> LevelSprs;
  Ref<Transform> MapCenteringDummy;
  Ref<Box_Factory_Cakes> CakesBox;
  Ref<Panel_Cupcake_Timer> TimerPanel;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void SetupImage();
  void SetBestItems(bool shown);
};

/// Brings the bakery out with a ribbon the first time it opens, and plays its building clip at each upgrade.
class Anim_Factory_Building final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<VectorClip> Anim_Building;
  Ref<Transform> ShowAnimRoot;
  /// The global index of the level that the camera shows as the bakery opens.
  int CenterLevel = 0;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnUpgrade();
  void CenterOnReveal() const;
  void SetupLevelNow();
  void OnRevealLoaded(const Ref<SceneObject>& original);
  void OnRevealFinished(Animation_Cafe_Open&);
  void OnBuildingStopped(VectorClip&);

  Ref<Factory> _factory;
  Ref<SceneObject> _reveal;
  TweenSequence _seq;
};

/// The bakery's oven at work while a batch bakes.
class Anim_Factory_Work final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<VectorClip> WorkAnim;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void Refresh();
};

/// Squashes the bakery's chimneys once, a moment after the map opens.
class TubesAnim final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<Transform> Tubes;
  float StartDelay = 1;

 private:
  void OnStart() override;
  void OnDisable() override;

  TweenSequence _seq;
};

/// The map's cupcake button: asks what opens a closed bakery, else brings the bakery into view.
class Button_Cupcake final : public Component {
 public:
  void DescribeOperations(Operations& op) override;
  void OnClick();

 private:
  void OnStart() override;
};

/// The cupcakes held, of all the bakery holds, beside a picture of the bakery's level.
class View_Storage_UI final : public Component {
 public:
  void Describe(Fields& f) override;
  /// The cupcakes held of all the open bakery holds, "5/16"; the count alone while the bakery is shut or when more
  /// are held than it holds (a bundle's), where "16/3" would read as a fault.
  static std::string CountText(int cakes);

  Ref<Image> FactoryIcon;
  std::vector<Sprite> LevelSprites;
  Ref<Text> CounterText;

 private:
  void OnStart() override;
};
