#pragma once

#include "cooking/ui/windows/controller_window.h"

class ScrollView;
struct Window_Appear;
struct Window_Show;

/// The makers' names, rolling slowly down and round again; a finger holds and moves them.
class Texts_Credits final : public Component {
 public:
  /// Of the whole list, each second.
  static constexpr float Speed = 0.015f;

  void Describe(Fields& f) override;
  /// Held lists stay where they are.
  void SetScroll(bool held) { _isScrolling = held; }
  void SetToPosition(float position);

  bool IsHeld() const { return _isScrolling; }

 private:
  void OnWake() override;
  void OnLateUpdate() override;

  Ref<ScrollView> _scroll;
  bool _isScrolling = false;
  bool _isStarted = false;
};

/// The makers of the game.
class Window_Credits final : public Window_Base {
 public:
  void Describe(Fields& f) override;

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnAppear(const Window_Appear& event);
  void OnShow(const Window_Show& event);

  Ref<Texts_Credits> _texts;
};
