#pragma once

#include <string>
#include <vector>

#include "cooking/ui/sprites/city_collections.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/window_class.h"

class Button;
class Button_In_Game_Booster;
class Image;
class LevelId;
class Text;
struct Booster_StateChange;
struct Window_Appear;
struct Window_Hide;

/// The backdrop and decorations of one region's pause window, in its city's pause content.
class Container_Pause_Window final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<Image> BackgroundLeft;
  Ref<Image> BackgroundRight;
  Ref<SceneObject> DecorationsFront;
};

/// Keeps one object for each region, by its city and region index.
class Container_Region final : public Component {
 public:
  void Describe(Fields& f) override { f("Items", Items); }
  Ref<SceneObject> GetForRegion(const RegionId& region) const;
  /// Shows the region's own object alone: the other cities' go too.
  void SelectForRegion(const RegionId& region) const;

  Collection_City_GO Items;
};

/// The kitchen stands still while it is open. It offers to go on, or to leave, which a warning may follow.
class Window_Pause final : public Window_Base, public IWindowSceneSetup {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void Show(bool manually);
  /// Takes the backdrop of the new kitchen's city and region.
  void ReloadWindow() override;
  void OnMainMenuButtonPressed();
  void OnResumeButtonPressed();
  void ShowDetailPopup();

  bool IsManual() const { return _manually; }
  /// The level's name over the window: a challenge is named so, a road branch's level by its place on the branch.
  static std::string LevelName(const LevelId& level);
  /// The back button says where leaving takes the player: back to the event, to the food court or to the map.
  static const char* BackButtonTerm(const LevelId& level);

  Ref<Text> BackButtonText;
  Ref<Image> BackgroundLeft;
  Ref<Image> BackgroundRight;
  Ref<Transform> FrontDecorations;
  Ref<Text> LevelText;
  /// The kitchen's booster buttons, in the order of the template.
  std::vector<Ref<Button_In_Game_Booster>> Boosters;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnWindowAppear(const Window_Appear& e);
  void OnWindowHide(const Window_Hide& e);
  void OnBoosterStateChange(const Booster_StateChange& e);
  void SetupBackground(const Ref<SceneObject>& content);
  void WriteTexts() const;

  bool _manually = false;
  std::vector<Ref<SceneObject>> _decorations;
};

/// The kitchen's pause button.
class Button_Kitchen_Pause final : public Component {
 public:
  void Describe(Fields& f) override { f("Button", _button); }

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnClick();

  Ref<Button> _button;
};
