#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/color.h"
#include "engine/render/sprite.h"
#include "engine/ui/virtual_list.h"

class Button;
class IQuestProgress;
class Image;
class SceneObject;
class QuestDescText;
class Text;

/// One event's look on a quest card: its picture and the colours of its bar. The lemon tree's doubles as the look
/// of a card that names no event.
class TargetEventCellItemView final : public Component {
 public:
  void Describe(Fields& f) override;
  void CheckTargetEvent(const std::string& eventKey);
  /// Whether the look of `target` belongs on a card of `eventKey`.
  static bool Shows(const std::string& target, const std::string& eventKey);
  /// The popup that tells what an event is before its task opens it.
  static const char* AboutView(const std::string& eventKey);

 private:
  std::string _targetEvent;
  Ref<Image> _barBackground;
  Ref<Image> _barFill;
  Ref<Text> _barText;
  std::vector<Sprite> _sprites;
  std::vector<Color> _colors;
};

/// A task that opens a local event, as a row of the quest list: what it says, the event's look, the points it may
/// earn, and the way to it. While another event runs its button says so first.
class EventQuestScrollerCellItemView final : public ListCell {
 public:
  void Describe(Fields& f) override;
  void Inject(Container& container) override;
  void SetData(std::shared_ptr<IQuestProgress> entry);

 private:
  void OnDisable() override;
  void OnClickShow();
  void OnClickAlreadyProgress();
  void OnClickAbout();
  void ShowHand(bool on);
  int GetPoint() const;

  Ref<QuestDescText> _dec;
  Ref<Image> _icon;
  Ref<SceneObject> _level;
  Ref<Text> _levelText;
  Ref<SceneObject> _eventLevel;
  Ref<Text> _eventLevelText;
  Ref<Button> _buttonShow;
  Ref<Button> _buttonIsEventAlreadyProgress;
  Ref<Button> _buttonAbout;
  std::string _eventKey;
  Ref<SceneObject> _goIsComplete;
  Ref<SceneObject> _points;
  Ref<Text> _pointsText;
  Ref<SceneObject> _hand;
  std::vector<Ref<TargetEventCellItemView>> _targetEventCellViews;
  std::shared_ptr<IQuestProgress> _data;
};
