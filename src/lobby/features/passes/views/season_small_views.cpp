// The season pass's small views: its row in the lobby's quest list, its timer and experience bar, and its buttons on
// the season board.

#include <algorithm>
#include <cmath>

#include "analytics/app_event_data_local.h"
#include "base/format.h"
#include "base/frame_time.h"
#include "base/task.h"
#include "boot/profile/user_data.h"
#include "economy/game_data.h"
#include "engine/injection/container.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_streams.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/features/passes/pass_step_state.h"
#include "lobby/features/passes/season_pass_controller.h"
#include "lobby/features/passes/season_pass_local.h"
#include "lobby/features/passes/views/season_board_entry.h"
#include "lobby/features/passes/views/season_step_level_icon_view.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/guide/content_possible.h"
#include "lobby/ui/buttons/button_move_to_mission_game.h"
#include "lobby/ui/hud/lobby_hud_button.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/app_utils.h"
#include "utils/lobby/duration_text.h"
#include "utils/lobby/time_util.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"

namespace {

using StepRow = GameData::SeasonPassStepData;

/// Waits a frame after the views are gone, so that the board opens on a clear screen.
Task<> OpenSeasonBoardNextFrame() {
  co_await Wait::NextFrame();
  const auto pass = SeasonPassController::Instance();
  if (pass && pass->IsEnableSeasonPass().Value()) EnterSeasonBoard(true);
}

}  // namespace

/// The season's row in the lobby's quest list: it leads straight to the season board.
class OpenSeasonScrollerCellItemView final : public Component {
 public:
  void Describe(Fields& f) override { f("Season", _buttonSeason).Required(); }
  void Inject(Container&) override {
    Streams::Clicks(*_buttonSeason).ThrottleFirst(0.25).Subscribe(this, [] {
      LobbyClicks::PlaySound();
      UIViewController::Instance()->HideAll();
      OpenSeasonBoardNextFrame().Forget();
    });
  }

 private:
  Ref<Button> _buttonSeason;
};
REGISTER_COMPONENT(OpenSeasonScrollerCellItemView);

/// The season's time left, or that it is over, each second while shown.
class SeasonTimerView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Timer", _textTimer).Required();
    f("Enable", _goEnable).Required();
    f("Over", _goOver).Required();
  }

 private:
  void OnEnable() override {
    try {
      Tick();
      _ticks = TimeUtil::IntervalRemainTime().Subscribe(this, &SeasonTimerView::Tick);
    } catch (const std::exception& error) {
      AppUtils::Error(error);
    }
  }
  void OnDisable() override { _ticks.Dispose(); }
  void Tick() {
    const auto pass = SeasonPassController::Instance();
    const TimeSpan left = pass ? pass->GetRemainTime() : TimeSpan();
    _goEnable->SetActive(left > TimeSpan());
    _goOver->SetActive(left <= TimeSpan());
    if (left > TimeSpan()) _textTimer->SetText(TimeUtil::ToDayTimeString(left));
  }

  Ref<Text> _textTimer;
  Ref<SceneObject> _goEnable, _goOver;
  Disposable _ticks;
};
REGISTER_COMPONENT(SeasonTimerView);

void EnterSeasonBoard(bool force) {
  const auto screens = ScreenController::Instance();
  if (!screens) return;
  const Action<> open{screens, [] {
                        if (const auto boards = MergeBoardController::Instance()) boards->Init(MergeBoardIdent::Season);
                      }};
  if (force) {
    screens->TransitionForce(ScreenState::MissionGame, open);
  } else {
    screens->Transition(ScreenState::MissionGame, open);
  }
}

void SeasonStepLevelIconView::Describe(Fields& f) {
  f("CurrentStep", _goCurrentStep);
  f("AfterUnlock", _goAfterUnlock);
  f("Lock", _goLock);
  f("Zeros", _goZeros);
  f("Steps", _textSteps);
}

void SeasonStepLevelIconView::SetData(int step) {
  const auto& user = UserData::Instance();
  const int unlocked = user ? user->SeasonPass->UnlockStep.Value() : 0;
  if (_goCurrentStep) _goCurrentStep->SetActive(step == unlocked);
  if (_goAfterUnlock) _goAfterUnlock->SetActive(unlocked >= step);
  if (_goLock) _goLock->SetActive(unlocked < step);
  for (const auto& zero : _goZeros) zero->SetActive(step == 0);
  for (const auto& text : _textSteps) {
    text->GetObject().SetActive(step != 0);
    text->SetText(step > SeasonPassSteps::MaxStep() ? std::string("MAX") : std::to_string(step));
  }
}
REGISTER_COMPONENT(SeasonStepLevelIconView);

/// The season's experience toward its next step, with the badge of that step; full and silent at the last step.
class SeasonExpSliderView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Exp", _textExp);
    f("LevelIcon", _seasonStepLevelIcon);
  }
  void Inject(Container&) override {
    _slider = GetComponent<Slider>();
    _slider->SetInteractable(false);
    _slider->SetValue(0);
    const auto user = UserData::Instance();
    if (!user) return;
    const std::shared_ptr<SeasonPassLocal> local = user->SeasonPass;
    if (_seasonStepLevelIcon) {
      Observable<int>(local->Exp)
          .Select([local](int) { return SeasonPassSteps::RewardStep(*local); })
          .DistinctUntilChanged()
          .Subscribe(this, [this](int reached) { _seasonStepLevelIcon->SetData(reached + 1); });
    }
    if (_textExp) local->Exp.Subscribe(this, &SeasonExpSliderView::Show);
  }

 private:
  void Show(int exp) {
    const auto user = UserData::Instance();
    const int reached = SeasonPassSteps::RewardStep(*user->SeasonPass);
    const auto* current = GameData::Find<StepRow>(reached);
    const auto* next = GameData::Find<StepRow>(reached + 1);
    _glide.Kill();
    if (!current || !next) {
      _slider->SetValue(_slider->MaxValue());
      _textExp->SetText(std::string());
      return;
    }
    const int gained = exp - current->NeedXP, span = next->NeedXP - current->NeedXP;
    _glide = Tween::Value(this, _slider->Value(), static_cast<float>(gained) / static_cast<float>(span), 0.5f,
                          Action<float>(_slider, &Slider::SetValue));
    _textExp->SetText(Format("{0} / {1}", gained, span));
  }

  Ref<Text> _textExp;
  Ref<SeasonStepLevelIconView> _seasonStepLevelIcon;
  Ref<Slider> _slider;
  Tween _glide;
};
REGISTER_COMPONENT(SeasonExpSliderView);

/// The season quests' button on the season board; it shows on that board, and wherever no board is open.
class QuestSeasonButton final : public Component {
 public:
  void Inject(Container&) override {
    if (const auto button = GetComponent<Button>()) {
      Streams::Clicks(*button).Subscribe(this, &QuestSeasonButton::OnClick);
    }
    // The board first, then the guide's word, which holds until the board changes again: so the button starts shown
    // wherever it is, and a later switch to another board hides it.
    if (const auto boards = MergeBoardController::Instance()) {
      boards->BoardIdent().Subscribe(this, [this](MergeBoardIdent board) {
        SetActive(board == MergeBoardIdent::Season || board == MergeBoardIdent::None);
      });
    }
    IContentPossible::ObsPossibleQuestButton().Subscribe(this, [this](bool possible) { SetActive(possible); });
  }

 private:
  void OnClick() {
    if (LobbyClicks::IsMapOnScreen()) {
      LobbyClicks::Count(LobbyHUDButtonCategory::Quest);
    } else {
      LobbyClicks::Count(MissiongameButtonCategory::Quest);
    }
    LobbyClicks::PlaySound();
    UIViewController::ShowView("SeasonQuest");
  }
};
REGISTER_COMPONENT(QuestSeasonButton);

/// The season quests that can be completed now, and one more while the next step can be unlocked.
class QuestSeasonNoticeCompleteCountView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Count", _textCount).Required();
    f("Badge", _badge).Required();
  }

 private:
  void OnEnable() override { _untilCheck = 0; }
  // The board's items decide what can be completed; they are read twice a second rather than followed.
  void OnUpdate() override {
    if ((_untilCheck -= FrameTime::Delta()) > 0) return;
    _untilCheck = 0.5f;
    const auto user = UserData::Instance();
    if (!user) return;
    try {
      const auto progresses = SeasonPassQuests::GetSortProgresses(*user);
      int count = static_cast<int>(std::ranges::count_if(progresses, &SeasonQuestProgress::IsComplete));
      const int next = user->SeasonPass->UnlockStep.Value() + 1;
      if (SeasonPassSteps::GetStepState(*user, next) == SeasonPassStepState::CurrentPossibleUnlock) ++count;
      _textCount->SetText(Format("{0}", count));
      _badge->SetActive(count > 0);
    } catch (const std::exception& error) {
      // A broken row must not take the board's buttons down with it.
      AppUtils::Error(error);
    }
  }

  Ref<Text> _textCount;
  Ref<SceneObject> _badge;
  float _untilCheck = 0;
};
REGISTER_COMPONENT(QuestSeasonNoticeCompleteCountView);

/// Opens the season's steps.
class StepSeasonButton final : public Component {
 public:
  void Inject(Container&) override {
    if (const auto button = GetComponent<Button>()) {
      Streams::Clicks(*button).ThrottleFirst(0.25).Subscribe(this, [] {
        LobbyClicks::PlaySound();
        UIViewController::ShowView("SeasonStep");
      });
    }
  }
};
REGISTER_COMPONENT(StepSeasonButton);

/// The season board's button in the lobby's bar, with the season's time left; it shows only while the season runs.
class ButtonMoveToMissionGameSeason final : public Component {
 public:
  static constexpr MergeBoardIdent Board = MergeBoardIdent::Season;

  void Describe(Fields& f) override {
    f("RemainTime", _textRemainTime).Required();
    f("RemainTimeObject", _goRemainTime).Required();
  }
  void Inject(Container&) override {
    _hud = GetComponent<LobbyHUDButton>();
    if (const auto button = GetComponent<Button>()) {
      Streams::Clicks(*button).Subscribe(this, [] {
        LobbyClicks::PlaySound();
        ButtonMoveToMissionGame::OnClicked(Board);
      });
    }
    ShowRemainTime();
    TimeUtil::IntervalRemainTime().Subscribe(this, &ButtonMoveToMissionGameSeason::ShowRemainTime);
    if (const auto pass = SeasonPassController::Instance()) {
      pass->IsEnableSeasonPass().Subscribe(this, &ButtonMoveToMissionGameSeason::SetVisible);
    } else {
      SetVisible(false);
    }
  }

 private:
  void ShowRemainTime() {
    const auto pass = SeasonPassController::Instance();
    const TimeSpan left = pass ? pass->GetRemainTime() : TimeSpan();
    if (left == _lastLeft) return;
    _lastLeft = left;
    _goRemainTime->SetActive(left > TimeSpan());
    _textRemainTime->SetText(left.TotalMinutes() < 1
                                 ? AppUtils::GetDuration_Sec(std::floor(static_cast<float>(left.TotalSeconds())) + 1)
                                 : AppUtils::GetTwoDuration_Min(static_cast<float>(left.TotalMinutes())));
  }
  // Hidden at once; shown only while the bar is, which otherwise brings it back with the rest.
  void SetVisible(bool valid) {
    const bool was = GetObject().IsActiveSelf();
    if (!valid || !_hud || _hud->IsShowed()) GetObject().SetActive(valid);
    if (valid != was) LayoutUpdate();
  }
  void LayoutUpdate() {
    if (const auto bar = LobbyUIController::Instance()) bar->UpdateMissionGameBtnPos();
  }

  Ref<Text> _textRemainTime;
  Ref<SceneObject> _goRemainTime;
  Ref<LobbyHUDButton> _hud;
  TimeSpan _lastLeft = TimeSpan::MinValue();
};
REGISTER_COMPONENT(ButtonMoveToMissionGameSeason);

/// Shown only while the season pass is owned, or only while it is not.
class SeasonVipOnOff final : public Component {
 public:
  void Describe(Fields& f) override { f("ActiveWhenVip", _activeWhenVip); }
  void Inject(Container&) override {
    if (const auto& user = UserData::Instance()) {
      user->SeasonPass->IsVip.Subscribe(this, [this](bool vip) { GetObject().SetActive(vip == _activeWhenVip); });
    }
  }

 private:
  bool _activeWhenVip = true;
};
REGISTER_COMPONENT(SeasonVipOnOff);

/// How the season pass works, in words and pictures of its own.
class TutorialSeasonPassPopup final : public BasePopup {};
REGISTER_COMPONENT(TutorialSeasonPassPopup);

/// The red mark on the season's button: the next step can be unlocked, or a reward of a step waits.
class SeasonStepRedBadget final : public Component {
 public:
  void Describe(Fields& f) override { f("Target", _goTarget).Required(); }

 private:
  void OnEnable() override { _untilCheck = 0; }
  // The board's items decide whether the step can be unlocked; they are read twice a second rather than followed.
  void OnUpdate() override {
    if ((_untilCheck -= FrameTime::Delta()) > 0) return;
    _untilCheck = 0.5f;
    const auto user = UserData::Instance();
    if (!user) return;
    const SeasonPassLocal& local = *user->SeasonPass;
    const int next = local.UnlockStep.Value() + 1;
    const bool ready = SeasonPassSteps::GetStepState(*user, next) == SeasonPassStepState::CurrentPossibleUnlock ||
                       SeasonPassSteps::HaveUnreceivedRewards(local, true).has_value();
    if (_goTarget->IsActiveSelf() != ready) _goTarget->SetActive(ready);
  }

  Ref<SceneObject> _goTarget;
  float _untilCheck = 0;
};
REGISTER_COMPONENT(SeasonStepRedBadget);
