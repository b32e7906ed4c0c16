#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/delegate.h"
#include "cooking/state/core/controller_state.h"
#include "ids/scene_types.h"

class SceneLoadOperation;

/// Every scene change of the cooking side, and the listeners that wait for a kind of scene to start.
class Controller_Scenes final : public Controller_State<Controller_Scenes> {
 public:
  using Controller_State::Controller_State;

  static constexpr LoadingTypes DefaultLoadingTypes = LoadingTypes::NewYork;

  /// The action runs once, the next time a starter of that category reaches that moment.
  void Subscribe(SceneTypes sceneType, SceneEventTypes eventType, Action<> action);
  void EmitEvent(SceneTypes sceneType, SceneEventTypes eventType);

  /// Goes by way of the loading scene, except to the start scenes. Gives the load if it began one itself.
  Ref<SceneLoadOperation> GoToScene(SceneTypes sceneType, LoadingTypes loadingType = DefaultLoadingTypes,
                                    bool force = false);
  Ref<SceneLoadOperation> GoToStartScene(bool force = false) { return GoToSceneWithoutLoading("Start", force); }
  Ref<SceneLoadOperation> GoToStartUpScene(bool force = false) { return GoToSceneWithoutLoading("StartUp", force); }
  /// The next start scene wipes the cooking state.
  void ResetStateAtStart();
  /// Back to the lobby.
  void GoToDorrluneGameScene();

  /// The scene that all maps or all kitchens share; empty for the others.
  static std::string FindCommonSceneName(SceneTypes sceneType);
  static void AddCommonScene(const std::string& name);
  static std::string GetLoadingSceneName(LoadingTypes loadingType);

 private:
  Ref<SceneLoadOperation> GoToSceneWithoutLoading(const std::string& sceneName, bool force);

  std::map<std::pair<SceneTypes, SceneEventTypes>, std::vector<Action<>>> _listeners;
};
