#include "lobby/ui/widgets/small_behaviours.h"

#include "analytics/user_properties.h"
#include "backend/environment.h"
#include "backend/player_ids.h"
#include "base/console.h"
#include "base/scheduler.h"
#include "engine/localization/localization.h"
#include "engine/localization/localized_text.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object_streams.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/selectable.h"
#include "lobby/flow/interactable_controller.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "utils/lobby/app_view_utils.h"
#include "utils/lobby/term_format.h"

namespace {

constexpr std::array<std::string_view, 2> HandAnimations = {"LoopUpDown", "UpDownThreeSeconds"};

/// Shows other objects some time after its own appears, and hides them with it.
class DelayedObjOnOff final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Delay", _delaySec);
    f("Objects", _goList);
  }

  void Inject(Container&) override {
    Streams::AnyOf(Streams::Enables(GetObject()), Streams::Disables(GetObject()))
        .DebounceFrames(1)
        .Subscribe(this, [this] {
          _timer.Dispose();
          if (!IsActiveInHierarchy()) return Switch(false);
          _timer = Scheduler::After(_delaySec, {this, [this] { Switch(true); }});
        });
  }

 private:
  void Switch(bool on) {
    for (const auto& object : _goList) object->SetActive(on);
  }

  float _delaySec = 0;
  std::vector<Ref<SceneObject>> _goList;
  Disposable _timer;
};

/// Plays an effect as its object appears, or a piece of music for as long as it shows.
class EnablePlaySoundOnOff final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Effect", _playSFX);
    f("Music", _playBGM);
    f("Delay", _delaySec);
  }

 private:
  void OnEnable() override { StartRoutine(Play()); }

  void OnDisable() override {
    if (const auto sound = GameSoundController::Instance(); sound && _playBGM != BGM::None) sound->PlayBGM();
  }

  Task<> Play() {
    if (_delaySec > 0) co_await Wait::Seconds(_delaySec);
    const auto sound = GameSoundController::Instance();
    if (sound && _playBGM != BGM::None) {
      sound->PlayBGM(_playBGM);
    } else if (sound && _playSFX != SFX::None) {
      sound->PlaySfx(_playSFX);
    }
  }

  SFX _playSFX = SFX::None;
  BGM _playBGM = BGM::None;
  float _delaySec = 0;
};

/// Stays in the middle of the screen wherever its parent goes.
class FullScreenRectTransform final : public Component {
  void OnLateUpdate() override {
    GetTransform().SetAnchoredPosition(GetTransform().Parent()->WorldToLocal(Screen::Size() / 2).XY());
  }
};

/// Fills the "{0}" of its object's term, in every language the player picks.
class LocalizeParamSetterView final : public Component {
 public:
  void Describe(Fields& f) override { f("Parameter", _parameter); }

  void Inject(Container&) override {
    if (const auto term = GetComponent<LocalizedText>())
      AppUtils::TermFormat(GetComponent<Text>(), std::string(term->Term()), _parameter);
  }

 private:
  std::string _parameter;
};

/// Shows exactly while its target is hidden.
class OffActiveWhenTargetOn final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Target", _go);
    f("Check", _checkGo);
  }

  void Inject(Container&) override {
    Observable<> changes = Streams::Enables(GetObject());
    if (_go) changes = Streams::AnyOf(changes, Streams::Enables(*_go), Streams::Disables(*_go));
    if (_checkGo) changes = changes.Merge(Streams::Enables(*_checkGo));
    changes.DebounceFrames(1).StartWith().Subscribe(this, [this] { SetActive(_go && !_go->IsActiveSelf()); });
  }

 private:
  Ref<SceneObject> _go;
  Ref<SceneObject> _checkGo;
};

/// Starts at a share of the canvas's size from its anchor.
class SetRelativeScreenPosition : public Component {
 public:
  void Describe(Fields& f) override { f("Rate", _rate); }
  void DescribeOperations(Operations& op) override { op("Test_SetPos", &SetRelativeScreenPosition::Test_SetPos); }

 private:
  void OnStart() override {
    const Canvas& canvas = *GetComponentInParent<Canvas>();
    GetTransform().SetAnchoredPosition(
        {AppUtils::GetRelativeScreenX(canvas, _rate.x), AppUtils::GetRelativeScreenY(canvas, _rate.y)});
  }

  void Test_SetPos() {
    const Canvas& canvas = *GetComponentInParent<Canvas>();
    const Vector2 position = GetTransform().AnchoredPosition();
    _rate = {AppUtils::GetRelativeXValue(canvas, position.x), AppUtils::GetRelativeYValue(canvas, position.y)};
  }

  Vector2 _rate;
};

/// Despite its name, this one sets the position too.
class SetRelativeScreenSize final : public SetRelativeScreenPosition {};

/// Switches the control of its object off while the lobby is locked.
class SharedInteractableTransform final : public Component {
 public:
  void Inject(Container&) override {
    InteractableController::Instance()->InteractableUI().Subscribe(this, [this](bool isFree) {
      if (const auto control = GetComponent<Selectable>()) control->SetInteractable(isFree);
    });
  }
};

/// Tells all sprites below it how the sprite masks cut them.
class ShaderMaskController final : public Component {
 public:
  void Describe(Fields& f) override { f("Masking", _masking); }

 private:
  void OnWake() override {
    for (const auto& sprite : GetComponentsInChildren<SpriteRenderer>(Inactive::Include)) {
      if (sprite->IsActiveSelf()) sprite->SetMasking(_masking);
    }
  }

  MaskInteraction _masking = MaskInteraction::VisibleInsideMask;
};

/// Renews what its object shows of a term whenever the translation changes.
class TermFollower : public Component {
 public:
  void Describe(Fields& f) override { f("Term", _term); }

 private:
  virtual void Show(const std::string& translation) = 0;

  void OnEnable() override {
    _following = Streams::EveryValueChanged([] { return Localization::Revision(); }).Subscribe(this, [this] {
      Show(AppUtils::TermFormat(_term.Key));
    });
  }
  void OnDisable() override { _following.Dispose(); }

  TermKey _term;
  Disposable _following;
};

/// Frames the translation of its object's term with a prefix and a suffix, its placeholders filled first.
class I2KeyReplenish final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Prefix", _prefix);
    f("Suffix", _suffix);
    f("Formats", _formats);
  }

 private:
  void OnWake() override {
    _localizer = GetComponent<LocalizedText>();
    if (_localizer) _localizer->SetRewrite({this, &I2KeyReplenish::Replenish});
  }
  void OnDestroy() override {
    if (_localizer) _localizer->SetRewrite(nullptr);
  }

  std::string Replenish(const std::string& translation) {
    std::string filled = translation;
    if (!_formats.empty()) {
      const std::vector<FormatArgument> arguments(_formats.begin(), _formats.end());
      // A broken pattern is logged and shown as it is, as every other term is.
      Guarded([&] { filled = FormatList(translation, arguments); });
    }
    return _prefix + filled + _suffix;
  }

  std::string _prefix;
  std::string _suffix;
  std::vector<std::string> _formats;
  Ref<LocalizedText> _localizer;
};

/// The logo that its term names for the current language.
class GameTitleLogoLocalize final : public TermFollower {
  void Show(const std::string& translation) override {
    const auto image = GetComponent<Image>();
    image->SetSprite(Sprite::Find(translation.substr(0, translation.find('['))));
    image->SetEnabled(static_cast<bool>(image->GetSprite()));
    image->SetNativeSize();
  }
};

/// The short form that players quote to support, the same in every language.
class GameVersionText final : public Component {
 public:
  void Inject(Container&) override {
    std::string version = "Ver." + GlobalVars::Version();
    // The reader logs its own failure and gives nothing.
    if (const std::string build = AnalyticsController::ReadBuildNumber(); !build.empty()) version += "(" + build + ")";
    AppUtils::TermSetFont(GetComponent<Text>(), version);
  }
};

class UserIdText final : public Component {
 public:
  void Inject(Container&) override {
    UidController::UserIdUpdate::Receive().StartWith().Subscribe(this, [this] {
      GetComponent<Text>()->SetText("UID." + UidController::Instance().Id());
      SetActive(!UidController::Instance().EmptyId());
    });
  }
};

// These two only mark their objects.
class IObjEffectFacade final : public Component {};
class MergeItemsRoot final : public Component {};

}  // namespace

REGISTER_COMPONENT(DelayedObjOnOff);
REGISTER_COMPONENT(EnablePlaySoundOnOff);
REGISTER_COMPONENT(FullScreenRectTransform);
REGISTER_COMPONENT(LocalizeParamSetterView);
REGISTER_COMPONENT(OffActiveWhenTargetOn);
REGISTER_COMPONENT(SetRelativeScreenPosition);
REGISTER_COMPONENT(SetRelativeScreenSize);
REGISTER_COMPONENT(SharedInteractableTransform);
REGISTER_COMPONENT(ShaderMaskController);
REGISTER_COMPONENT(I2KeyReplenish);
REGISTER_COMPONENT(GameTitleLogoLocalize);
REGISTER_COMPONENT(GameVersionText);
REGISTER_COMPONENT(UserIdText);
REGISTER_COMPONENT(IObjEffectFacade);
REGISTER_COMPONENT(MergeItemsRoot);
REGISTER_COMPONENT(RatePosBetweenObjView);
REGISTER_COMPONENT(Scale_Adaptation);
REGISTER_COMPONENT(TransitionText);
REGISTER_COMPONENT(GuideHandAnimation);

void RatePosBetweenObjView::Describe(Fields& f) {
  f("A", _goA).Required();
  f("B", _goB).Required();
}

Vector3 RatePosBetweenObjView::At(float rate) const { return _goA->Position() * (1 - rate) + _goB->Position() * rate; }

void Scale_Adaptation::Describe(Fields& f) { f("Standard", _standard); }
void Scale_Adaptation::OnWake() { _originalScale = GetTransform().LocalScale(); }

// The canvas is looked for no further than three levels up, so that an object far below one does not stretch to it.
void Scale_Adaptation::Adaptive() {
  if (!_parentRect) {
    Ref<Transform> above = GetTransform().Parent();
    for (int level = 0; level < 3 && above && !_parentRect; ++level, above = above->Parent()) {
      if (above->GetComponent<Canvas>()) _parentRect = above;
    }
  }
  if (!_parentRect) return;
  const Vector2 size = _parentRect->Size();
  GetTransform().SetLocalScale({size.x / _standard.x * _originalScale.x, size.y / _standard.y * _originalScale.y, 0});
}

void TransitionText::FadeTo(std::string_view text) {
  if (text == GetText()) return;
  Tween::KillOn(this);
  SetText(text);
  Tween::Fade(this, 1, 0.2f).From(0);
}

void TransitionText::OnDisable() { Tween::KillOn(this, true); }

void GuideHandAnimation::Describe(Fields& f) {
  f("Hand", _animRectTransform).Required();
  f("Animation", _animationType);
}

void GuideHandAnimation::SetAnimation(int index) { _animationType = HandAnimations.at(index); }
void GuideHandAnimation::OnWake() { _originalPos = _animRectTransform->AnchoredPosition(); }

void GuideHandAnimation::OnEnable() {
  Tween::KillOn(_animRectTransform);
  _animRectTransform->SetAnchoredPosition(_originalPos);
  if (std::ranges::count(HandAnimations, _animationType) == 0) return;
  const Tween bob = Tween::AnchoredMoveY(_animRectTransform, _originalPos.y + 20, 1).SetLoops(-1);
  if (const auto& hub = UIEventHandleManage::Instance()) bob.SetEase(hub->Curve);
  if (_animationType == HandAnimations[1]) StartRoutine(HideLater());
}

Task<> GuideHandAnimation::HideLater() {
  co_await Wait::Seconds(3);
  SetActive(false);
}
