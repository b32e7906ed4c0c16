#pragma once

// The small moving parts of the title screen.

#include <vector>

#include "boot/title/title_popups.h"
#include "engine/localization/localization.h"

class AspectFitter;
class ClipPlayer;

/// The title's canvas, which stays up over the change of scene until the lobby is ready to be seen.
class StartGameCanvas final : public Component {
 public:
  static Ref<StartGameCanvas> Instance();
  void TryDestroy() { DestroyObject(); }

 private:
  void OnWake() override;
};

/// Plays the prelude to a new player.
class VideoPlayerPopup final : public TitlePopup {
 public:
  void Describe(Fields& f) override;

  /// Ends half a second after the clip has ended or been skipped.
  Task<> Show();
  void Hide();

 private:
  void OnWake() override;
  void OnFinish();

  Ref<Button> _buttonSkip;
  Ref<ClipPlayer> _videoPlayer;
  bool _isCompleted = false;
};

/// Shows a list of hints one after the other, and stays on the last.
class TextLoad final : public Component {
 public:
  void Describe(Fields& f) override;

 private:
  void OnStart() override;
  Task<> SetText();
  void ShowTerm();

  float _interval = 2;
  std::vector<TermKey> _terms;
  int _index = 0;
  Ref<Text> _text;
};

/// Fits a picture of fixed proportions inside an area, once.
class AutoSizeFitter final : public Component {
 public:
  void Describe(Fields& f) override;

 private:
  void OnStart() override;

  Ref<Transform> _baseRect;
  Ref<AspectFitter> _fitter;
  float _w = 1;
  float _h = 1;
};
