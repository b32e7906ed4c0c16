#pragma once

#include <string>
#include <vector>

#include "base/task.h"
#include "engine/scene/component.h"
#include "lobby/map/interaction_objects.h"
#include "lobby/sound/sound_ids.h"

class Collider2D;
class Slider;
class SpriteRenderer;

/// Whether the collider lies, at least in part, inside the lobby camera's view.
bool IsInLobbyView(const Collider2D& collider);

/// Watches its own collider come into the camera's view and leave it.
class IVisibleObj : public Component {
 public:
  bool IsView() const { return _isView; }

 protected:
  void OnWake() override;
  void OnUpdate() override;
  void OnDisable() override;
  /// Whether the per-frame test runs yet.
  virtual bool Watches() const { return true; }
  virtual void OnEnterView() {}
  virtual void OnLeaveView() {}

  Ref<Collider2D> _collider;
  bool _isView = false;
};

/// Asks for a story dialogue each time the object comes into view.
class DialogueOnObjVisible : public IVisibleObj {
 public:
  virtual void PlayDialogue();

 protected:
  void OnEnterView() override { PlayDialogue(); }
};

/// Plays a quest's opening dialogue that was held back while its area was missing, when the area is first seen.
class QuestDialogueOnObjVisible final : public DialogueOnObjVisible {
 public:
  void Describe(Fields& f) override { f("MapArea", MapArea); }
  void PlayDialogue() override;
  void TryInitialize();

  std::string MapArea;
  bool IsInitialized = false;

 private:
  void OnWake() override;
  bool Watches() const override { return IsInitialized; }
};

/// Music or an effect while the object is in view: a fountain that splashes only when seen.
class PlaySoundOnObjVisible : public IVisibleObj {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  /// Testers hear a music or an effect as it is, whatever the player's sound options; only behind the gate.
  void Test_PlaySound(BGM bgm);
  void Test_PlaySound(SFX sfx);

  BGM playBGM = BGM::None;
  SFX playSFX = SFX::None;
  LobbySFX playLobbySFX = LobbySFX::None;

 protected:
  void OnEnterView() override { PlaySound(); }
  void OnLeaveView() override { StopSound(); }
  virtual void PlaySound();
  virtual void StopSound();

 private:
  void Test_PlaySoundNamed(std::string name);
};

/// The same, following its object's enabling rather than the view.
class PlaySoundOnObjEnableVisible final : public PlaySoundOnObjVisible {
 public:
  void Describe(Fields& f) override;

  SFX playSubSFX = SFX::None;

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnUpdate() override {}
  void OnDisable() override {}
  void CheckOnEnable();
  void PlaySound() override;
  void StopSound() override;
};

/// The same, on a cue of the object's animation, while in view.
class PlaySoundOnAnimVisObjible final : public PlaySoundOnObjVisible {
 public:
  void DescribeOperations(Operations& op) override;
  void TriggerPlaySound();

 private:
  void PlaySound() override { _canPlay = true; }
  void StopSound() override { _canPlay = false; }

  bool _canPlay = false;
};

/// The progress bar of an area's download.
class MapDownloadView final : public Component {
 public:
  void Describe(Fields& f) override;
  void StartDownload();
  void OnUpdated(float value);

  Ref<Slider> _slider;
};

/// The button that downloads an area.
class MapDownloadInteractionObj final : public InteractionObj {
 public:
  InteractionType interactionType() const override { return InteractionType::MapDownloadInteraction; }
  void Init(std::string key, Action<float> onUpdated, Action<> onCompleted);
  void OnClicked() override { Download().Forget(); }

 private:
  Task<> Download();

  Action<> _onCompleted;
  Action<float> _onUpdated;
  std::string _key;
};
