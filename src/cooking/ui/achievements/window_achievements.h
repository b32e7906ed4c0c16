#pragma once

#include <string>
#include <vector>

#include "cooking/ui/windows/controller_window.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"

class Button;
class Image;
class ScrollView;
class Slider;
class Text;
struct AchievementWindow_Open;
struct Achievement_NewLevel;
struct Achievement_Rewarded;
class Window_Achievements;

/// One achievement in the list: its name and words, a cup and a star for each level reached, and the progress to
/// the next one; while a reached level's reward waits, a collect button in the bar's place.
class Item_Achievement final : public Component {
 public:
  void Describe(Fields& f) override;

  /// Its collect button asks the window to collect this achievement; the row moves under `parent` and shows.
  void Init(Window_Achievements& window, const Ref<Transform>& parent, const std::string& key);
  void UpdateState(const std::string& name, const std::string& description, int progress, int maximum, int level,
                   bool readyToCollect);
  const std::string& AchievementName() const { return _achievementName; }
  const Ref<Button>& CollectButton() const { return _collectButton; }

 private:
  void OnWake() override;

  std::string _achievementName;
  Ref<Text> _name, _description, _count;
  Ref<Slider> _progress;
  Ref<Image> _cup;
  std::vector<Sprite> _cupSprites;
  std::vector<Ref<Image>> _stars;
  Ref<Button> _collectButton;
  Ref<SceneObject> _collectItem;
  std::string _countFormat = "{0} / {1}";
  /// Behind the testers' gate: the achievement reaches its next level.
  Ref<Button> _testersNext;
};

/// Every configured achievement, in the order of the definitions, scrolled to one whose reward waits.
class Window_Achievements final : public Window_Base {
 public:
  void Describe(Fields& f) override;

  /// Scrolls to `name`, or without one to the first reward that waits.
  const std::vector<Ref<Item_Achievement>>& Items() const { return _items; }
  void Show(const std::string& name);
  /// Grants the achievement's next reward, flying from its row. With the collect window up, that goes first and
  /// the collection follows a moment later.
  void Collect(const std::string& name);

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnNewLevel(const Achievement_NewLevel&) { Refresh(); }
  void OnRewarded(const Achievement_Rewarded&) { Refresh(); }
  void Refresh();
  void Update(Item_Achievement& item);

  Ref<ScrollView> _scroll;
  Ref<Transform> _content;
  Ref<Item_Achievement> _template;
  std::vector<Ref<Item_Achievement>> _items;
  TweenSequence _seq;
};

/// The achievements' icon on a town's map bar: opens the list.
class Button_Achievements final : public Component {
 public:
  void Describe(Fields& f) override;

 private:
  void OnWake() override;
  void OnClick();

  Ref<Button> _button;
};

/// Draws the eye to an achievements entry: a turn and a shake, looping, until the list has been opened once, and a
/// badge while a reached level's reward waits.
class Effect_Achievement final : public Component {
 public:
  void Describe(Fields& f) override;

  std::vector<Ref<SceneObject>> ActiveItems;
  Ref<SceneObject> Mark;
  Ref<Transform> RotateTarget;
  Ref<Transform> ResizeTarget;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnWindowOpen(const AchievementWindow_Open&);
  void OnNewLevel(const Achievement_NewLevel&) { Refresh(); }
  void OnRewarded(const Achievement_Rewarded&) { Refresh(); }
  void Refresh();
  void Run();
  void Stop();

  TweenSequence _seq;
};
