#pragma once

#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "ids/level_id.h"

class Image;
class SceneObject;
class Text;

/// One level mark of an event's chain: won, the one to play (with the player's marker), or still ahead. The looks
/// are overlays that fade through their canvas groups.
class Setup_Event_Level final : public Component {
 public:
  void Describe(Fields& f) override;

  /// `progress` is the mark reached, `index` this one's; a `number` of 0 or more is shown counted from 1.
  void Setup(int progress, int index, int number);
  void ChangeStateToLock();
  void ChangeStateToUnlock();
  void ChangeStateToComplete();
  void ChangeImage(const Ref<Image>& image, bool playerMark, float duration);
  static void ChangeCanvasAlpha(const Ref<Image>& image, float alpha, float duration);

  Ref<Image> Lock;
  Ref<Image> Unlock;
  Ref<Image> Complete;
  Ref<Text> LevelText;
  Ref<Image> PlayerMark;

 private:
  float _fadeDuration = 1;
  Ref<Image> _curTopImage;
};

/// A row of marks for an event level: where the player stands on the event's chain, or on a checkpoint's part of it.
class Content_Event_Level final : public Component {
 public:
  struct Line_Event_Level_Setup {
    Ref<SceneObject> Line;
    std::vector<Ref<Setup_Event_Level>> LevelSetups;
    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;

  /// With `offset`, the marks count from the first level of the large food truck's or the renovation's checkpoint.
  void SetupExtraLevel(const LevelId& level, bool offset);
  void PlayNextLevelAnimation(const LevelId& level);
  void PlayResetAnimation();
  void HideLines();
  /// Whether one of the alternative rows is shown.
  bool HasActiveLine() const;

  // The buttons that the windows embedding the row wire to their own actions.
  Ref<SceneObject> BtnConfirm;
  Ref<SceneObject> BtnCancel;
  Ref<SceneObject> BtnClose;
  Ref<Text> Text;
  std::vector<Ref<Setup_Event_Level>> LevelSetups;
  Ref<SceneObject> DefaultLine;
  std::vector<Line_Event_Level_Setup> LevelSetupLines;

 private:
  static int GetOffsetValue(const LevelId& level);
  static int GetCurProgress(const LevelId& level, int offset);
  int GetCountPoint(const LevelId& level) const;

  LevelId _levelId;
  std::vector<Ref<Setup_Event_Level>> _levelSetupLines;
};

/// The checkpoint view of a renovation's level: a typical level, a small or big reward level, the extra shift, or a
/// side road's level with its row of marks.
class View_Progress_Level final : public Component {
 public:
  void Describe(Fields& f) override;

  void DrawForExtraContent(const LevelId& level);
  void Draw(const LevelId& level, bool onCheckpoint, bool onLastCheckpoint, bool extraShift, bool rewardBranch);
  void Hide();

  Ref<Content_Event_Level> Lines;
  Ref<SceneObject> Decor;
  Ref<SceneObject> TypicalLevel;
  Ref<SceneObject> TypicalBranchLevel;
  Ref<SceneObject> BranchReward;
  Ref<SceneObject> ExtraShift;
  Ref<SceneObject> BigReward;
  Ref<SceneObject> SmallReward;
};

/// Decorations that differ for the renovation's extra shift.
class View_Decor_Level final : public Component {
 public:
  void Describe(Fields& f) override;

  void Draw(const LevelId& level);
  void ExtraShiftLevel();
  void DrawTypicalLevel();
  void Hide();

  std::vector<Ref<SceneObject>> TypicalLevelDecors;
  std::vector<Ref<SceneObject>> ExtraShiftLevelDecors;

 private:
  static void ShowAll(const std::vector<Ref<SceneObject>>& objects, bool active);
};

/// The big food truck's road in a kitchen's end window: `row` on the level played and `strip` on the picture of the
/// checkpoint reached, while the event runs and has a picture for each of its steps. `window` names the caller in the
/// log.
void SetupLargeFtRoad(const Component& owner, std::string_view window, const Ref<Content_Event_Level>& row,
                      const Ref<Image>& strip, const std::vector<Sprite>& steps);
