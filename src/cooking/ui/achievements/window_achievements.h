#pragma once

#include <string>
#include <vector>

#include "cooking/ui/windows/controller_window.h"
#include "engine/render/sprite.h"

class Button;
class IdleMotion;
class Image;
class ScrollView;
class Slider;
class Text;
struct Achievement_NewLevel;
struct Achievement_Rewarded;

/// One achievement in the list: its name and words, its levels as stars, and the progress to the next one; while a
/// reached level's reward waits, a collect button in the bar's place.
class Item_Achievement final : public Component {
 public:
  void Describe(Fields& f) override;

  void Setup(const std::string& name);
  const std::string& Name() const { return _name; }
  void Collect();

 private:
  void OnWake() override;

  Ref<Text> _title, _description, _progressText;
  Ref<Slider> _progress;
  Ref<SceneObject> _progressRoot;
  Ref<Button> _collectButton;
  /// Behind the testers' gate: the achievement reaches its next level.
  Ref<Button> _testersNext;
  std::vector<Ref<Image>> _stars;
  Sprite _starOn, _starOff;
  std::string _name;
};

/// Every configured achievement, in the order of the definitions, scrolled to one whose reward waits.
class Window_Achievements final : public Window_Base {
 public:
  void Describe(Fields& f) override;

  /// Scrolls to `name`, or without one to the first reward that waits.
  void Show(const std::string& name);

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnNewLevel(const Achievement_NewLevel&) { Refresh(); }
  void OnRewarded(const Achievement_Rewarded&) { Refresh(); }
  void Refresh();

  Ref<ScrollView> _scroll;
  Ref<Transform> _content;
  Ref<Item_Achievement> _template;
  std::vector<Ref<Item_Achievement>> _items;
};

/// The achievements' icon on a town's map bar: a badge while a reward waits, and a wobble until the list is first
/// opened.
class Button_Achievements final : public Component {
 public:
  void Describe(Fields& f) override;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnNewLevel(const Achievement_NewLevel&) { Refresh(); }
  void OnRewarded(const Achievement_Rewarded&) { Refresh(); }
  void Refresh();
  void OnClick();

  Ref<Button> _button;
  Ref<SceneObject> _mark;
  Ref<IdleMotion> _effect;
};
