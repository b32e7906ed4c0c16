#pragma once

#include <deque>
#include <vector>

#include "base/geometry.h"
#include "base/task.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class Image;
class QuestDescText;
class Text;

/// A card that slides in from the lobby's edge, stays, and fades.
class SlidingCard : public Component {
 public:
  void Describe(Fields& f) override;

 protected:
  Task<> SlideAndFade(float staySeconds, float fadeSeconds);

 private:
  Vector2 _start;
  Vector2 _target;
};

/// Announces newly opened quests, one card after another.
class WidgetQuest final : public SlidingCard {
 public:
  void Describe(Fields& f) override;
  /// Those that open before the player has tasks are never announced.
  void Add(const std::vector<int>& questIds);

 private:
  void OnWake() override;
  Task<> Play();
  void Fill(int questId);

  Ref<Image> _icon;
  Ref<Text> _expCount;
  Ref<QuestDescText> _description;
  Sprite _defaultIcon;
  std::deque<int> _questIds;
  bool _isPlaying = false;
};

/// Hints that a quest can be done now.
class WidgetQuestTips final : public SlidingCard {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override { op("ShowQuestPopup", &WidgetQuestTips::ShowQuestPopup); }

  /// Ignored while it plays.
  void Trigger();
  void ShowQuestPopup();

 private:
  void OnDisable() override { _isPlaying = false; }
  void OnUpdate() override;
  Task<> Play();

  float _duration = 5;
  Task<> _playing;
  bool _isPlaying = false;
};
