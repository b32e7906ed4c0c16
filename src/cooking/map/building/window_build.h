#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "utils/cooking/audio_event.h"

class BuildItem;
class BuildSlot;
class Button;
class Button_Play_Level;
class Controller_Build;
class Image;
class Text;
struct ExtraContent_MapClick;
struct ExtraContent_RenovatePreviewAnswer;
struct PlayWindow_Open;
struct Window_Show;

/// A variant's button in the build window.
class Button_Build_Select final : public Component {
 public:
  void Describe(Fields& f) override;

  void Selected(bool on);
  void SetButtonSprite(const Sprite& sprite);
  void SetupButton(const std::string& itemName, Action<> action);
  void ResetButton() { SetupButton({}, {}), SetButtonSprite({}), Selected(false); }
  const std::string& ItemName() const { return _currentMapItemName; }
  /// Listens, while shown, for a preview picture of its item that arrives later.
  void Subscribe(bool on);

  Sprite DefaultButtonSprite;
  Ref<SceneObject> SelectionFrame;
  Ref<Image> Picture;
  bool ForPremium = false;

 private:
  void OnWake() override;
  void OnEnable() override { Subscribe(true); }
  void OnDisable() override { Subscribe(false); }
  void OnClick();
  void OnPreviewAnswer(const ExtraContent_RenovatePreviewAnswer& e);

  std::string _currentMapItemName;
  Action<> _action;
  Ref<Button> _button;
  bool _subscribed = false;
};

/// The panel on the map that renovates one slot: the next item and its price, Renovate or Find, the variants with
/// their previews, a premium build for spoons, and Rebuild to go back to an owned variant. Any touch of the map, any
/// cooking window and any level-start window close it.
class Window_Build final : public Component {
 public:
  static constexpr const char* SpriteRenovateStar = "<sprite=\"RenovateStar\" name=\"star\">";
  static constexpr const char* SpriteRenovateSpoons = "<sprite=\"RenovateSpoons\" name=\"spoons\">";
  static constexpr const char* DescriptionID = "MapUI.EventRenovateWindow.Description";
  static constexpr const char* FindButtonID = "MapUI.EventRenovateWindow.FindButton";
  static constexpr const char* RenovateButtonID = "MapUI.EventRenovateWindow.RenovateButton";
  static constexpr const char* TitleIdFormat = "MapUI.EventRenovateWindow.Titles.{0}.{1}_{2}";

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void OpenWindow(BuildSlot& slot, Controller_Build& controller, bool forRebuild);
  void ResetPreviousSlot();
  void Hide(bool force);
  void OnMapClick();
  void SetActiveBasePanel(bool on);
  void SetActiveVariantPanel(bool on);
  void SetupView();
  void SetupPreviewPanel();
  void SetupPreviewButtons(int index, bool showPremiumWhenNotBought);
  void OpenRebuildPanel();
  void SetupTitle(const std::string& slotName, int level);
  void SetupText(const Ref<Text>& field, const std::string& key, const std::optional<std::string>& additional);
  void EnableRenovate(bool on);
  void EnablePremiumRenovate(bool on);
  void GetPreview(int index);
  void SelectButton(int index);
  void UpdateCostInfo();
  void Apply(bool rebuild);
  void Find();

  BuildSlot* CurrentSlot() const { return _currentSlot.Get(); }
  bool IsOpen() const;

  Ref<Button> FindButton, RenovateButton, PremiumButton, RebuildButton;
  std::vector<Ref<Button_Build_Select>> PreviewButtons;
  /// The map's play button: its level, when hard, lights `DifficultLevel`.
  Ref<Button_Play_Level> PlayLevel;
  Ref<SceneObject> DifficultLevel, CommonSection, BaseHintView, VariantHintView;
  Ref<Text> TitleText, DescriptionText, RenovateButtonText, PremiumButtonText, FindButtonText;
  bool ShowPriceOnPreview = true;
  bool HideBuildIcons = true;
  AudioEvent ClickAudio = AudioEvent::MenuClick;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnWindowShow(const Window_Show&) { OnMapClick(); }
  void OnMapClickEvent(const ExtraContent_MapClick&) { OnMapClick(); }
  void OnPlayWindowOpen(const PlayWindow_Open&) { OnMapClick(); }
  void ShowPanel(const Ref<SceneObject>& panel, bool on, bool animated);
  bool IsPanelShown(const Ref<SceneObject>& panel) const;
  void SelectEffect(bool on);

  Ref<BuildSlot> _currentSlot;
  Ref<Controller_Build> _buildController;
  std::vector<Ref<BuildItem>> _buildVariants;
  Ref<BuildItem> _selectedItem;
  bool _isAudioPlayed = false;
  bool _subscribed = false;
};
