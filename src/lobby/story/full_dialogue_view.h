#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lobby/flow/interactable_controller.h"
#include "lobby/story/characters/expressions.h"
#include "lobby/story/text_writer.h"
#include "views/base_popup.h"

namespace GameData {
struct DialogueData;
}
class Animator;
class Button;
class Image;
class Operations;
class Sprite;
class Text;
class VerticalLayout;

NAMED_ENUM(DialoguePosType, Left, Center, Right);
NAMED_ENUM(DialogueType, Normal, Selectable);

/// A portrait picture with the small things a speaker may wear on it; its template decides what shows.
class DialoguePortraitView final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void SetSprite(const Sprite& sprite);
  /// Gives the portrait its sprite's size.
  void SetNativeSize();

 private:
  /// Content names the sprite.
  void SetSpriteNamed(std::string name);

  Ref<Image> _portrait;
  Ref<Image> _companyCard;
  Ref<Image> _cookSticker;
  Ref<Image> _birthdayHat;
};

/// A speaker's portrait, which changes with the expression, greys while another speaks, and slides in once.
class DialogueCharacterView final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void SetView(const std::string& target, DialogueExpressionType type, int group, int index);
  /// The speaker in full colour and size, with the talking mark and the name; the listener greyed and a little
  /// smaller.
  void SetColor(bool isMain);
  void SetScale(float value);
  void SetNameTag(bool shown);
  void Reset();
  const std::string& GetCurrentTarget() const { return _currentTarget; }
  /// For testers: sizes the portrait to its sprite and aligns it again.
  void Test_SetPivot();

 private:
  /// Stands the picture on its bottom edge, at its sprite's own pivot across.
  void SetPivot(Image& image);
  void SlideIn();
  /// The last face fades out over the new one.
  void CrossFade(const Sprite& previous);

  Ref<Image> _portrait;
  /// Holds the last face while it fades.
  Ref<Image> _portraitSub;
  Ref<Image> _talk;
  Ref<Text> _name;
  Ref<SceneObject> _nameTag;
  DialoguePosType _dialoguePos = DialoguePosType::Left;
  std::string _currentTarget;
  DialogueExpressionType _currentExpression = DialogueExpressionType::IDLE;
  float _currentColor = 1;
  float _currentScale = 1;
  bool _isMain = false;
  bool _showAnimation = true;
  float _expressionTransitionSec = 0.3f;
};

/// One side's speaker box: portrait, name, and the line typed out. It fades in as it shows and out as it hides.
class DialogueCharacter final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  /// Shows the box, playing "show" when it was out of sight.
  void SetView(const GameData::DialogueData& line, DialogueExpressionType type);
  /// Plays "hide", at whose end the box goes out; without a clip it goes at once.
  void Hide();
  /// True when the text was still being typed, and is now whole.
  bool CompleteText();
  void ShowContent();
  /// A choice line shows its choices where the line would be.
  void HideContent();
  /// Room above the choices, which stand under the box's top edge.
  void SetMultiLayout();
  void SetDefaultLayout();
  void Reset();
  bool IsHiding() const { return _hiding; }
  const Ref<Transform>& OptionRoot() const { return _optionRoot; }
  DialogueCharacterView& Portrait() { return *_portrait; }
  std::string WrittenText() const;

  static constexpr float MultiTopPadding = 60;
  static constexpr float DefaultTopPadding = 30;

 private:
  void SetTopPadding(float top);
  void OnHidden();

  Ref<DialogueCharacterView> _portrait;
  Ref<Text> _text;
  Ref<Transform> _optionRoot;
  Ref<VerticalLayout> _layout;
  Ref<Animator> _animator;
  TextWriter _writer;
  bool _hiding = false;
};

/// One choice of a choice line.
class DialogueItemView final : public Component {
 public:
  void Describe(Fields& f) override;
  void SetView(const GameData::DialogueData& option, Action<> onClick);

 private:
  void OnClickDialogueButton();

  Ref<Text> _text;
  const GameData::DialogueData* _data = nullptr;
  Action<> _onClick;
};

/// The full-screen view on which story dialogues are read: a tap passes the line, skip passes all that may be skipped.
class FullDialogueView final : public BasePopup {
 public:
  void Describe(Fields& f) override;
  void Inject(Container& container) override;

  static Ref<FullDialogueView> Instance();

  void ResetView(int selectingGroup);
  void ResetImages();
  bool CheckCurrentDialogue(int group, int index) const;
  void TryOffContent();
  void OnClickDialogue();
  void ClickDialogue();
  void OnClickSelectable(int index);
  void OnSkipButtonClicked();
  /// Hides it at the end of a dialogue.
  void Finish();

  int NextGroup = 0;
  bool CanSkip = false;
  bool Active = false;

 private:
  void OnStartShow() override;
  void OnStartHide() override;
  void OnUpdate() override;
  void SetView(const std::vector<const GameData::DialogueData*>& records);
  void SetSpeaker();
  void CreateOptions();
  /// The tutorial lines leave the taps to the lobby, and point at what the player is to tap there.
  void StartTutorialLine(const GameData::DialogueData& line);
  Task<> PointAtLevelLater();
  /// Two lines lead on to the periodical event's window once the dialogue closes.
  void SetSmallGarden();

  Ref<DialogueCharacter> _leftTalker;
  Ref<DialogueCharacter> _rightTalker;
  Ref<SceneObject> _touchBackground;
  Ref<SceneObject> _content;
  Ref<Button> _skip;
  Ref<Image> _background;
  Ref<DialogueItemView> _optionTemplate;
  Task<> _levelHand;
  std::vector<const GameData::DialogueData*> _datas;
  std::vector<Ref<DialogueItemView>> _options;
  Ref<DialogueCharacter> _curTalker;
  DialogueType _dialogueType = DialogueType::Normal;
  std::optional<double> _startTime;
  bool _forceTutorial = false;
  bool _setDefaults = false;
  bool _textInfo = false;
  /// Map taps and quest arrows wait while the dialogue is up.
  std::optional<InteractableController::Scope> _lock;
};
