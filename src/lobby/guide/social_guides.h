#pragma once

#include <optional>
#include <string>

#include "base/disposable.h"
#include "base/enum.h"
#include "base/task.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "lobby/story/text_writer.h"
#include "views/base_popup.h"

class Button;
class Text;
class Transform;

/// A small guide bubble of the friends, guild and profile views: a text that types itself and a button that hides it.
class GuideUI : public Component {
 public:
  void Describe(Fields& f) override;
  void Inject(Container& container) override;

  /// The owner view shows or hides the bubble.
  virtual void OnOff(bool /*onOff*/) {}
  /// Types the bubble's words again when they changed.
  void TryStartWriter();
  bool ForceHide() const { return forceHide; }

 protected:
  Ref<Text> _text;
  Ref<Button> _buttonHide;
  std::string _term;
  bool forceHide = false;

 private:
  std::optional<TextWriter> _writer;
  std::string _lastWritten;
};

/// The steps of the friends' and the guild's lessons, as their records count them.
NAMED_ENUM(GuideFriendsStep, FriendsBtn, FriendsControllerBtn, FriendsRequestBtn, AcceptFriendBtn, ReceivePresentBtn,
           SendPresentBtn);
NAMED_ENUM(GuideGuildStep, ClickGuildButton, GuildDescription, RecommendGuild, CreateGuild, JoinGuild, Request);

/// One step of the friends' lesson: shown while the friends' lesson stands on it, with a hand that slides or pulses.
class GuideFriends final : public GuideUI {
 public:
  void Describe(Fields& f) override;
  void Inject(Container& container) override;
  void OnOff(bool onOff) override;

 private:
  Task<> OnIndex(int index);
  void StartHand(int index);

  GuideFriendsStep _tutorialType = GuideFriendsStep::FriendsBtn;
  Ref<Transform> _hand;
  std::optional<Vector3> _placed;
  TweenSequence _handLoop;
  Task<> _waiting;
};

/// One step of the guild's lesson; the guild's views say when it shows.
class GuideGuild final : public GuideUI {
 public:
  void Describe(Fields& f) override;
  void Inject(Container& container) override;
  void OnOff(bool onOff) override;

 private:
  GuideGuildStep _tutorialType = GuideGuildStep::ClickGuildButton;
};

/// Asks for a nickname while the player has none.
class GuideProfile final : public GuideUI {
 public:
  void Inject(Container& container) override;
  void OnOff(bool onOff) override;
};

/// "GuideGuild": offers to found a guild or to join one, and moves the guild's lesson on.
class GuideGuildPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override;
  void Inject(Container& container) override;

 private:
  void OnCreate();
  void OnJoin();

  Ref<Button> _btnCreate;
  Ref<Button> _btnJoin;
};
