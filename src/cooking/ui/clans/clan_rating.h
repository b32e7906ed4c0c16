#pragma once

#include <string>
#include <vector>

#include "backend/braincloud/braincloud_records.h"
#include "cooking/state/social/controller_clans.h"
#include "cooking/ui/windows/controller_window.h"
#include "engine/render/sprite.h"

class Button;
class Image;
class Item_Clans_Icon;
class Text;
struct Window_Hide;

/// One clan on a board: its place, crest, name and score; a tap opens its card.
class Leaderboard_Clan_Item final : public Component {
 public:
  static constexpr int BackgroundCount = 4;

  void Describe(Fields& f) override;
  /// A negative index is a clan outside the board's page: its place shows "-".
  void Setup(const Dto::GroupLeaderboardScore& entry, int index);
  const Dto::GroupLeaderboardScore& Entry() const { return _entry; }

 private:
  void SetupNumberBackground(int index) const;
  void OnClick() const;

  Ref<Text> _nameText, _numberText, _scoreText;
  std::vector<Ref<SceneObject>> _numberBackgrounds;
  Ref<Item_Clans_Icon> _icon;
  Ref<SceneObject> _playerBackground;
  Ref<Button> _button;
  Dto::GroupLeaderboardScore _entry;
};

/// One tab of the rating window: the top page of a clan board, and the player's own clan after it when the page
/// does not hold it. Rows are kept and reused on every fill.
class Panel_Clans_Rating_Leaderboard final : public Component {
 public:
  void Describe(Fields& f) override;
  void Setup(LeaderboardType type);
  void RequestComplete(const std::vector<Dto::GroupLeaderboardScore>& scores);
  static bool CanCreateDummy(const std::vector<Dto::GroupLeaderboardScore>& scores);

  LeaderboardType Type = LeaderboardType::WorldClan;
  Ref<Button> TabButton;
  const std::vector<Ref<Leaderboard_Clan_Item>>& Rows() const { return _clanItems; }

 private:
  void TryCreateDummyPlayerClanBoard(const std::vector<Dto::GroupLeaderboardScore>& scores);
  void SetupResetTimer();

  Ref<SceneObject> _clanItemTemplate, _loadingCircle, _resetTimer;
  Ref<Transform> _clanItemsRoot;
  Ref<Text> _resetTimerText;
  std::vector<Ref<Leaderboard_Clan_Item>> _clanItems;
};

/// How clans rank: the player's country or the world, this week or all time.
class Window_Clans_Rating final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void Show(WindowType previous);
  LeaderboardType CurrentType() const { return _curLeaderboardType; }
  bool IsThisWeek() const { return _thisWeek; }
  /// The weekly or the all-time form of a board, by the time filter.
  static LeaderboardType ForPeriod(LeaderboardType type, bool thisWeek);

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OpenTab(Panel_Clans_Rating_Leaderboard& panel);
  void SetPeriod(bool thisWeek);
  void HideAllPanels();
  void UpdateScopeImages();
  Panel_Clans_Rating_Leaderboard* PanelOfType(LeaderboardType type) const;
  void OnWindowHide(const Window_Hide& e);
  void FitPanel(bool joinShown);

  std::vector<Ref<Panel_Clans_Rating_Leaderboard>> _panels;
  Ref<Button> _thisWeekButton, _allTimeButton, _joinButton, _helpButton;
  Ref<Image> _countryButtonImage, _worldButtonImage;
  Sprite _onSprite, _offSprite;
  LeaderboardType _curLeaderboardType = LeaderboardType::MyCountryClan;
  bool _thisWeek = false;
  WindowType _prevWindow = WindowType::None;
  float _fullPanelHeight = 0, _compactPanelHeight = 0;
};

/// What the clan boards count.
class Window_Clans_Rating_Help final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void Show();

 private:
  Ref<Button> _okButton;
};
