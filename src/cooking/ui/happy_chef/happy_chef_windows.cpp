/*
 * Draws a streak as a bar, step cards and clips, with a countdown and an icon on the level's start
 * window. Controller_Happy_Chef holds the streak as two values: the one the last level started
 * with and the current one. Window_Happy_Chef puts its views at the old value through Init, then
 * UpdateView jumps or animates them to the current one, depending on a controller flag that is
 * cleared once the window has shown. The icon reads the same two values when a start window
 * appears, and a global remembers which change it has already played.
 */
#include "cooking/ui/happy_chef/happy_chef_windows.h"

#include <algorithm>

#include "base/fields.h"
#include "base/singleton.h"
#include "cooking/map/cheats.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/helper_level.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/live_ops/controller_happy_chef.h"
#include "cooking/ui/common/tooltip.h"
#include "engine/animation/vector_clip.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/app_events.h"
#include "events/happy_chef_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Bar_Happy_Chef_Progress);
REGISTER_COMPONENT(View_Happy_Chef_Step);
REGISTER_COMPONENT(View_Happy_Chef_Swf_Step);
REGISTER_COMPONENT(View_Happy_Chef_Swf_Cup_Step);
REGISTER_COMPONENT(Animation_Happy_Chef_First_Open);
REGISTER_COMPONENT(Window_Happy_Chef);
REGISTER_COMPONENT(Window_Happy_Chef_End);
REGISTER_COMPONENT(Timer_Happy_Chef);
REGISTER_COMPONENT(Animation_Happy_Chef_Icon);

namespace {

Controller_Happy_Chef* Chef() { return Controller_Happy_Chef::Instance().Get(); }

}  // namespace

namespace HappyChefViews {

int StepOf(int progress) {
  const auto* step = Chef() ? Chef()->FindStepInfo(progress) : nullptr;
  return step ? step->Index : -1;
}

// The casts avoid whole-number division: 3 of 12 gives 0.25, not 0. A streak past the top, such as
// 14 of 12, is held at 1, and a top of 0 gives 0.
float Share(int progress) {
  const int max = Chef() ? Chef()->MaxProgress() : 0;
  return max > 0 ? std::clamp(static_cast<float>(progress) / static_cast<float>(max), 0.f, 1.f) : 0;
}

}  // namespace HappyChefViews

using HappyChefViews::Share;
using HappyChefViews::StepOf;

bool View_Base_Step::IsCurrent() const { return Chef() && StepOf(Chef()->CurrentProgress()) == StepIndex; }

bool View_Base_Step::IsPrevious() const { return Chef() && StepOf(Chef()->LastProgressValue()) == StepIndex; }

// The bar

void Bar_Happy_Chef_Progress::Describe(Fields& f) {
  f("Bar", _bar);
  f("TweenDuration", _tweenDuration);
}

void Bar_Happy_Chef_Progress::Init() {
  if (_bar && Chef()) _bar->SetFillAmount(Share(Chef()->LastProgressValue()));
}

void Bar_Happy_Chef_Progress::UpdateView(bool force) {
  if (!_bar || !Chef()) return;
  // An earlier tween still running would go on writing the fill and fight the new target.
  _fill.Kill();
  const float target = Share(Chef()->CurrentProgress());
  if (force) return _bar->SetFillAmount(target);
  _fill = TweenSequence(this).Append(Tween::Fill(_bar, target, _tweenDuration));
}

// A step's card

void View_Happy_Chef_Step::Describe(Fields& f) {
  View_Base_Step::Describe(f);
  f("CoefScale", _coefScale);
  f("OffsetPosition", _offsetPosition);
  f("TweenDuration", _tweenDuration);
  f("Delay", _delay);
  f("Tooltip", _tooltip);
}

void View_Happy_Chef_Step::OnWake() {
  if (const Ref<Button> button = GetComponent<Button>()) {
    button->OnClick.Add(this, [this] {
      if (_tooltip) _tooltip->Show();
    });
  }
}

void View_Happy_Chef_Step::Init() {
  const bool previous = IsPrevious();
  GetTransform().SetLocalScale(previous ? _coefScale : 1.f);
  GetTransform().SetLocalPosition(previous ? _offsetPosition : Vector3{});
}

void View_Happy_Chef_Step::UpdateView(bool force) {
  const bool current = IsCurrent();
  const float scale = current ? _coefScale : 1.f;
  const Vector3 place = current ? _offsetPosition : Vector3{};
  _seq.Kill();
  if (force) {
    GetTransform().SetLocalScale(scale);
    GetTransform().SetLocalPosition(place);
    return;
  }
  _seq = TweenSequence(this)
             .Insert(_delay, Tween::Scale(&GetTransform(), scale, _tweenDuration))
             .Insert(_delay, Tween::LocalMove(&GetTransform(), place, _tweenDuration));
}

// The clip steps

void View_Happy_Chef_Swf_Step::Describe(Fields& f) {
  View_Base_Step::Describe(f);
  f("ProgressSwfController", _progress).Required();
}

// The calls are virtual, so this also sets up the cup, which overrides both animations but not
// Init or UpdateView.
void View_Happy_Chef_Swf_Step::Init() { IsPrevious() ? ProgressAnimation(true) : UnProgressAnimation(true); }

void View_Happy_Chef_Swf_Step::UpdateView(bool force) {
  // Current is asked before previous, because a step the streak has stayed on is both and must
  // remain full. Unforced it would play its clip again, which Window_Happy_Chef::UpdateViews
  // prevents by forcing the steps in that case.
  if (IsCurrent()) return ProgressAnimation(force);
  // Only the step the streak has just left runs back; the others stand empty.
  UnProgressAnimation(IsPrevious() ? force : true);
}

void View_Happy_Chef_Swf_Step::ProgressAnimation(bool force) {
  _progress->SetPlayMode(VectorClip::PlayModes::Forward);
  if (force) {
    _progress->ToEndFrame();
    return _progress->Stop();
  }
  _progress->Play(false);
}

void View_Happy_Chef_Swf_Step::UnProgressAnimation(bool force) {
  if (force) {
    _progress->SetPlayMode(VectorClip::PlayModes::Forward);
    return _progress->GoToAndStop(0);
  }
  // There is no seek before playing: the clip runs back from where it stands, which for the
  // previous step is the end frame that Init left it on.
  _progress->SetPlayMode(VectorClip::PlayModes::Backward);
  _progress->Play(false);
}

void View_Happy_Chef_Swf_Cup_Step::Describe(Fields& f) {
  View_Happy_Chef_Swf_Step::Describe(f);
  f("UnProgressSwfController", _unProgress).Required();
}

// A cup already full shows the emptying clip at its start, which is a full cup.
void View_Happy_Chef_Swf_Cup_Step::ProgressAnimation(bool force) {
  // One of the two clips is active at a time: the filling one when the cup is to fill, the
  // emptying one when it is full already.
  _progress->SetActive(!force);
  _unProgress->SetActive(force);
  if (force) return _unProgress->GoToAndStop(0);
  _progress->GoToAndPlay(0);
}

void View_Happy_Chef_Swf_Cup_Step::UnProgressAnimation(bool force) {
  _progress->SetActive(false);
  _unProgress->SetActive(true);
  if (force) {
    _unProgress->ToEndFrame();
    return _unProgress->Stop();
  }
  _unProgress->GoToAndPlay(0);
}

// The first opening

void Animation_Happy_Chef_First_Open::Describe(Fields& f) {
  f("BonusGlows", _bonusGlows);
  f("TweenDuration", _tweenDuration);
}

void Animation_Happy_Chef_First_Open::OnWake() {
  for (const Ref<CanvasGroup>& glow : _bonusGlows) glow->SetAlpha(0);
}

// Each glow fades in and out before the next begins: at the default 2 seconds a glow takes 4, and
// three glows take 12. A second call kills the running chain and starts over.
void Animation_Happy_Chef_First_Open::Play() {
  _seq.Kill();
  TweenSequence seq(this);
  for (const Ref<CanvasGroup>& glow : _bonusGlows) {
    // The callback switches a glow on when its turn comes, not while the chain is built. It
    // captures a copy of the Ref, as it outlives the loop variable.
    seq = seq.AppendCallback({this,
                              [glow] {
                                glow->SetActive(true);
                                glow->SetAlpha(0);
                              }})
              .Append(Tween::Fade(glow, 1.f, _tweenDuration))
              .Append(Tween::Fade(glow, 0.f, _tweenDuration));
  }
  _seq = seq;
}

// The window

void Window_Happy_Chef::Describe(Fields& f) {
  f("ProgressViews", _progressViews);
  f("PlayButton", _playButton).Required();
  f("FirstAnimation", _firstAnimation);
  f("TestersWin", _testersWin);
}

void Window_Happy_Chef::Show() {
  // Old handlers are cleared first, or showing the same window again would make one tap act twice.
  _playButton->OnClick.Clear();
  _playButton->OnClick.Add(this, &Window_Happy_Chef::OnPlay);
  if (_testersWin) {
    _testersWin->SetActive(Cheats::IsEnabled());
    _testersWin->OnClick.Clear();
    _testersWin->OnClick.Add(this, [this] {
      // Cheats are checked again at the tap, as the button's visibility was settled earlier. The
      // views are updated directly, since the flag in UpdateViews could hold them back.
      if (auto* chef = Chef(); chef && Cheats::IsEnabled()) chef->CheatProgress(chef->CurrentProgress() + 1);
      for (const Ref<View_Base_Progress>& view : _progressViews) view->UpdateView(false);
    });
  }
  for (const Ref<View_Base_Progress>& view : _progressViews) view->Init();
  UpdateViews(true);
  Controller().Show();
}

// Forced, the views stand as they are when the change was seen already; unforced, they move when it is new.
void Window_Happy_Chef::UpdateViews(bool force) {
  auto* chef = Chef();
  // Show calls this with true and OnWindowShow with false, and the flag lets one of them through.
  // With a change pending, the first call leaves the views at Init's old value and the second
  // animates them. With none pending, the first jumps to the current value and the second returns.
  if (!chef || chef->CanProgressWindowShow() == force) return;
  // A win inside one step, say from 4 to 5 with both in step 1, still moves the bar, while the
  // steps are forced so that they don't replay their arrival.
  const bool sameStep = StepOf(chef->LastProgressValue()) == StepOf(chef->CurrentProgress());
  for (const Ref<View_Base_Progress>& view : _progressViews) {
    const bool isStep = dynamic_cast<View_Base_Step*>(view.Get()) != nullptr;
    view->UpdateView(force || (isStep && sameStep));
  }
}

void Window_Happy_Chef::OnWindowShow(const Window_Show& e) {
  if (!IsOwn(e.Window)) return;
  auto* chef = Chef();
  if (!chef) return;
  if (chef->CanFirstWindowShow() && _firstAnimation) _firstAnimation->Play();
  // This must come before the flag is cleared, because UpdateViews(false) returns when nothing is
  // pending. Both flags are dropped only on the show event, so a window prepared but not shown
  // keeps its animations.
  UpdateViews(false);
  if (chef->CanProgressWindowShow()) chef->SetCanProgressWindowShow(false);
  if (chef->CanFirstWindowShow()) chef->SetCanFirstWindowShow(false);
  chef->OnViewShowed();
}

void Window_Happy_Chef::OnPlay() {
  Sound::Play(AudioEvent::MenuClick);
  Controller().Hide();
  const auto& starter = MapStarter::Instance();
  if (!starter || !MapStarter::IsAnyMapActive()) return;
  // A level that can be continued comes first. Otherwise the current city's level is looked up,
  // and if there is none the tap merely closes this window.
  if (starter->ContinueLevel().IsExists()) return starter->TryContinueLevel();
  const LevelId level = Helper_Level::FindLevel(CityHelper::CurCityName());
  // The play window opens only while no other window is up.
  if (level.IsExists()) starter->OpenPlayWindow(level);
}

void Window_Happy_Chef::OnEnable() { EventManager::Subscribe(this, &Window_Happy_Chef::OnWindowShow); }

void Window_Happy_Chef::OnDisable() { EventManager::Unsubscribe(this, &Window_Happy_Chef::OnWindowShow); }

void Window_Happy_Chef_End::Show() {
  if (auto* chef = Chef()) chef->SetCanEndWindowShow(false);
  Controller().Show();
}

// The time left

void Timer_Happy_Chef::Describe(Fields& f) { f("TimerText", _timerText).Required(); }

// The subscriptions last until destruction, so the text keeps up while the object is switched off.
// Until the first timer event it shows the default _lastTime.
void Timer_Happy_Chef::OnWake() {
  _timerText->SetText(_lastTime.PrettyShortWithDays());
  EventManager::Subscribe(this, &Timer_Happy_Chef::OnTimer);
  EventManager::Subscribe(this, &Timer_Happy_Chef::OnLanguage);
}

void Timer_Happy_Chef::OnDestroy() {
  EventManager::Unsubscribe(this, &Timer_Happy_Chef::OnTimer);
  EventManager::Unsubscribe(this, &Timer_Happy_Chef::OnLanguage);
}

void Timer_Happy_Chef::OnTimer(const HappyChef_TimerChanged& e) {
  const int minutes = e.Time.Span.Minutes();
  // std::exchange stores the new minute and returns the old one, so events at 42, 42 and 41 write
  // the text twice. The initial -1 lets the first event through.
  if (std::exchange(_lastEventMinutes, minutes) == minutes) return;
  _lastTime = e.Time;
  _timerText->SetText(e.Time.PrettyShortWithDays());
}

void Timer_Happy_Chef::OnLanguage(const Settings_LanguageChange&) {
  _timerText->SetText(_lastTime.PrettyShortWithDays());
}

// The start window's icon

namespace {

/// The streak change whose growth the start window has played: each start window is made anew, and a grown step
/// grows once, then stands on later openings until the streak changes again.
struct ShownGrowth {
  // The pair -1, -1 means nothing has been played, as no streak of 0 or more equals it.
  int Last = -1, Now = -1;
};

}  // namespace

void Animation_Happy_Chef_Icon::AnimationInfo::Describe(Fields& f) {
  f("SwfController", SwfController);
  f("StepIndex", StepIndex);
  f("Sequence", Sequence);
  f("StartFrame", StartFrame);
  f("IsPause", IsPause);
}

void Animation_Happy_Chef_Icon::Describe(Fields& f) {
  f("ProgressChangedAnimations", _changed);
  f("ProgressDefaultAnimations", _default);
  f("ProgressFailAnimations", _fail);
}

void Animation_Happy_Chef_Icon::OnWake() {
  EventManager::Subscribe(this, &Animation_Happy_Chef_Icon::OnWindowAppear);
  EventManager::Subscribe(this, &Animation_Happy_Chef_Icon::OnWindowShow);
  EventManager::Subscribe(this, &Animation_Happy_Chef_Icon::OnProgressChanged);
  for (const auto* list : {&_changed, &_default, &_fail}) {
    for (const AnimationInfo& info : *list) {
      if (info.SwfController) info.SwfController->SetActive(false);
    }
  }
}

void Animation_Happy_Chef_Icon::OnDestroy() {
  EventManager::Unsubscribe(this, &Animation_Happy_Chef_Icon::OnWindowAppear);
  EventManager::Unsubscribe(this, &Animation_Happy_Chef_Icon::OnWindowShow);
  EventManager::Unsubscribe(this, &Animation_Happy_Chef_Icon::OnProgressChanged);
}

const Animation_Happy_Chef_Icon::AnimationInfo* Animation_Happy_Chef_Icon::Find(const std::vector<AnimationInfo>& list,
                                                                                int step) const {
  // The first entry for the step decides: if it lacks a clip or a sequence the result is null,
  // even with a complete entry further on. The pointer leads into the list, so the lists must not
  // change while _current holds it.
  const auto found = std::ranges::find(list, step, &AnimationInfo::StepIndex);
  return found == list.end() || found->IsEmpty() ? nullptr : &*found;
}

// What the last level did to the streak is read from the controller, since the map's start window is mostly made
// after the level has ended: its last value is the streak the level started with until the next level starts.
void Animation_Happy_Chef_Icon::OnWindowAppear(const Window_Appear& e) {
  auto* chef = Chef();
  if (!e.Window || e.Window->Type != WindowType::PlayWindow || !chef || !chef->IsEventActive()) return;
  const int last = chef->LastProgressValue(), now = chef->CurrentProgress();
  const ShownGrowth& shown = Global<ShownGrowth>();
  // A loss comes first and is looked up by the step the streak fell from. For a rise from 2 to 3
  // that enters a new step, the first start window uses _changed and stores {2, 3}; the next one
  // finds that pair and uses _default. A rise within a step uses _default at once.
  const bool failed = now < last, changed = StepOf(now) != StepOf(last) && !(shown.Last == last && shown.Now == now);
  _current = failed ? Find(_fail, StepOf(last)) : Find(changed ? _changed : _default, StepOf(now));
  if (!_current) return;
  for (const auto* list : {&_changed, &_default, &_fail}) {
    for (const AnimationInfo& info : *list) {
      if (info.SwfController) info.SwfController->SetActive(false);
    }
  }
  // Find has ruled out an entry without a clip. The frame is set before the clip is made active,
  // so that it doesn't appear on a leftover frame.
  VectorClip& player = *_current->SwfController;
  player.GoToAndStop(_current->Sequence, _current->StartFrame);
  player.Stopped.Add(this, &Animation_Happy_Chef_Icon::OnPlayerStopped);
  player.SetActive(true);
}

void Animation_Happy_Chef_Icon::OnWindowShow(const Window_Show& e) {
  if (!e.Window || e.Window->Type != WindowType::PlayWindow || !_current) return;
  VectorClip& player = *_current->SwfController;
  _current->IsPause ? player.Stop() : player.GoToAndPlay(_current->Sequence, _current->StartFrame);
  // The pair is stored only now, so a start window that appeared but was not shown doesn't use up
  // the growth.
  if (auto* chef = Chef()) Global<ShownGrowth>() = {chef->LastProgressValue(), chef->CurrentProgress()};
}

// A new change of the streak grows again, even one that ends as the last did.
void Animation_Happy_Chef_Icon::OnProgressChanged(const HappyChef_ProgressChanged&) { Global<ShownGrowth>() = {}; }

// A lost step's bonus goes out as its clip ends.
void Animation_Happy_Chef_Icon::OnPlayerStopped(VectorClip& player) {
  // Removed first, so that the handler runs once for each appearance. The test below compares
  // clips, so one listed in _fail is hidden even if another list started it.
  player.Stopped.Remove(this, &Animation_Happy_Chef_Icon::OnPlayerStopped);
  const bool isFail =
      std::ranges::any_of(_fail, [&](const AnimationInfo& info) { return info.SwfController.Get() == &player; });
  if (isFail) player.SetActive(false);
}
