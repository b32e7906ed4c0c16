#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/driver/script.h"
#include "engine/scene/scene_object.h"

/// A fresh headless engine over the game's own content. A logged error that the test does not take fails it.
class EngineTest : public testing::Test, private Script::Host {
 protected:
  static constexpr double FrameSeconds = 1.0 / 60;

  EngineTest();
  ~EngineTest() override;

  /// Adds a content file for this test: `AddFile("props/door.xml", "<Object/>")`.
  static void AddFile(std::string_view path, std::string_view text);
  /// Instantiates an inline `<Object>`.
  Ref<SceneObject> Spawn(std::string_view xml, const Ref<Transform>& parent = {});
  /// Opens an inline `<Scene>` in place of the open ones.
  void OpenScene(std::string_view xml);

  /// The object of the open scenes whose path ends in `path`, active or not, or its component. Throws without one.
  template <class T = SceneObject>
  static Ref<T> Get(std::string_view path) {
    if constexpr (std::is_same_v<T, SceneObject>) {
      return &GetObject(path);
    } else {
      return &*GetObject(path).GetComponent<T>();
    }
  }

  /// Steps frames of 1/60 s, and the virtual clock with them.
  static void RunFrames(int count = 1);
  static void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds / FrameSeconds + 0.5)); }
  /// Runs lines of a play script and gives what they print.
  std::string RunScript(std::string_view lines);

  /// The errors logged since the last call, which no longer fail the test.
  std::vector<std::string> TakeErrors() { return std::exchange(_errors, {}); }

 private:
  static SceneObject& GetObject(std::string_view path);
  float StepFrame() override;
  void Print(std::string_view line) override;

  std::vector<std::string> _errors;
  std::string _printed;
  ListenerToken _listener;
  int _inlineFiles = 0;
};
