#pragma once

#include <stack>
#include <string>
#include <utility>
#include <vector>

#include "base/cancellation.h"
#include "base/delegate.h"
#include "base/enum.h"
#include "base/geometry.h"
#include "base/task.h"
#include "engine/scene/component.h"
#include "utils/lobby/game_time.h"

class Canvas;
DECLARE_NAMED_ENUM(ItemType);
namespace GameData {
struct QuestData;
}
class CameraController;
class CharacterManager;
class DialogueController;
class MapAreaFacade;
class MapController;
class QuestArrowController;
class UIPoolsManager;

/// The on-screen console's variables of the lobby's map. They keep their values for the run, as the console does.
struct ConsoleParams {
  static constexpr const char* QuestAreaVarName = "该地区 Before/After";
  /// The area whose quests' looks `SceneGame::ShowHideArea` turns; "CH_Hall" at first.
  static std::string& questAreaVar();
};

/// The root of the lobby's map, named "SceneGame": it starts the map, the camera and the characters, and is how the
/// rest of the lobby reaches them.
class SceneGame final : public Component {
 public:
  static constexpr const char* PathTemplate = "SceneGame/SceneGame";
  static constexpr double MinDialogueQuestDuration = 1.0;

  void Describe(Fields& f) override;

  static bool Exist();
  /// Registers the root on first use; none outside the lobby.
  static Ref<SceneGame> Instance();
  /// Fires when the registered root is destroyed.
  static CancellationToken CancellationToken();
  static Task<> AsyncLoadSceneGame();
  static Ref<SceneGame> InstantiateSceneGame();
  static Task<> DestroySelf();
  static Task<> LoadTitleScene();
  /// From the lobby's start until the lessons cut off last time have been taken up again.
  static bool IsTakingUpLessons();

  /// Starts the map, camera and characters, then the lobby's tutorials.
  void Init();
  /// The lobby screen is back: the characters look again, and the waiting actions run once.
  void Reset();
  void AddResetEvent(Action<> action) { _resetEvent.push_back(std::move(action)); }

  bool IsVisibleMapObject(const std::string& key, int index) const;
  // The camera goes to a map object, and then the zoom returns to its default.
  Ref<Transform> CheckAndLoadSceneGame(const std::string& key, int index);
  Ref<Transform> CheckAndLoadSceneGameWithCallback(const std::string& key, int index, float delay, Action<> onComplete);
  Ref<Transform> CheckAndLoadChangebleSceneGame(const std::string& key, int index);
  Ref<Transform> CheckAndLoadChangebleSceneGameWithCallback(const std::string& key, int index, float delay,
                                                            Action<> onComplete);

  // A quest's change of its area: the camera goes there, the main character steps up, the objects switch one after
  // another, and the dialogue starts. `DoingQuest` holds meanwhile.
  Task<bool> TryQuestEventAsync(std::string areaKey, std::vector<int> objIndexes, std::vector<bool> objOnOff,
                                int posIndex, int dialogue, std::string moveAreaKey, int moveObjIndex, std::string type,
                                bool fromInit);
  Task<Ref<Transform>> DoQuestEventAsync(std::string areaKey, std::vector<int> objIndexes, std::vector<bool> objOnOff,
                                         int posIndex, int dialogue, std::string type, Ref<Transform> moveCameraTarget,
                                         bool fromInit, int questIndex);
  Task<> AsyncStartDialogue(int dialogueId);
  /// Letterboxed, without the HUD: the map as a dialogue shows it.
  void EnterStoryView();
  void LeaveStoryView();
  void SetShowingQuest(bool onOff);
  Task<> WaitDoingQuestFinishedAsync();
  Task<> WaitShowingQuestFinishedAsync();

  /// For testers: the quests' objects, animated, as they would change.
  Task<> SetPlaceableObj(std::string areaKey, std::vector<int> objIndexes, std::vector<bool> objOnOff);
  Task<> SetPlaceableRollback(std::string areaKey, std::vector<int> objIndexes, std::vector<bool> objOnOff);
  /// For testers: the quest marks and the dialogues go, or come back.
  void ShowHideQuestMark();
  /// For testers: every quest's change of the console's area plays forwards, or back to how the area was.
  Task<> ShowHideArea();
  /// For testers, behind the debug gate: loads and places the area of that key, a second time if it is there.
  void ApplicationAddressableVar(const std::string& key);
  /// For testers, behind the debug gate: everything the game keeps between runs is gone, files and preferences.
  void RemoveAllDatas();

  // For testers, behind the debug gate: the renovation walked forward and back without playing (scene_game_test.cpp).
  void DescribeOperations(Operations& op) override;
  void Test_LoadTitleScene();
  /// Flips the next unchanged decoration of every area, or of the newest one.
  void Test_LoadNextObjects(bool loadDesc, bool isNew);
  void Test_RollbackObjects(bool isNew);
  std::string GetAllAreaDatas_AddCharPos();
  std::string GetNewAreaDatas_AddCharPos();
  void Test_SetAllFakeUnFriends();
  void Test_EnergyBoosterPurchaseCnt();
  /// Force-completes the quest's whole chain of prerequisites, deepest first, and the quest itself with `include`.
  void Test_PassAllQuset(int quest, bool include);
  void Test_Restore(const std::string& value);
  /// Always the same type, whatever it is given.
  void Test_StackItem(ItemType itemType);
  void Test_OpenQuestForce(int id);
  void Test_CompleteQuestForce(int id);
  void Test_LoadNextQuest(bool isNew);
  void Test_RollbackQuest(bool isNew);
  std::string Test_GetQuestCompleteCharcaterPos();
  std::string Test_GetDialogueCharcaterPos();
  void Test_AddRewardAdsShownCount();
  void Test_GetDateFromTicks(int64_t tick) {}
  void Test_ConsoleStart();
  void Test_ConsoleDestroy();
  void Test_CameraSizeDefault();
  void Test_CameraSizeMax();
  void Test_CameraSizeMin();
  static void ForceClearQuestByAreaGroup(const std::string& areaKey);
  /// The area that the last quest of the table completes, found once per run.
  static const std::string& SetNewMap();
  /// The index of the area's standing place for the main character nearest to `pos`; throws when it has none.
  static int NearestCharacterPosIndex(const MapAreaFacade& area, Vector3 pos);

  Ref<UIPoolsManager> gamePools;
  Ref<MapController> mapManager;
  Ref<CharacterManager> characterManager;
  Ref<CameraController> cameraManager;
  Ref<DialogueController> dialogueManager;
  Ref<QuestArrowController> questMarkManager;
  Ref<Canvas> SceneGameCanvas;

  bool DoingQuest = false;
  bool ShowingQuest = false;
  bool Test_CameraOff = false;
  bool Test_DialogueOff = false;
  GameTimeOffset TimeOffset;

 private:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;
  Task<> StartTutorials(std::vector<AnyTask> managers);
  Task<> ResetZoomLater(float seconds, ::CancellationToken token);
  Task<> CallLaterWith(float seconds, Action<> action);
  void ShowTestMarker(const std::string& key, int index, Transform& decoration);

  std::vector<Action<>> _resetEvent;
  bool _takingUpLessons = false;
  // The testers' decoration flips, newest on top, and the quest tables as they read them.
  std::stack<std::pair<std::string, int>> next, nextNew;
  std::vector<const GameData::QuestData*> Test_QuestData, gameDataQuestDatas;
};
