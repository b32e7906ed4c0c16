#pragma once

#include <vector>

#include "cooking/ui/windows/controller_window.h"

class ParticleSystem;
class VectorClip;
struct Window_Appear;
struct Window_Hide;

/// Offers the ways back into play: all lives for spoons, one for a video, or asking friends.
class Window_Lives final : public Window_Base {
 public:
  /// Empty unless it is the top window.
  static Ref<Window_Lives> GetActiveInstance();
  /// Grants the life even if the window is gone by then.
  static void OnAdFinish(bool completed);

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnWindowAppear(const Window_Appear& e);
  void OnWindowHide(const Window_Hide& e);
  void UpdateButtons();
  void OnButtonRestore();
  void OnButtonWatchAd();
  void OnButtonAsk();
  void OnButtonLogin();

  Ref<Text> _description;
  Ref<SceneObject> _askFriends;
  Ref<SceneObject> _watchAd;
  Ref<SceneObject> _buttonLogin;
  /// A video is on offer, and the player has not chosen yet.
  bool _trackAdStats = false;
  bool _videoAdShown = false;
};

/// Asks as many friends for a life as one message can reach, and then hides itself.
class Button_All_Ask_Live final : public Component {
 public:
  static constexpr size_t MaxFriends = 50;

  void SendAllFriends();

 private:
  void OnWake() override;
};

/// Gathers a row of hearts into the one that stands for unlimited lives.
class Animation_Infinite_Lives_UI final : public Component {
 public:
  void Describe(Fields& f) override;
  void StartAnimation(int lives);
  void SetState(bool isInfinite);
  void PlayLiveAddAnim();

 private:
  void ResetHearts(int lives);

  Ref<VectorClip> _heartAnim;
  Ref<SceneObject> _animRoot;
  Ref<SceneObject> _completedRoot;
  Ref<ParticleSystem> _liveAddAnim;
  std::vector<Ref<Transform>> _liveBacks;
  std::vector<Ref<VectorClip>> _liveImages;
  std::vector<Vector3> _originPositions;
  bool _inProgress = false;
};
