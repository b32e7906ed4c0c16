#pragma once

#include <string>
#include <vector>

#include "base/task.h"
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
class Window_Collect;
struct Window_Disapper;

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
  bool CheckDescription() const;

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
  bool CheckDescription() const;

  /// Fills the rows and shows the window at `name`, or without one at the first reward that waits.
  void Init(const std::string& name);
  /// Grants the achievement's next reward, flying from its row. With the collect window up, that goes first and
  /// the collection follows a moment later.
  void Collect(const std::string& name);
  void SetupToPosition(float position);

  /// The first is the pattern of the others.
  const std::vector<Ref<Item_Achievement>>& Items() const { return _items; }
  float Position() const { return _position; }

 private:
  void OnWake() override { CheckDescription(); }
  void OnStart() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnNewLevel(const Achievement_NewLevel&) { Refresh(); }
  void OnRewarded(const Achievement_Rewarded&) { Refresh(); }
  void OnWindowDisappear(const Window_Disapper&);
  void FillNext(const std::string& name);
  float PositionOf(const std::string& name) const;
  void Refresh();
  void Update(Item_Achievement& item);
  Window_Collect* Collector();
  Task<> ScrollOnFirstFrame();

  Ref<Transform> _itemsParent;
  std::vector<Ref<Item_Achievement>> _items;
  Ref<ScrollView> _scroll;
  float _startPosition = 1;
  float _position = 1;
  Ref<Window_Collect> _collector;
  TweenSequence _seq;
  int _usedIndex = -1;
  Task<> _firstFrame;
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
