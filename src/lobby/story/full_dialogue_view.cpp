/*
 * Puts the dialogue controller's current records on screen and turns the player's taps into
 * requests back to it. One record is a spoken line; several are options under the first one's
 * speaker. ResetView takes the records, dresses the view through SetView and SetSpeaker, and locks
 * tutorial lines against taps. A tap first completes the typing, then asks for the next line; a
 * chosen option becomes the only record and is shown as a line, while NextGroup remembers the
 * branch that the following tap begins. Hiding forgets the records and releases the input lock, so
 * showing again fetches them anew.
 */
#include "lobby/story/full_dialogue_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "analytics/events/account_reports.h"
#include "analytics/events/launch_funnel.h"
#include "analytics/events/lobby_reports.h"
#include "base/console.h"
#include "base/date_time.h"
#include "base/exception.h"
#include "base/frame_time.h"
#include "base/message_broker.h"
#include "base/singleton.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "cooking/state/core/configs.h"
#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/localization/localization.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_group.h"
#include "lobby/data/rows/story_rows.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/features/passes/periodical_event_controller.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/guide/guide_hand_click.h"
#include "lobby/guide/navigator.h"
#include "lobby/guide/steps/guide_step_level_up.h"
#include "lobby/map/map_controller.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/story/character_manager.h"
#include "lobby/story/characters/ai_character_facade.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/story/dialogue_data_local.h"
#include "lobby/ui/hud/top_hud_controller.h"
#include "lobby/ui/hud/top_hud_view.h"
#include "lobby/ui/lobby_clicks.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

REGISTER_COMPONENT(DialoguePortraitView);
REGISTER_COMPONENT(DialogueCharacterView);
REGISTER_COMPONENT(DialogueCharacter);
REGISTER_COMPONENT(DialogueItemView);
REGISTER_COMPONENT(FullDialogueView);

namespace {

// Sprite numbers start at 1: an expression whose enum value is 2 looks for Illust + "_3". An
// expression that was not drawn falls back to the "_1" face.
Sprite PortraitOf(const GameData::CharacterData& row, DialogueExpressionType type) {
  auto& atlas = AtlasConfig::Instance();
  if (const Sprite sprite =
          atlas.GetSprite(AtlasType::AtlasLobby, row.Illust + "_" + std::to_string(static_cast<int>(type) + 1))) {
    return sprite;
  }
  return atlas.GetSprite(AtlasType::AtlasLobby, row.Illust + "_1");
}

/// A line may greet the player by the nickname, written "{0}" (or "{nickname}") in its text.
std::string LineText(const std::string& term) {
  std::string text = Localization::Find(term).value_or("<color=red>Localization Not Found</color>");
  const auto& user = UserData::Instance();
  const std::string nick = user ? user->ProfileData->NickName.Value() : "";
  // Without a profile or a nickname the localized player name stands in; if that is missing too,
  // the mark is simply cut out.
  const std::string shown = nick.empty() ? Localization::Find("Text_PlayerName").value_or("") : nick;
  for (const std::string_view mark : {std::string_view("{0}"), std::string_view("{nickname}")}) {
    // Searching on past the name keeps a nickname that itself holds the mark from being replaced again.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + shown.size())) {
      text.replace(at, mark.size(), shown);
    }
  }
  return text;
}

float TextSpeed() {
  const auto controller = DialogueController::Instance();
  return controller ? controller->TextSpeed : 20;
}

}  // namespace

// --- portrait

void DialoguePortraitView::Describe(Fields& f) {
  f("Portrait", _portrait).Required();
  f("CompanyCard", _companyCard);
  f("CookSticker", _cookSticker);
  f("BirthdayHat", _birthdayHat);
}

void DialoguePortraitView::DescribeOperations(Operations& op) {
  op("SetSprite", &DialoguePortraitView::SetSpriteNamed);
  op("SetNativeSize", &DialoguePortraitView::SetNativeSize);
}

void DialoguePortraitView::SetSprite(const Sprite& sprite) { _portrait->SetSprite(sprite); }

// An unknown name is logged and its empty result still assigned; an empty name skips the log.
void DialoguePortraitView::SetSpriteNamed(std::string name) {
  const Sprite sprite = Sprite::Find(name);
  if (!sprite && !name.empty()) Console::Error("DialoguePortraitView: no sprite " + name);
  SetSprite(sprite);
}

void DialoguePortraitView::SetNativeSize() { _portrait->SetNativeSize(); }

void DialogueCharacterView::Describe(Fields& f) {
  f("Portrait", _portrait).Required();
  f("PortraitSub", _portraitSub);
  f("Talk", _talk);
  f("Name", _name).Required();
  f("NameTag", _nameTag);
  f("Position", _dialoguePos);
  f("ExpressionTransitionSec", _expressionTransitionSec);
}

void DialogueCharacterView::DescribeOperations(Operations& op) {
  op("Test_SetPivot", &DialogueCharacterView::Test_SetPivot);
}

// Changes the face only when the actor or the expression differs, so consecutive lines with the
// same face do not fade again. The walking character's gesture and the name are renewed on each
// call, since the name may become known between two lines.
void DialogueCharacterView::SetView(const std::string& target, DialogueExpressionType type, int group, int index) {
  const auto* row = GameData::Find<GameData::CharacterData>(target);
  const auto characters = CharacterManager::Instance();
  const auto* walking = characters ? characters->GetCharacters().Find(target) : nullptr;
  if (target != _currentTarget || type != _currentExpression) {
    // After a reset the box holds no face to fade from.
    CrossFade(_currentTarget.empty() ? Sprite() : _portrait->GetSprite());
    _currentTarget = target;
    _currentExpression = type;
    if (row) {
      _portrait->SetSprite(PortraitOf(*row, type));
      _portrait->SetNativeSize();
    }
    SetPivot(*_portrait);
  }
  // A surprised or shy face has no gesture of its own; the walking character talks on instead of standing frozen.
  const bool still = type == DialogueExpressionType::SURPRISE || type == DialogueExpressionType::SHY;
  if (walking && *walking) (*walking)->DoAnimation(still ? DialogueExpressionType::IDLE : type);
  // Without a character row there is no name to look up, and the label keeps its text.
  if (!row) return;
  // Either check names them: the task that brings them, or the line that introduces them.
  const auto& user = UserData::Instance();
  // A character with neither check set is known from the start.
  bool named = row->NameCheckQuest == 0 && row->NameCheckDialogueGroup == 0;
  if (row->NameCheckQuest != 0 && user && user->Quest->Completed.Contains(row->NameCheckQuest)) named = true;
  if (row->NameCheckDialogueGroup != 0) {
    // Named after the line that introduces them, and in every dialogue once that one has been read: later groups
    // would otherwise call a known friend "???" for ever.
    named = named || (group == row->NameCheckDialogueGroup && index > row->NameCheckDialogueIndex) ||
            (user && user->DialogueData && user->DialogueData->IsCompletedOneTime(row->NameCheckDialogueGroup));
  }
  _name->SetText(Localization::Find(named ? row->NameKey : "Text_UnknownName").value_or(""));
}

// Hands the old face to the second image, which fades out while the main one fades in over the
// same time. It must run before the new sprite is assigned, as the caller reads the old one from
// the main image. Without a second image the face just switches.
void DialogueCharacterView::CrossFade(const Sprite& previous) {
  // A fade or tint still running would go on writing over the colour set next.
  Tween::KillOn(_portrait);
  _portrait->SetColor(Color::White());
  if (!_portraitSub) return;
  Tween::KillOn(_portraitSub);
  _portraitSub->GetObject().SetActive(static_cast<bool>(previous));
  if (!previous) return;
  _portraitSub->SetSprite(previous);
  _portraitSub->SetColor(Color::White());
  _portraitSub->SetNativeSize();
  SetPivot(*_portraitSub);
  Tween::Fade(_portraitSub, 0, _expressionTransitionSec);
  _portrait->SetAlpha(0);
  Tween::Fade(_portrait, 1, _expressionTransitionSec);
}

// Turns the sprite's own pivot into a fraction of the box's width, so that the art stays anchored
// at the same point when the two widths differ. A sprite 400 wide with pivot 0.5 in a box 800 wide
// gives 0.25. A box without width counts as wide as the sprite.
void DialogueCharacterView::SetPivot(Image& image) {
  const Sprite& sprite = image.GetSprite();
  if (!sprite) return;
  Transform& rect = image.GetTransform();
  const float width = rect.Size().x > 0 ? rect.Size().x : sprite.Size().x;
  rect.SetPivot({sprite.Pivot().x * sprite.Size().x / width, 0});
  rect.SetAnchoredPosition({0, rect.AnchoredPosition().y});
  // The flag is spent only by the main image, because the first condition stops the exchange for
  // the second one. So one slide-in follows each Reset, at the first sprite that is really there.
  if (&image == _portrait.Get() && std::exchange(_showAnimation, false)) SlideIn();
}

void DialogueCharacterView::SlideIn() {
  if (_dialoguePos == DialoguePosType::Center) return;
  // From the edge of its corner: the box's pivot lies at the outer edge.
  Transform& portrait = _portrait->GetTransform();
  const Vector3 at = portrait.LocalPosition();
  portrait.SetLocalPosition({0, at.y, at.z});
  // _isMain still holds what the last SetColor left, since the speaker box calls SetColor only
  // after the face is set.
  Tween::LocalMove(_portrait, at, 0.5f).SetEase(Ease::OutBack).SetDelay(_isMain ? 0 : 0.5f);
}

// The one who speaks is at full brightness and size, with talk mark and name tag; the other is
// dimmed to 0.7 and shrunk to 0.93.
void DialogueCharacterView::SetColor(bool isMain) {
  _isMain = isMain;
  const float grey = isMain ? 1.0f : 0.7f;
  const Color color{grey, grey, grey, 1};
  if (grey == _currentColor) {
    // A cross-fade may be running on the same colour.
  } else if (GetObject().IsActiveInHierarchy()) {
    Tween::Tint(_portrait, color, 1);
  } else {
    _portrait->SetColor(color);
  }
  // Stores the target, not the colour reached so far, so a repeated call during the tint does not
  // start it again.
  _currentColor = grey;
  if (_talk) _talk->GetObject().SetActive(isMain);
  SetNameTag(isMain);
  SetScale(isMain ? 1.0f : 0.93f);
}

void DialogueCharacterView::SetNameTag(bool shown) {
  if (_nameTag) _nameTag->SetActive(shown);
}

// Both images are scaled alike, so the two faces of a cross-fade stay on top of each other. On the
// left, 0.93 becomes (-0.93, 0.93, 0.93). Only a new value on a visible box is animated; otherwise
// the scale is set at once.
void DialogueCharacterView::SetScale(float value) {
  // The left speaker is mirrored, so that both look towards the middle.
  const Vector3 scale{_dialoguePos == DialoguePosType::Left ? -value : value, value, value};
  const bool tween = value != _currentScale && GetObject().IsActiveInHierarchy();
  for (const Ref<Image>& image : {_portrait, _portraitSub}) {
    if (!image) continue;
    if (tween) {
      Tween::Scale(image, scale, 1);
    } else {
      image->GetTransform().SetLocalScale(scale);
    }
  }
  _currentScale = value;
}

// The emptied target makes the next SetView count as a change even for the same actor, and tells
// it to skip the cross-fade. The portrait then slides in again.
void DialogueCharacterView::Reset() {
  _currentTarget.clear();
  _currentExpression = DialogueExpressionType::IDLE;
  _portrait->SetSprite({});
  _showAnimation = true;
  if (_portraitSub) _portraitSub->GetObject().SetActive(false);
}

// Does nothing unless the configuration enables the debug GUI.
void DialogueCharacterView::Test_SetPivot() {
  if (!Configs::Current().EnableDebugGUI) return;
  _portrait->SetNativeSize();
  SetPivot(*_portrait);
}

// --- speaker box

void DialogueCharacter::Describe(Fields& f) {
  f("Portrait", _portrait).Required();
  f("Line", _text).Required();
  f("Options", _optionRoot).Required();
  f("Layout", _layout).Required();
  f("Animator", _animator);
}

void DialogueCharacter::DescribeOperations(Operations& op) { op("OnHidden", &DialogueCharacter::OnHidden); }

// Clearing the hiding flag calls off a hide under way: an OnHidden that still arrives finds it
// down and leaves the box up.
void DialogueCharacter::SetView(const GameData::DialogueData& line, DialogueExpressionType type) {
  const bool wasHiding = std::exchange(_hiding, false);
  if (!GetObject().IsActiveSelf()) {
    // Enabling starts the animator afresh, in "show".
    GetObject().SetActive(true);
  } else if (wasHiding && _animator) {
    // The object never went inactive, so the animator would otherwise go on with "hide".
    _animator->Play("show");
  }
  _portrait->SetView(line.Actor, type, line.Group, line.Index);
  _portrait->SetColor(true);
  _writer.StartWriter(_text, LineText(line.DescriptionKey), TextSpeed());
}

// With a working animator the box stays active until OnHidden switches it off; without one it goes
// at once. A second call during the animation is ignored, so "hide" does not start over.
void DialogueCharacter::Hide() {
  if (!GetObject().IsActiveSelf() || _hiding) return;
  if (!_animator || !_animator->IsActiveAndEnabled()) return GetObject().SetActive(false);
  _hiding = true;
  _animator->Play("hide");
}

void DialogueCharacter::OnHidden() {
  if (std::exchange(_hiding, false)) GetObject().SetActive(false);
}

// True means that the tap was used up on the typing, and OnClickDialogue must not pass the line
// with it.
bool DialogueCharacter::CompleteText() {
  if (!_writer.CanSkip) return false;
  _writer.Skip();
  return true;
}

void DialogueCharacter::ShowContent() { _text->GetObject().SetActive(true); }
void DialogueCharacter::HideContent() { _text->GetObject().SetActive(false); }
void DialogueCharacter::SetMultiLayout() { SetTopPadding(MultiTopPadding); }
void DialogueCharacter::SetDefaultLayout() { SetTopPadding(DefaultTopPadding); }

void DialogueCharacter::SetTopPadding(float top) {
  _layout->Padding.Top = top;
  Layout::Rebuild(*_optionRoot);
}

void DialogueCharacter::Reset() { _portrait->Reset(); }

std::string DialogueCharacter::WrittenText() const { return std::string(_text->GetText()); }

// --- option

void DialogueItemView::Describe(Fields& f) { f("Label", _text).Required(); }

// Keeps a pointer to the record, not a copy, so the record must outlive the option.
void DialogueItemView::SetView(const GameData::DialogueData& option, Action<> onClick) {
  _data = &option;
  _onClick = std::move(onClick);
  _text->SetText(Localization::Find(option.DescriptionKey).value_or(""));
  if (const auto button = GetComponent<Button>()) {
    // Filling the same option twice would otherwise leave two handlers, and one press would choose
    // twice.
    button->OnClick.Clear();
    button->OnClick.Add(this, &DialogueItemView::OnClickDialogueButton);
  }
}

void DialogueItemView::OnClickDialogueButton() {
  if (!_data) return;
  if (_data->Group == 200) AnalyticsController::ReportProgress(AnalyticsController::FirstProgress::Second_Choice_Ended);
  if (_data->Group == 100) AnalyticsController::ReportProgress(AnalyticsController::FirstProgress::First_Choice_Ended);
  AnalyticsController::LogEvent_Lobby_ScriptChoiced(_data->SelectingGroup);
  LobbyClicks::PlaySound();
  // Comes last: the callback leads through OnClickSelectable to ResetView, whose SetView destroys
  // the options, this one included.
  if (_onClick) _onClick();
}

// --- the view

void FullDialogueView::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("LeftTalker", _leftTalker).Required();
  f("RightTalker", _rightTalker).Required();
  f("TouchBG", _touchBackground).Required();
  f("Content", _content).Required();
  f("Skip", _skip);
  f("Background", _background);
  f("Option", _optionTemplate).Required();
}

void FullDialogueView::Inject(Container& container) {
  BasePopup::Inject(container);
  Global<Ref<FullDialogueView>>() = this;
  if (_skip)
    _skip->OnClick.Add(this, [this] {
      // Skip answers only while a dialogue is active; Finish clears the flag before it hides the
      // view.
      if (Active) OnSkipButtonClicked();
    });
}

Ref<FullDialogueView> FullDialogueView::Instance() { return Global<Ref<FullDialogueView>>(); }

void FullDialogueView::OnStartShow() {
  BasePopup::OnStartShow();
  // A second show without a hide between keeps the lock already held; OnStartHide releases it.
  if (!_lock) _lock.emplace(InteractableController::Instance()->LockUI());
  _content->SetActive(true);
  // Game time: a skipped clock or a paused app would count hours the player never looked at.
  _startTime = FrameTime::Time();
  // Shown again once a popup over it has closed, as the level-up line's own popup may: hiding forgot the line,
  // which taps could no longer pass.
  if (const auto controller = DialogueController::Instance(); Active && controller && !controller->GetDatas().empty()) {
    // Hiding does not clear NextGroup, so a branch chosen before the popup opened is still begun
    // by the next tap.
    ResetView(NextGroup);
  }
}

// Undoes what showing and the lines set up. The content is switched on again because TryOffContent
// may have hidden it, and the level hand's task is cancelled because it reads this view's line.
void FullDialogueView::OnStartHide() {
  BasePopup::OnStartHide();
  _lock.reset();
  _levelHand.Cancel();
  _content->SetActive(true);
  _datas.clear();
  _setDefaults = false;
  // A hide without a show before it has no start time and reports no session.
  if (_startTime) {
    const double seconds = FrameTime::Time() - *_startTime;
    AnalyticsController::LogEvent_SessionTime("Lobby_Cutscene", static_cast<int>(std::floor(seconds)));
    _startTime.reset();
  }
  SetSmallGarden();
}

// SetView raises the flag at two particular lines; taking it down here opens the event's view
// once, at the next hide, and not at later ones.
void FullDialogueView::SetSmallGarden() {
  if (!std::exchange(_textInfo, false)) return;
  if (const auto events = PeriodicalEventController::Instance()) UIViewController::ShowView(events->GetViewDBName());
}

// Active goes down first, so that nothing triggered by the hide takes the dialogue for a running
// one. The records are dropped even when the view is not shown.
void FullDialogueView::Finish() {
  Active = false;
  _datas.clear();
  if (IsShown()) Hide();
}

void FullDialogueView::ResetImages() {
  _leftTalker->Reset();
  _rightTalker->Reset();
  _curTalker = nullptr;
}

// False while options are up, even if one of them has that group and index.
bool FullDialogueView::CheckCurrentDialogue(int group, int index) const {
  return _datas.size() == 1 && _datas.front()->Group == group && _datas.front()->Index == index;
}

void FullDialogueView::TryOffContent() { _content->SetActive(false); }

void FullDialogueView::ResetView(int selectingGroup) {
  // Only the first line after a hide switches both boxes off; later lines leave them to
  // SetSpeaker, which can then animate the change.
  if (!_setDefaults) {
    _leftTalker->GetObject().SetActive(false);
    _rightTalker->GetObject().SetActive(false);
    _setDefaults = true;
  }
  _forceTutorial = false;
  _touchBackground->SetActive(true);
  const auto controller = DialogueController::Instance();
  SetView(controller ? controller->GetDatas() : std::vector<const GameData::DialogueData*>{});
  // Must follow SetView, which sets NextGroup to 0.
  NextGroup = selectingGroup;
  // SetView may have found no records and ended the dialogue, so the size is checked before
  // front(). The lock stops taps and Skip alike: a tutorial line is passed only by what it
  // teaches.
  if (_datas.size() == 1 && DialogueController::IsTutorial(_datas.front()->Group, _datas.front()->Index)) {
    _touchBackground->SetActive(false);
    _forceTutorial = true;
    StartTutorialLine(*_datas.front());
  }
}

// A tutorial line of another group gets only the lock that ResetView has set.
void FullDialogueView::StartTutorialLine(const GameData::DialogueData& line) {
  if (line.Group == DialogueController::ChangeableTutorialGroup) {
    // The decoration to choose, with the camera on it; an area the map lacks leaves both alone.
    auto* map = MapController::Instance();
    const Ref<Transform> spot = map ? map->GetChangeableTransform(DialogueController::ChangeableTutorialMapArea,
                                                                  DialogueController::ChangeableTutorialObjIndex)
                                    : nullptr;
    if (!spot) return;
    const Vector3 offset{-0.8f, -0.5f, 0};
    GuideHandClick::Spawn(spot, {}, offset.x, offset.y, 0, true);
    if (auto* camera = CameraController::Main()) camera->MoveTo(spot, offset);
  } else if (line.Group == DialogueController::LevelUpTutorialGroup) {
    // The level's counter must be seen and tapped: the line is passed from the level's popup. The map's bar lacks
    // the counter, so the view's own wish for the bar brings it in until the dialogue ends.
    if (_skip) _skip->GetObject().SetActive(false);
    if (const auto top = TopHudController::Instance()) {
      top->Pop(ViewDB::FullDialogue);
      top->Pop(DialogueController::DialogueHudKey);
      top->Push(ViewDB::FullDialogue, TopUIType::All | TopUIType::Level);
    }
    // The same line can be reset when the view is shown again, and two waiting tasks would both
    // place a hand.
    _levelHand.Cancel();
    _levelHand = PointAtLevelLater();
  }
}

Task<> FullDialogueView::PointAtLevelLater() {
  const auto onLine = [this] {
    return CheckCurrentDialogue(DialogueController::LevelUpTutorialGroup, DialogueController::LevelUpTutorialIndex);
  };
  // A second after the line shows, and again after the level's popup closes without passing it. Another guide's hand
  // keeps its place.
  while (onLine()) {
    co_await Wait::Seconds(1);
    const auto top = TopHudController::Instance();
    const Ref<TopHudView> counter = top ? top->TopUI().GetOr(TopUIType::Level) : nullptr;
    // The line may have been passed during the wait, so it is checked again before anything is
    // pointed at.
    if (!onLine() || !counter) co_return;
    if (!GuideHandClick::IsShow() && !UIViewController::CheckView(ViewDB::PlayerLevel)) {
      GuideHandClick::Spawn(&counter->GetTransform(), GuideStepLevelUp::ClickPointId);
    }
    // Returns at once when no hand is up, as while the level's popup is open; the loop then tries
    // again a second later.
    co_await Wait::Until([onLine] { return !onLine() || !GuideHandClick::IsShow(); });
  }
}

// The first record decides skipping, background, speaker and voice for the whole set, options
// included.
void FullDialogueView::SetView(const std::vector<const GameData::DialogueData*>& records) {
  NextGroup = 0;
  if (records.empty()) {
    // A view left up without a line would hold the lobby for good: its Skip and taps have nothing to pass.
    Console::Error("DialogueController no dialog data!");
    if (const auto controller = DialogueController::Instance(); controller && controller->isProgress) {
      // This overload only leaves dialogue mode, so the progress flag has to be cleared separately
      // or the story would still count as under way.
      controller->FinishDialogue();
      controller->isProgress = false;
    }
    Finish();
    return;
  }
  _datas = records;
  const auto& first = *records.front();
  CanSkip = first.CanSkip;
  _dialogueType = records.size() > 1 ? DialogueType::Selectable : DialogueType::Normal;
  if (_dialogueType == DialogueType::Selectable && first.Group == 100) {
    AnalyticsController::ReportProgress(AnalyticsController::FirstProgress::First_Choice_Started);
  } else if (_dialogueType == DialogueType::Selectable && first.Group == 200) {
    AnalyticsController::ReportProgress(AnalyticsController::FirstProgress::Second_Choice_Started);
  }
  if (_background) {
    // BG matters only as empty or not: the lines that have one share the same picture.
    const Sprite sprite =
        first.BG.empty() ? Sprite() : AtlasConfig::Instance().GetSprite(AtlasType::AtlasLobby, "event_BG_baolei");
    _background->GetObject().SetActive(static_cast<bool>(sprite));
    if (sprite) _background->SetSprite(sprite);
  }
  _content->SetActive(true);
  // Options cannot be skipped; one has to be chosen.
  if (_skip) _skip->GetObject().SetActive(CanSkip && _dialogueType == DialogueType::Normal);
  // Must come before the options are built, since they hang under the box of the speaker chosen
  // here.
  SetSpeaker();
  if (!first.VoiceKey.empty()) {
    // The clip's name comes from localization, so a key without an entry plays nothing.
    const auto clip = Localization::Find(first.VoiceKey);
    if (const auto sound = GameSoundController::Instance(); clip && sound) sound->PlayVoice(*clip);
  }
  if (first.DescriptionKey == "Dialogue/DialogueTalk_202205120_1" ||
      first.DescriptionKey == "Dialogue/DialogueTalk_2022081003_1") {
    _textInfo = true;
  }
  // Runs for plain lines too: the line shown after a choice must clear away the options it was
  // chosen from.
  for (const auto& option : _options) {
    if (option) option->GetObject().Destroy();
  }
  _options.clear();
  if (_dialogueType == DialogueType::Selectable && _curTalker) {
    _curTalker->HideContent();
    _curTalker->SetMultiLayout();
    CreateOptions();
  }
}

// A line without an actor hides both boxes and returns early, so no start message goes out for it.
// Otherwise position 0 is the left box and 2 the right one.
void FullDialogueView::SetSpeaker() {
  const auto& first = *_datas.front();
  _curTalker = nullptr;
  if (first.Actor.empty()) {
    _leftTalker->Hide();
    _rightTalker->Hide();
    return;
  }
  const auto expression = ParseDialogueExpression(first.Expression);
  if (!expression) Console::Error("Dialog expression " + first.Expression + " is unknown");
  // A line that cannot be shown is logged and still counts as shown, so that a tap passes it and the story goes on.
  try {
    if (first.CharacterPos != 0 && first.CharacterPos != 2) {
      // The last speaker's box would otherwise stay up with the last line's words.
      _leftTalker->Hide();
      _rightTalker->Hide();
      if (first.CharacterPos == 1) Console::Error("中间说话者未配置！");
      // Caught below, so the line is logged by its key and the start message still goes out.
      throw InvalidOperationException("No speaker box at position " + std::to_string(first.CharacterPos));
    }
    // Only the speaker's box shows: both lie in one place, and the other's empty box would hide this one's line.
    Ref<DialogueCharacter> talker = first.CharacterPos == 0 ? _leftTalker : _rightTalker;
    Ref<DialogueCharacter> listener = first.CharacterPos == 0 ? _rightTalker : _leftTalker;
    listener->Hide();
    talker->SetView(first, expression.value_or(DialogueExpressionType::IDLE));
    talker->ShowContent();
    talker->SetDefaultLayout();
    // Set last: if filling the box throws, no talker is current and the next tap passes the line
    // instead of waiting for its typing.
    _curTalker = talker;
  } catch (const std::exception& failure) {
    Console::Error("Dialog lock " + first.Key + ": " + failure.what());
  }
  MessageBroker::Publish(DialoguePassed{first.Group, first.Index, true});
}

// Each option remembers its place in _datas, which holds because SetView replaces the records and
// the options together.
void FullDialogueView::CreateOptions() {
  for (size_t i = 0; i < _datas.size(); ++i) {
    const Ref<DialogueItemView> option = Instantiate(_optionTemplate, _curTalker->OptionRoot());
    option->GetObject().SetActive(true);
    option->SetView(*_datas[i], {this, [this, i] { OnClickSelectable(static_cast<int>(i)); }});
    _options.push_back(option);
  }
}

void FullDialogueView::OnUpdate() {
  // A finger pointing past the dialogue would lead nowhere.
  if (const auto navigator = Navigator::Instance(); IsShown() && navigator && navigator->IsRunning()) {
    navigator->StopNavigate();
  }
  // Any press counts, wherever it lands on the screen; while options are up, OnClickDialogue
  // ignores it by the number of records.
  if (Input::WasPointerPressed()) OnClickDialogue();
}

void FullDialogueView::OnClickDialogue() {
  if (!IsShown() || _datas.size() != 1 || _forceTutorial) return;
  // The first tap finishes the typing; the next passes the line.
  if (_curTalker && _curTalker->CompleteText()) return;
  LobbyClicks::PlaySound();
  ClickDialogue();
}

void FullDialogueView::ClickDialogue() {
  const auto controller = DialogueController::Instance();
  if (_datas.size() != 1 || !controller || controller->MovingCharacter) return;
  const auto& record = *_datas.front();
  MessageBroker::Publish(DialoguePassed{record.Group, record.Index, false});
  if (NextGroup > 0) {
    controller->StartDiaglogue(NextGroup, true).Forget();
  } else {
    controller->StartNextDialogue(record.Group, record.Index + 1).Forget();
  }
}

// The option becomes the controller's only record, so ResetView shows it as a plain line with
// typing and taps of its own.
void FullDialogueView::OnClickSelectable(int index) {
  const auto controller = DialogueController::Instance();
  if (!controller || index >= static_cast<int>(_datas.size())) return;
  const auto* option = _datas[index];
  controller->SetDialogueData(option);
  // -1 means no branch. An option with 40 begins group 40 at the tap after its line; one with -1
  // goes on to the next index of its own group.
  ResetView(option->SelectingGroup == -1 ? 0 : option->SelectingGroup);
}

void FullDialogueView::OnSkipButtonClicked() {
  if (!CanSkip || (NextGroup > 0 && _datas.size() > 1) || _forceTutorial || _datas.empty()) return;
  const auto controller = DialogueController::Instance();
  if (!controller) return;
  const auto& first = *_datas.front();
  MessageBroker::Publish(DialoguePassed{first.Group, first.Index, false});
  LobbyClicks::PlaySound();
  const int group = NextGroup > 0 ? NextGroup : first.Group;
  const int index = NextGroup > 0 ? 0 : first.Index;
  std::vector<int> quests;
  int stop = 0;
  for (int j = 1; j <= 99; ++j) {
    // No record means that the group is over, and several mean a choice; both stop the search.
    // Handing a missing line to StartNextDialogue ends the dialogue the usual way.
    const auto line = DialogueController::GetDiaglogueData(group, index + j);
    if (line.size() != 1 || !line.front()->CanSkip || DialogueController::IsTutorial(group, index + j)) {
      stop = j;
      break;
    }
    // The lines in between are never put up, so their quests are gathered here, each once and in
    // the order of the lines. Those of the line where the search stops are left out, as that line
    // is still to come.
    for (const int quest : line.front()->OpenQuest) {
      if (std::ranges::find(quests, quest) == quests.end()) quests.push_back(quest);
    }
  }
  if (const auto questController = QuestController::Instance()) {
    for (const int quest : quests) questController->OpenQuest(quest, false).Forget();
  }
  controller->StartNextDialogue(group, index + stop).Forget();
}
