#pragma once

#include "base/task.h"
#include "base/unbuilt.h"

/// The lobby's root object, which holds its map.
class SceneGame {
 public:
  static Task<> AsyncLoadSceneGame() {
    UNBUILT("lobby scene");
    co_await Wait::NextFrame();
  }
  static bool Exist() {
    UNBUILT("lobby scene");
    return false;
  }
  static SceneGame* InstantiateSceneGame() {
    UNBUILT("lobby scene");
    return nullptr;
  }
  static Task<> DestroySelf() {
    UNBUILT("lobby scene");
    co_await Wait::NextFrame();
  }
  void Init() { UNBUILT("lobby scene"); }
};
