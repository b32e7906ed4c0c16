#pragma once

#include "base/signal.h"
#include "engine/scene/component.h"
#include "lobby/flow/screen_controller.h"

class Transform;

/// The lobby's test panel: there only behind the debug gate. Its tab opens and closes the panel, whose buttons reach
/// the lobby's test entry points, and which lists the actions and the variables of the on-screen console.
class LobbyTestTools final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void Toggle();
  void CameraDefault();
  void CameraMax();
  void CameraMin();
  void ResetEnergyBoosterCount();
  void AddRewardAdsShown();
  void UnfriendFakes();
  void StackItem();
  void RewardPopup();
  /// The decoration chooser with a made-up look of three garden gloves, without a spot behind it.
  void DecorationChooser();
  /// A numbered toast, to watch the stack fill and give way.
  void Toast();
  /// The screen curtain on its own, with nothing swapped behind it.
  void Curtain();
  void PassQuest(int quest);
  /// Writes the area, quest and dialogue reports to the log.
  void Reports();
  /// Lists the lobby's blank pictures in the log, from the canvas's diagnostic.
  void MissingPictures();
  /// The newest area's report, from the map tool that lies over the lobby's areas.
  void AreaReport();
  /// The quest marks and the story dialogues go, or come back.
  void QuestMarks();
  /// The console's area plays all its quests' changes, or takes them back.
  void AreaLook();
  /// One object of the pools' test template handed out on the map, or all of them taken back.
  void PoolSpawn();
  void PoolDespawnAll();
  /// Everything kept between runs goes; the next start is a new player's.
  void RemoveAllData();

 private:
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;
  void RefreshConsole();

  /// The lobby's screen on which the tools show: the map's or the board's.
  ScreenState _screen = ScreenState::Lobby;
  Ref<SceneObject> _tab;
  Ref<SceneObject> _panel;
  Ref<Transform> _consoleRoot;
  Ref<SceneObject> _consoleTemplate;
  /// A row of a label and a field, for each of the console's variables.
  Ref<SceneObject> _variableTemplate;
  ListenerToken _consoleListener;
};
