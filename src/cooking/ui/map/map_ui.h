#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "framework/time/time_delta.h"
#include "ids/level_id.h"

class Animation_Infinite_Lives_UI;
class Button;
class Image;

class CityMapUI;
class Effect_Spawn;
class Text;
struct PriceInfo;
struct Balance_Change;
struct Booster_CountChange;
struct Lives_CountChange;
struct Lives_TimerChange;
struct Immortality_StatusChange;
struct Immortality_TimerChange;
struct UpdateUI_Balance;
class Counter_Scrolling;

/// The cooking map's top bar: lives and the time to the next one, spoons, the city's gold and the shop.
class TopUI final : public Component {
 public:
  static constexpr const char* FullLivesLocaleNode = "Common.FullLivesText";

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  /// Timer seconds counted per second when endless lives are extended.
  static constexpr float TimeCounterAnimSpeed = 1200;

  void OnButtonLifes();
  /// Authoring: logs a bar that lacks one of the parts it draws into.
  void CheckDescription();
  /// "{0:D2}:{1:D2}" below an hour; the full-lives text at zero.
  static std::string FormatLivesTimer(TimeDelta time);

  Ref<Text> CurrentLivesText, LivesTimeText, RealBalanceText, GoldBalanceText;
  Ref<::Button> ShopButton;
  /// The gold, or on a food court's map the court's progress in its place.
  Ref<SceneObject> GoldBalanceRoot, FoodCourtProgressRoot;
  /// The gold's picture, and the one that stands in for it while the counter shows a renovation's points.
  Ref<SceneObject> GoldIcon, ExtraLevelPointsIcon;
  Ref<SceneObject> LivesAddButton, LivesRoot;
  Ref<Animation_Infinite_Lives_UI> ILAnimation;
  Ref<SceneObject> NormalLiveImage, FrozenLiveImage, FrozenLiveFrame;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnUpdate() override;
  void OnBalanceChange(const Balance_Change&);
  void OnUpdateUI(const UpdateUI_Balance&);
  void OnLivesCountChange() { UpdateLives(false); }
  void OnImmortalityStatusChange() { UpdateLives(true); }
  void UpdateLives(bool animate);
  void UpdateLiveTimer();
  void UpdateTimerValue(TimeDelta time, bool immortal);
  void OnShop();
  void ShowBalance(bool onlyLower);
  /// The second counter's amount: the extra levels' points on a renovation's map, else the city's gold.
  static int GoldOf(const PriceInfo& balance);
  /// One step of the count-up from the balance shown before a renovation's win.
  void CountUpGold();
  /// The balances' counters, made on their texts when first needed. The bar only ever sets them at once.
  void ShowReal(int value);
  void ShowGold(int value);

  /// The count-up waits for the map to come in, then takes about a second however large the win.
  static constexpr float GoldCountUpDelay = 0.5f, GoldCountUpTime = 1.f, GoldCountUpMinSpeed = 10.f;

  int _shownReal = -1, _shownGold = -1;
  Ref<Counter_Scrolling> _realCounter, _goldCounter;
  /// The counter's value while it counts up after a win (-1 when idle), the wait before it starts, and its pace.
  float _goldCountUp = -1, _goldCountUpDelay = 0, _goldCountUpSpeed = 0;
  TimeDelta _lastTimer;
  /// Seconds of an extension of endless lives still to be counted up on the timer.
  float _immortalityTimerDelta = 0;
  int _lastLivesTimeSeconds = -1;
  int _lastLiveCount = 0;
};

namespace Map {

/// The root of the map's interface; owns the city's buttons and leads to the world map. The kitchen has its own.
class StageUI final : public Component {
 public:
  void Describe(Fields& f) override;

  void RegisterUIBlock(CityMapUI& block);
  void OnButtonWorldMap();
  Ref<::Button> FindShopButton() const;
  /// Handed on to the block; false when there is none to play them.
  bool ShowCakesEffect_Spawn(int amount, const Ref<Transform>& from);
  bool ShowCakesLostEffect(int amount, const Ref<Transform>& from);
  /// Pulses when the player has just finished this city and another waits.
  static bool WorldMapButtonIsHighlighted();
  static LevelId GetCityLastLevelId();

  Ref<CityMapUI> UIBlock;

 private:
  void OnDestroy() override;
  /// The shop's button pulses while a sale runs.
  void StartSalePulse();
  void StopSalePulse();

  TweenSequence _worldMapSeq;
  TweenSequence _saleSeq;
};

}  // namespace Map

/// The city's block of buttons on the map.
class CityMapUI final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  /// The cupcakes the bakery has baked, of all it holds; the lock while it is closed.
  Ref<Text> CakesCountText;
  Ref<SceneObject> CakeIcon, LockIcon;
  Ref<::Button> ShopButton, SettingsButton, WorldMapButton, DailyGiftButton, AchievementsButton;
  /// Off an event's map only; the clans' only while clans are open to the player.
  Ref<SceneObject> Button_Messages, Button_Clans, DecorationsButton;
  /// Both free-gift buttons step aside while the gift calendar runs.
  Ref<SceneObject> DailyGift, SmallDailyGift;
  Ref<SceneObject> NewCityHeader;
  /// Where a content pack lays its decor for the whole block.
  Ref<SceneObject> ScaledRoot;
  /// The cupcakes of a batch flying into the counter, which counts them in as they land.
  Ref<Effect_Spawn> SpawnCakesEffect;

  /// Authoring: logs a block that lacks one of the parts it drives.
  void CheckDescription();
  /// False without an effect to play them.
  bool ShowCakesEffect_Spawn(int amount, const Ref<Transform>& from);
  bool ShowCakesLostEffect(int amount, const Ref<Transform>& from);
  void OnButtonCakes();
  void OnButtonAchievements();
  void OnButtonDecorations();

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnButtonShop();
  /// Straight to the shop's free gifts.
  void OnButtonFreeGift();
  void OnButtonSettings();
  void UpdateCakes();
  void OnBoosterCountChange(const Booster_CountChange& e);
};

/// The left panel's part that only an event's map shows.
class Panel_City_Map_UI_Left final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<SceneObject> Content_Extra_Map;

 private:
  void OnWake() override;
};

/// The shared interface of the maps: hands its block of buttons to the stage.
class UI_Map_Common final : public Component {
 public:
  void Describe(Fields& f) override;

 private:
  void OnStart() override;

  Ref<CityMapUI> _cityMapUI;
  Ref<Map::StageUI> _stage;
};

/// Back to the lobby.
class Button_Dorrlune final : public Component {
 public:
  void Describe(Fields& f) override;
  void Click();
  /// Leaves the map for the lobby.
  static void GoHome();

 private:
  void OnStart() override;
  void OnDestroy() override;

  Ref<::Button> _button;
};

/// On the lobby's region popup: opens the map of the popup's city.
class Button_Open_City_Map final : public Component {
 public:
  void Click();

 private:
  void OnStart() override;
};
