#pragma once

#include <string>
#include <vector>

#include "base/disposable.h"
#include "base/enum.h"
#include "base/observable.h"
#include "base/task.h"
#include "engine/scene/component.h"

class Animator;
DECLARE_NAMED_ENUM(ChangeableType);
class SpriteRenderer;

NAMED_ENUM(ActiveQuestType, None, IsOpened, IsCleared, BeforeCleared, BeforeOpened);
NAMED_ENUM(ActivePurchaseType, None, EverPurchased, IsSoldOut, BeforePurchased);
NAMED_ENUM(ActiveTimeType, None, Before, After);

struct ActiveByQuestData {
  void Describe(Fields& f);
  bool CheckCondition() const;

  int questId = 0;
  ActiveQuestType activeQuestType = ActiveQuestType::None;
};

struct ActiveByPurchaseData {
  void Describe(Fields& f);
  bool CheckCondition() const;

  std::string shopKey;
  ActivePurchaseType activePurchaseType = ActivePurchaseType::None;
};

struct ActiveByMapAdditionalData {
  void Describe(Fields& f);
  bool CheckCondition() const;

  std::string key;
  int value = 0;
};

struct ActiveByTimeData {
  void Describe(Fields& f);
  bool CheckCondition() const;

  /// yyyyMMdd.
  int date = 0;
  ActiveTimeType activeTimeType = ActiveTimeType::None;
};

/// Signals when the opened or completed quests change, at most once a frame.
Observable<> QuestListsChanged();
/// Signals when a map progress value is stored.
Observable<> MapProgressChanged();

/// What the members below share: the state to take, and how to take it.
class ActiveByConditionBase : public Component {
 public:
  void Describe(Fields& f) override;

  /// Shown when the conditions hold, or hidden.
  bool onOff = false;
  bool initOnOff = false;
  /// Fades the sprites over a second rather than switching at once.
  bool isFaded = false;

 protected:
  void OnWake() override;
  /// Runs once the profile is there.
  virtual void Initialize() {}
  /// Fades first when asked to, then sets the object's state.
  Task<> Switch(bool active);
  void SwitchNow(bool active) { SetActive(active); }
  void StartSwitch(bool active) { Switch(active).Forget(); }
  bool WaitsForProfile() const { return _waitsForProfile; }

  std::vector<Ref<SpriteRenderer>> _spriteRenderers;
  bool _waitsForProfile = true;
};

/// Shown or hidden as quests open and complete.
class ActiveByQuestObj : public ActiveByConditionBase {
 public:
  void Describe(Fields& f) override;

  std::vector<ActiveByQuestData> QuestDatas;
  /// Takes the other state while the conditions do not hold.
  bool bothSide = false;

 protected:
  void Initialize() override;
  bool Holds() const;
};

class ActiveByQuestMultiConditionObj final : public ActiveByQuestObj {
 public:
  void Describe(Fields& f) override;

  std::vector<ActiveByQuestData> QuestDatas_Or;

 private:
  void Initialize() override;
  Task<> OnQuestsChanged();
};

class ActiveByPurchaseObj : public ActiveByConditionBase {
 public:
  void Describe(Fields& f) override;

  std::vector<ActiveByPurchaseData> purchaseDatas;

 protected:
  void Initialize() override;
  virtual void ActiveObject();
};

class ActiveByPurchaseWithQuestObj final : public ActiveByPurchaseObj {
 public:
  void Describe(Fields& f) override;

  std::vector<ActiveByQuestData> QuestDatas;
  bool bothSide = false;

 private:
  void Initialize() override;
  void ActiveObject() override;
};

/// Shown or hidden by the map's progress values.
class ActiveByMapAdditionalObj final : public ActiveByConditionBase {
 public:
  void Describe(Fields& f) override;

  std::vector<ActiveByMapAdditionalData> mapAdditionalDatas;
  /// Consulted only when the first list does not hold, and only when it has entries.
  std::vector<ActiveByMapAdditionalData> mapAdditionalDatasOr;
  bool isBothways = false;

 private:
  void Initialize() override;
  void ActiveObject();
};

/// Shown while both the progress values and the quests agree; hidden otherwise.
class ActiveByQuestAndMapAdditionalObj final : public ActiveByConditionBase {
 public:
  void Describe(Fields& f) override;

  std::vector<ActiveByMapAdditionalData> mapAdditionalDatas;
  std::vector<ActiveByQuestData> QuestDatas;

 private:
  void Initialize() override;
  void ActiveObject();
};

/// Shown or hidden by the calendar, checked again each day.
class ActiveByTimeObj final : public ActiveByConditionBase {
 public:
  void Describe(Fields& f) override;
  Task<> SetObject(bool active);

  std::vector<ActiveByTimeData> timeDatas;

 private:
  void OnWake() override;
  /// The first switch runs to its end before the days are followed.
  Task<> Follow(bool first);
  bool Holds() const;
};

NAMED_ENUM(ActiveZoomType, None, Bigger, Smaller);

struct ActiveByZoomData {
  void Describe(Fields& f);
  /// Against the camera's orthographic size, which grows as it zooms out.
  bool CheckCondition() const;

  float value = 0;
  ActiveZoomType activeTimeType = ActiveZoomType::None;
};

/// Shown or hidden by how far the camera is zoomed out.
class ActiveByZoomObj : public Component {
 public:
  void Describe(Fields& f) override;

  virtual bool CanZoomChange() const { return true; }
  void OnZoomChanged(float zoom);
  Task<> SetOnOff(bool active);

  std::vector<ActiveByZoomData> ZoomDatas;
  bool onOff = false;
  bool isFaded = false;
  bool bothSide = false;

 protected:
  virtual void StartFade(bool active);

  std::vector<Ref<SpriteRenderer>> _spriteRenderers;

 private:
  void OnWake() override;
  Task<> Start();
  Task<> DeactivateLater();

  bool _isFading = false;
  /// The state applied last: 1 shown, 0 hidden, -1 none yet.
  int currentOnOff = -1;
  AnyTask _fadeTimer;
};

/// The same, only while its quests allow; an `ActiveByQuestMultiConditionObj` beside it waits for the zoom.
class ActiveByZoomWithQuestObj final : public ActiveByZoomObj {
 public:
  void Describe(Fields& f) override;
  bool CanZoomChange() const override;
  /// The quests allow it but the zoom does not.
  bool ZoomFailed() const;

  std::vector<ActiveByQuestData> QuestDatas;

 private:
  void StartFade(bool active) override;
};

/// Shown once a decoration of its type can be chosen.
class ActiveByChangeableObj final : public Component {
 public:
  void Describe(Fields& f) override;
  bool CanChange() const;

  ChangeableType dataType{};
  bool onOff = false;
  bool initOnOff = false;

 private:
  void OnWake() override;
};

/// Fires a trigger of its animator.
class AnimateObj : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  virtual void TriggerStart();
  /// Called by an event at the end of the clip.
  virtual void OnAnimateEnd() {}

  std::string triggerStr;
  Ref<Animator> _animator;
};

/// Fires it whenever the map's progress values hold, as story props do once their scene has played.
class AnimateByMapAdditionalObj final : public AnimateObj {
 public:
  void Describe(Fields& f) override;
  void CheckChange();

  bool _onEnableForceCheck = false;
  std::vector<ActiveByMapAdditionalData> mapAdditionalDatas;

 private:
  void OnWake() override;
  void OnEnable() override;
  void Initialize();

  bool _initialized = false;
};
