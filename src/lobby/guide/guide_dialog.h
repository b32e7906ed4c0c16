#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/disposable.h"
#include "base/reactive_property.h"
#include "base/subject.h"
#include "engine/scene/component.h"

class Button;
class Text;
class Transform;
class UIView;

/// The guide's text box with an OK button, which pages through a queue of terms. It is no popup: the board stays
/// playable around it, and it goes when a popup opens or closes or the screen changes.
class GuideDialog final : public Component {
 public:
  /// This term's box sits in the upper half, clear of the board.
  static constexpr const char* UpperTerm = "TUTORIAL_GoToLobby";
  /// Low, the box lies over the left of the board's info card, clear of the buttons on its right.
  static constexpr float LowerX = -238;
  static constexpr float LowerY = -704;
  static constexpr float UpperY = 190;

  void Describe(Fields& f) override;

  void Show(const std::string& term, bool clear);
  void Show(const std::vector<std::string>& terms);
  void Hide();
  /// Once per OK, after the box has moved on.
  Observable<> ObservableClickOK() const { return _subjectOk; }

  const std::string& ShownTerm() const { return _term; }
  /// True while the box is up, for what it would half hide.
  static ReadOnlyReactiveProperty<bool> IsShown();
  /// True while the box is up and lies low, over the left of the board's info card.
  static ReadOnlyReactiveProperty<bool> IsShownLow();
  /// The back key on the box is its OK, so that the guide is not lost under the screen that the key would leave.
  /// False when no box is up.
  static bool TakeBackKey();

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnClickOK();

  Ref<Text> _text;
  Ref<Button> _buttonOK;
  Ref<Transform> _contentBG;
  Ref<UIView> _uiView;
  std::deque<std::string> _i2Terms;
  std::string _term;
  Subject<> _subjectOk;
  Disposable _watch;
};

/// A short notice that the backpack is empty; it goes by itself after a moment.
class GuideDialogInventoryEmpty final : public Component {
 public:
  static constexpr double Seconds = 2.5;

  void Show();
  void Hide();

 private:
  void OnEnable() override;
  void OnDisable() override;

  Disposable _watch;
};
