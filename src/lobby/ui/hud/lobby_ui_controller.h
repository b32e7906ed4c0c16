#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/disposable.h"
#include "base/ordered_map.h"
#include "base/task.h"
#include "engine/scene/component.h"
#include "lobby/ui/hud/lobby_hud_button.h"

class Image;
class SubjectPackScroll;
class WidgetQuest;
class WidgetQuestTips;

/// Published on every push and pop of the bar.
struct LobbyUIChangedMsg {
  int Count = 0;
};

/// The buttons along the lobby's edges. They leave while any key is stacked, and return shortly after the last pop.
class LobbyUIController final : public Component {
 public:
  /// Empty outside the lobby.
  static Ref<LobbyUIController> Instance();
  /// World units for one unit of the HUD.
  static float CanvasScale();

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Inject(Container& container) override;

  void Push(std::string_view key, LobbyBtnType set);
  void Pop(std::string_view key);
  int GetCount() const { return static_cast<int>(_uiStack.size()); }
  Task<> WaitUntilShow();

  void Show(LobbyBtnType set, float duration);
  void Hide(float duration);

  /// For buttons made after the scene.
  void AddLobbyHUDButton(const Ref<LobbyHUDButton>& button);
  void RemoveLobbyHUDButton(const Ref<LobbyHUDButton>& button) { std::erase(_lobbyButtons, button); }
  /// Every button takes its laid-out place as the one it returns to, after a button of the column came or went.
  void UpdateLayoutGroupBtnPos();
  /// The same a frame later, for the event and board buttons only, after a board button changed.
  void UpdateMissionGameBtnPos();

  void SetupGraphicRaycasterEnable(bool enable);
  void EnableHubRootForTutorialStory(bool enable);

  /// For testers, behind the debug gate: a key named by the stack's size, and the last key off again.
  void Test_Push(LobbyBtnType set);
  void Test_Pop();

  Ref<::WidgetQuest> WidgetQuest;
  Ref<::WidgetQuestTips> WidgetQuestTips;
  Ref<Image> FlowerImage;
  /// The event column's buttons of the offers and events that the region popup has shortcuts for, in the popup's
  /// order; made from `ActivityEntries` once the column has its buttons. A missing entry leaves an empty slot.
  std::vector<Ref<SceneObject>> Activitys;
  /// The end and the start of the charity reward's flight.
  Ref<Transform> Charity;
  Ref<Transform> MiddleTop;
  /// Where the advanced offers' icons go: the event column.
  Ref<Transform> LobbyHUDButtonRight;

 private:
  void OnStart() override;
  void OnUpdate() override;
  void HideToItsSide(LobbyHUDButton& button, float duration) const;
  void UpdateInitPos(bool (*wanted)(const LobbyHUDButton&));
  /// The themed packs' buttons, which the event column makes after the bar.
  void ShowOrHidePacks(bool show, float duration);

  Ref<SceneObject> _hubRoot;
  std::vector<std::string> _activityEntries;
  Ref<Transform> _scrollViewContent;
  Ref<::SubjectPackScroll> _subjectPackScroll;
  std::vector<Ref<LobbyHUDButton>> _lobbyButtons;
  LobbyBtnType _currentBtnType = LobbyBtnType::Default;
  OrderedMap<std::string, LobbyBtnType> _uiStack;
  Disposable _timer;
  float _idleSeconds = 0;
};
