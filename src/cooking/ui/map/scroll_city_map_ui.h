#pragma once

#include <vector>

#include "cooking/ui/map/ui_icon_type.h"
#include "engine/scene/component.h"

class Image;
class ScrollView;
struct ClansTournament_StateChanged;
struct Connection_Change;
struct Controller_Time_AvailabilityChanged;
struct ExtraMap_EventActiveChange;
struct UIScroll_Loaded;

/// Says whether a feature's icon belongs on the city map's bar, beside the feature's own code:
/// `const CityMapIconEntry BattlePassIcon{UIIconType::BattlePass, &IsBattlePassRunning};`
/// The icon itself is a template in content/cooking/citymap_ui_icons/ with a `Holder_City_Map_UI_Icon` of that type.
/// A later entry of a type stands in for an earlier one while it lives, so that a test can put its own.
class CityMapIconEntry {
 public:
  using Condition = bool (*)();

  CityMapIconEntry(UIIconType type, Condition isShown);
  ~CityMapIconEntry();
  CityMapIconEntry(const CityMapIconEntry&) = delete;
  CityMapIconEntry& operator=(const CityMapIconEntry&) = delete;

  /// False for a type that no feature has registered.
  static bool IsShown(UIIconType type);

 private:
  UIIconType _type;
  Condition _previous;
};

/// Names the feature of an icon template.
class Holder_City_Map_UI_Icon final : public Component {
 public:
  void Describe(Fields& f) override;

  UIIconType Type = UIIconType::Diner;
};

/// A template of the bar, or an icon on it, with where the defs put it.
struct Icon_City_Map_UI {
  UIIconType Type = UIIconType::Diner;
  Ref<SceneObject> GO;
  bool Pinned = false;
  /// Higher first.
  int Priority = 0;
  bool UseAlternativeBar = false;
};

/// The column of event and feature icons at the side of a city map: a pinned block above a scrolling column, and
/// a second scrolling bar. It shows one icon for each feature that is running, in the defs' order of priority.
class Scroll_City_Map_UI final : public Component {
 public:
  static constexpr const char* BundleName = "citymap_ui_icons";

  void Describe(Fields& f) override;

  /// Brings the icon into view; false while it is not on the bar.
  bool TryShowIcon(UIIconType type);
  /// Null while the icon is not on the bar.
  const Icon_City_Map_UI* GetIcon_City_Map_UI(UIIconType type) const;
  const std::vector<Icon_City_Map_UI>& CurrentIcons() const { return _currentIcons; }
  /// Its icons come from a bundle, a little after the map.
  bool IsIconsLoaded() const { return _isIconsLoaded; }

  /// Takes the templates in place of the bundle's, and sets the bar up.
  void LoadTemplates(const std::vector<Ref<Holder_City_Map_UI_Icon>>& templates);
  /// Asks every feature again.
  void FullSetup();
  void RespawnIcon(UIIconType type, bool active);
  void RefreshScroll();

  /// Judged on the icons that are shown, not on what is active under the background: the bar hides its background
  /// while it is empty, and what it hides must not keep it empty.
  bool IsScrollEmpty() const;
  /// The second bar shows only with an icon of its own: empty, it would lie over the map.
  bool HasAlternativeIcons() const;
  bool IsScrollRequired() const;
  bool IsAltScrollRequired() const;
  float GetContentAreaHeight() const;
  float GetAltContentAreaHeight() const;
  float GetScrollAreaHeight() const;

  Ref<Transform> BlockRoot;
  Ref<ScrollView> Scroll, AlternativeScroll;
  Ref<Image> ScrollBack;
  Ref<SceneObject> TopIndicator, BottomIndicator;
  /// The height that the block and the column share, and the height of the second bar.
  Ref<Transform> Area, AltArea;

 private:
  void OnEnable() override;
  void OnDisable() override;

  void TrySetup();
  float AltScrollHeight() const;
  void UpdateIndicators();
  void OnScrollChanged();
  Icon_City_Map_UI* FindCurrent(UIIconType type);
  const Icon_City_Map_UI* FindTemplate(UIIconType type) const;
  bool HasPinnedIcons() const;
  static bool IsOnCityMap();

  void Listen(bool on);
  void OnExtraMapActiveChange(const ExtraMap_EventActiveChange& e);
  void OnMarathonChange() { Reevaluate(UIIconType::Marathon); }
  void OnHappyChefChange() { Reevaluate(UIIconType::HappyChef); }
  void OnTournamentChange() { Reevaluate(UIIconType::Tournament); }
  void OnCharityChange() { Reevaluate(UIIconType::CharityEvent); }
  void OnBattlePassChange() { Reevaluate(UIIconType::BattlePass); }
  void OnChefCardChange() { Reevaluate(UIIconType::ChefCard); }
  void OnOfferChange() { Reevaluate(UIIconType::Offer); }
  void OnPurchaseSuccess();
  void OnTimeAvailabilityChanged(const Controller_Time_AvailabilityChanged& e);
  void OnConnectionChange(const Connection_Change& e);
  /// Loads the templates again and asks every feature.
  void OnTaskAdd();
  void OnClansTournamentStateChanged(const ClansTournament_StateChanged& e);
  void OnClansChange() { Reevaluate(UIIconType::ClansTournament); }
  void OnClansFullInfoAvailable();
  void OfflineSetup();
  void Reevaluate(UIIconType type) { RespawnIcon(type, CityMapIconEntry::IsShown(type)); }

  std::vector<Icon_City_Map_UI> _templates;
  std::vector<Icon_City_Map_UI> _currentIcons;
  float _contentMaxY = 0;
  bool _isIconsLoaded = false;
};

/// Shows a scroll view's bar only while the player drags it.
class Holder_City_Map_UI_Scroll final : public Component {
 private:
  void OnStart() override;
  void OnDragBegan() { Show(true); }
  void OnDragEnded() { Show(false); }
  void Show(bool shown);

  Ref<ScrollView> _scroll;
};

/// Keeps its image on only while the map's icon bar has icons.
class Image_UI_Scroll_Dependent final : public Component {
 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnScrollLoaded(const UIScroll_Loaded& e);

  Ref<Image> _image;
};
