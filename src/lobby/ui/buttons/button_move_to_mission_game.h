#pragma once

#include "base/date_time.h"
#include "base/disposable.h"
#include "base/task.h"
#include "engine/scene/component.h"
#include "ids/merge_board_ident.h"

class Text;
struct UserData;

/// Opens one merge board, and shows only while that board is open to the player.
class ButtonMoveToMissionGame final : public Component {
 public:
  static bool IsLocalEvent(MergeBoardIdent board);
  static bool IsOpened(MergeBoardIdent board);
  /// Switches to the board.
  static void OnClicked(MergeBoardIdent board);

  void Describe(Fields& f) override;
  void Inject(Container& container) override;
  MergeBoardIdent GetBoardIdent() const { return _boardIdent; }
  /// Shows the time left; a full second past the lemon's end reports it.
  void SetRemainTime(TimeSpan left);

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnButtonClicked();
  void OnForceOpen();

  void OnEventChecked();
  void FollowEvent();
  void ShowCountdown(bool show);

  bool IsGardenUnlocked() const;
  Task<> SetFlowerIcon();

  MergeBoardIdent _boardIdent = MergeBoardIdent::Main;
  Ref<Text> _textRemainTime;
  Ref<SceneObject> _goRemainTime;
  Ref<SceneObject> _lockObj;
  Ref<SceneObject> _unLockObj;

  std::shared_ptr<UserData> _user;
  Disposable _countdown;
  bool _isCountdownShown = false;
};
