#pragma once

#include <string>
#include <vector>

#include "cooking/kitchen/ui/initializer_base_content.h"
#include "cooking/ui/windows/controller_window.h"
#include "engine/render/sprite.h"
#include "ids/level_id.h"
#include "ids/level_type.h"

class Button;
class Content_Event_Level;
class Image;
class Text;
class View_Progress_Level;
class Window_Leave_Event_Level;
struct Window_Hide;

/// Warns that leaving loses the tournament points that this level has earned so far.
class Window_Leave_Tournament final : public Window_Base {
 public:
  void Describe(Fields& f) override;

  /// Points are at stake: a level that counts for the tournament, and at least one point on it. A plain leave also
  /// counts the tournament's grace period; a declined booster offer only a running tournament.
  static bool CanShowWindow(bool graceToo);
  void Show(bool loseByBoosters);

  Ref<Button> KeepButton;
  Ref<Button> BackButton;
  Ref<Text> Counter;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnWindowHide(const Window_Hide& e);

  bool _isLoseByBoosters = false;
  bool _leaved = false;
};

/// Warns that leaving gives up the Happy Chef's bonuses.
class Window_Leave_Happy_Chef final : public Window_Base {
 public:
  void Describe(Fields& f) override { f("ConfirmButton", ConfirmButton).Required(); }
  void DescribeOperations(Operations& op) override;

  /// The event runs, this level counts for it, and the player had won some of it before the level began.
  static bool CanShowWindow();
  void Show(bool loseByBoosters);
  void LeaveLevel();
  void Stay();

  Ref<Button> ConfirmButton;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnWindowHide(const Window_Hide& e);

  bool _isLoseByBoosters = true;
  bool _leaved = true;
};

namespace Window_Leave_Event_Content_Level {

/// On the root of the leave window's content for an event level.
class Content_Base : public Component {
 public:
  void Describe(Fields& f) override { f("Content", Content); }

  Ref<SceneObject> Content;
};

class Content_Extra_Map final : public Content_Base {
 public:
  void Describe(Fields& f) override;

  Ref<Content_Event_Level> ContentLevel;
};

/// Also the diner's, which shows nothing of it.
class Content_Extra_Content final : public Content_Base {
 public:
  void Describe(Fields& f) override;

  Ref<::View_Progress_Level> View_Progress_Level;
  Ref<Text> MessageText;
};

class Content_Large_FT final : public Content_Base {
 public:
  void Describe(Fields& f) override;

  Ref<Image> EventBGImage;
  std::vector<Sprite> StepsBGSprs;
  Ref<::Content_Event_Level> Content_Event_Level;
  Ref<Text> MessageText;
};

/// The argument of the progress-loss message: the branch as "3-1", counted from its place on the road that it
/// leaves, or else the number of the checkpoint's first level.
std::string ProgressLossPlace(const LevelId& level);

/// Dresses the leave window for the event, once for each window.
class Initializer_Content final : public Initializer_Base_Content {
 public:
  void Describe(Fields& f) override;
  void TryLoadContent(Window_Leave_Event_Level& parent, LevelType levelType);

  std::string EventMessageKey = "MapUI.Window_Leave_Event_Level.ECEventProgressLoss";
  Ref<Transform> ExtraMapRoot;
  Ref<Transform> ExtraContentRoot;
  Ref<Transform> LargeFTRoot;
  Ref<Content_Base> ContentBase;

 private:
  void OnContentLoaded() override { ResetMovedContent(); }
  void OnReadyToDraw(bool contentLoaded) override;
  void SetupByType();
  void DrawLargeFT(const Content_Large_FT& truck) const;

  Ref<Window_Leave_Event_Level> _parent;
  LevelType _levelType = LevelType::Normal;
};

}  // namespace Window_Leave_Event_Content_Level

/// Warns that leaving an event's level costs its progress on the event's road.
class Window_Leave_Event_Level final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void Show(bool loseByBoosters, LevelType levelType);
  void OnReadyToDraw();
  void Hide() { Controller().Hide(); }
  void Stay();
  void Leave();

  Ref<Window_Leave_Event_Content_Level::Initializer_Content> Content;
  Ref<SceneObject> ViewRoot;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnWindowHide(const Window_Hide& e);

  bool _isLoseByBoosters = false;
  bool _leaved = false;
};

/// What leaving means, by the table of both warnings: the level is abandoned, or finished as lost.
namespace Leave_Warnings {
void Confirm(bool abandon);
}
