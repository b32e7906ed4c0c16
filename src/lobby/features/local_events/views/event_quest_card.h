#pragma once

#include <string>
#include <vector>

#include "base/disposable.h"
#include "base/task.h"
#include "engine/ui/virtual_list.h"

class Button;
class QuestLocalEvent;
class SceneObject;
class Slider;
class TargetEventCellItemView;
class Text;

/// The running local event's card in the quest list: its name and words, its level or the story's share, its time
/// left, and its button.
class OpenEventScrollerCellItemView final : public ListCell {
 public:
  void Describe(Fields& f) override;
  void Inject(Container& container) override;
  void SetData(const QuestLocalEvent& entry);

 private:
  void OnDisable() override { _ticks.Dispose(); }
  void ShowTime();
  void OnShow();
  static Task<> OpenDownloadLater(std::string area, int index);
  static void MoveToEventPlace(const std::string& area, int index);

  Ref<Text> _textName;
  Ref<Text> _textDesc;
  Ref<Text> _textLevel;
  Ref<SceneObject> _goLevel;
  Ref<Text> _textExp;
  Ref<Slider> _sliderExp;
  Ref<Button> _buttonShow;
  Ref<Button> _buttonComplete;
  Ref<Text> _textRemainTime;
  Ref<SceneObject> _enabled;
  Ref<SceneObject> _disabled;
  std::vector<Ref<TargetEventCellItemView>> _targetEventCellViews;
  std::string _eventKey;
  std::string _areaKey;
  int _objIndex = 0;
  Disposable _ticks;
};
