/*
 * Shows and hides small lesson bubbles and moves the guild lesson's counter on. The friends'
 * bubbles follow their record by themselves: a change of the index runs OnIndex, which shows the
 * bubble whose step equals it and starts its hand. Guild bubbles compare their step with the
 * record only when OnOff is called, and the profile bubble follows the nickname. The forceHide
 * flag carries a dismissal from OnOff to later calls, and GuideGuildPopup writes the guild index
 * that the guild bubbles read.
 */
#include "lobby/guide/social_guides.h"

#include "base/format.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "lobby/features/guild/guild_controller.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "social/social_records.h"
#include "utils/lobby/term_format.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

constexpr float WriterSpeed = 30;
constexpr float FirstStepDelay = 1.5f;

}  // namespace

void GuideUI::Describe(Fields& f) {
  f("Text", _text);
  f("Term", _term);
  f("Hide", _buttonHide);
}

void GuideUI::Inject(Container& container) {
  Component::Inject(container);
  // OnOff is virtual, so the button runs the subclass's own way of hiding, including how it sets
  // forceHide.
  if (_buttonHide) _buttonHide->OnClick.Add(this, [this] { OnOff(false); });
}

// Compares the formatted words, not the term, so a call with unchanged words leaves the typing
// alone, while a term that now formats differently is typed afresh. Empty words are not
// remembered, so a later call can still type them.
void GuideUI::TryStartWriter() {
  if (!_text || _term.empty()) return;
  if (!_writer) _writer.emplace();
  const std::string words = AppUtils::TermFormat(_term);
  if (words.empty() || words == _lastWritten) return;
  _lastWritten = words;
  _writer->StartWriter(_text, words, WriterSpeed);
}

void GuideFriends::Describe(Fields& f) {
  GuideUI::Describe(f);
  f("Step", _tutorialType);
  f("Hand", _hand);
}

void GuideFriends::Inject(Container& container) {
  GuideUI::Inject(container);
  // The term comes from the step's number: FriendsBtn, step 0, reads "GuideFriends_0". The text is
  // set at once here, without the writer.
  _term = Format("GuideFriends_{0}", static_cast<int>(_tutorialType));
  if (_text) AppUtils::TermFormat(_text, _term);
  const auto user = UserData::Instance();
  if (!user || !user->FriendsData) return;
  Observable<int>(user->FriendsData->CurrentTutorialIndex).Subscribe(this, [this](int index) {
    _waiting = OnIndex(index);
  });
}

Task<> GuideFriends::OnIndex(int index) {
  // The friends' button waits a moment, so that the view has opened around it.
  if (index == 0 && _tutorialType == GuideFriendsStep::FriendsBtn) co_await Wait::Seconds(FirstStepDelay);
  // Tested after the wait, so a bubble dismissed during the first step's delay does not come back
  // when the delay ends.
  if (forceHide) co_return;
  const bool shown = static_cast<int>(_tutorialType) == index;
  GetObject().SetActive(shown);
  if (shown) StartHand(index);
}

void GuideFriends::OnOff(bool onOff) {
  const auto user = UserData::Instance();
  // Without a friends' record the index is -1, which matches no step, so nothing is shown.
  const int index = user && user->FriendsData ? user->FriendsData->CurrentTutorialIndex.Value() : -1;
  if (onOff) {
    if (index == static_cast<int>(_tutorialType)) {
      GetObject().SetActive(true);
      StartHand(index);
    }
  } else {
    GetObject().SetActive(false);
    _handLoop.Kill();
    if (_hand) Tween::KillOn(_hand);
  }
  // Showing clears the flag even when the lesson stands on another step, so that OnIndex may show
  // this bubble once the index reaches it.
  forceHide = !onOff;
}

void GuideFriends::StartHand(int index) {
  if (!_hand) return;
  // Both the loop and any tween on the hand must end first, or an old one would go on moving the
  // hand against the new one.
  _handLoop.Kill();
  Tween::KillOn(_hand);
  using enum GuideFriendsStep;
  const auto step = static_cast<GuideFriendsStep>(index);
  if (step == FriendsBtn || step == FriendsControllerBtn || step == FriendsRequestBtn) {
    // The hand slides in towards what it points at, again and again, as the guide hands move. The first step
    // starts where the template put the hand, not where an earlier slide left it.
    if (!_placed) _placed = _hand->LocalPosition();
    // Later sliding steps start 115 above the target, and the slide ends at the parent's origin.
    // The callback below puts the hand back at the start of each pass, since the loop would
    // otherwise begin where the last slide ended.
    const Vector3 start = step == FriendsBtn ? *_placed : Vector3{0, 115, 0};
    _hand->SetLocalAngle(step == FriendsBtn ? 180.0f : 135.0f);
    Tween slide = Tween::LocalMove(_hand, {0, 0, 0}, 1);
    if (const auto& hub = UIEventHandleManage::Instance()) slide.SetEase(hub->Curve);
    _handLoop = TweenSequence(this)
                    .AppendCallback({this, [this, start] { _hand->SetLocalPosition(start); }})
                    .Append(slide)
                    .SetLoops(-1);
    return;
  }
  // A pulse killed halfway may leave the hand shrunk or off its place, so both are reset before
  // the new loop. One pass lasts 0.25 + 0.25 + 0.75 = 1.25 seconds.
  _hand->SetLocalPosition({0, 0, 0});
  _hand->SetLocalScale(1.0f);
  // The remaining pulsing steps keep the angle the hand already has.
  if (step == AcceptFriendBtn) _hand->SetLocalAngle(0);
  _handLoop = TweenSequence(this)
                  .Append(Tween::Scale(_hand, 0.8f, 0.25f))
                  .Append(Tween::Scale(_hand, 1.0f, 0.25f))
                  .AppendInterval(0.75f)
                  .SetLoops(-1);
}
REGISTER_COMPONENT(GuideFriends);

void GuideGuild::Describe(Fields& f) {
  GuideUI::Describe(f);
  f("Step", _tutorialType);
}

void GuideGuild::Inject(Container& container) {
  GuideUI::Inject(container);
  // Comes on top of the handler from GuideUI::Inject, which calls OnOff(false) and so also sets
  // forceHide.
  if (_buttonHide) _buttonHide->OnClick.Add(this, [this] { GetObject().SetActive(false); });
}

void GuideGuild::OnOff(bool onOff) {
  // A bubble put away by force needs a first call to lift that, and a second to show.
  if (onOff && !forceHide) {
    const auto user = UserData::Instance();
    const bool shown =
        user && user->Guild && user->Guild->CurrentTutorialIndex.Value() == static_cast<int>(_tutorialType);
    // Also hides a bubble whose step the lesson has left; a missing user or guild record counts as
    // not shown.
    GetObject().SetActive(shown);
    if (shown) TryStartWriter();
    return;
  }
  // Reached by OnOff(false) and by the first OnOff(true) after it. That first call leaves the
  // bubble hidden and only clears forceHide.
  GetObject().SetActive(false);
  forceHide = !onOff;
}
REGISTER_COMPONENT(GuideGuild);

void GuideProfile::Inject(Container& container) {
  GuideUI::Inject(container);
  if (_buttonHide) _buttonHide->OnClick.Add(this, [this] { GetObject().SetActive(false); });
  const auto user = UserData::Instance();
  if (!user || !user->ProfileData) return;
  // An empty name shows the bubble and a filled one hides it. Without a profile record nothing is
  // subscribed and the object stays as it was.
  Observable<std::string>(user->ProfileData->NickName).Subscribe(this, [this](const std::string& name) {
    OnOff(name.empty());
  });
}

void GuideProfile::OnOff(bool onOff) {
  GetObject().SetActive(onOff);
  if (onOff) TryStartWriter();
  forceHide = !onOff;
}
REGISTER_COMPONENT(GuideProfile);

void GuideGuildPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  // Inject uses both buttons without a null check, so they have to stay required.
  f("Create", _btnCreate).Required();
  f("Join", _btnJoin).Required();
}

void GuideGuildPopup::Inject(Container& container) {
  BasePopup::Inject(container);
  _btnCreate->OnClick.Add(this, &GuideGuildPopup::OnCreate);
  _btnJoin->OnClick.Add(this, &GuideGuildPopup::OnJoin);
}

void GuideGuildPopup::OnCreate() {
  // The lesson only moves forwards.
  if (const auto user = UserData::Instance(); user && user->Guild && user->Guild->CurrentTutorialIndex.Value() <= 3)
    user->Guild->CurrentTutorialIndex = 3;
  Hide();
  GuildController::ShowJoinTab(true);
}

void GuideGuildPopup::OnJoin() {
  // Joining raises the index to 2 at most: 0 or 1 becomes 2, while 3 stays 3. The popup closes and
  // the guild view opens even without a record.
  if (const auto user = UserData::Instance(); user && user->Guild && user->Guild->CurrentTutorialIndex.Value() <= 2)
    user->Guild->CurrentTutorialIndex = 2;
  Hide();
  GuildController::ShowJoinTab(false);
}
REGISTER_COMPONENT(GuideGuildPopup);
