/*
 * Runs the engine headless on a virtual clock, collecting logged errors through a console
 * listener. Inline objects and scenes are mounted as content files and then loaded by name. Script
 * lines run with the fixture as host, so their frames and output come back through its overrides.
 */
#include "base/console.h"
#include "base/date_time.h"
#include "base/exception.h"
#include "base/strings.h"
#include "engine/content/content_files.h"
#include "engine/content/resources.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scenes.h"
#include "support/engine_test.h"

EngineTest::EngineTest() {
  // A fixed start keeps dates in test configs independent of the real day.
  Clock::Set(DateTime(2027, 1, 4, 10, 0, 0));
  _listener = Console::Written().Add([this](Severity severity, std::string_view text) {
    if (severity >= Severity::Error) _errors.emplace_back(text);
  });
}

EngineTest::~EngineTest() {
  // Unloading comes before the listener is removed, so errors logged during teardown still fail
  // the test. The listener captures `this` and must not outlive it.
  Scenes::UnloadAll();
  Object::Collect();
  Console::Written().Remove(_listener);
  for (const std::string& error : _errors) ADD_FAILURE() << "Unexpected error: " << error;
}

void EngineTest::AddFile(std::string_view path, std::string_view text) { ContentFiles::Mount(path, std::string(text)); }

Ref<SceneObject> EngineTest::Spawn(std::string_view xml, const Ref<Transform>& parent) {
  // The counter gives each inline file its own name, such as "inline1" then "inline2".
  const std::string path = "inline" + std::to_string(++_inlineFiles);
  AddFile(path + ".xml", xml);
  return Instantiate(Resources::Get(path), parent);
}

void EngineTest::OpenScene(std::string_view xml) {
  const std::string name = "Inline" + std::to_string(++_inlineFiles);
  AddFile(name + ".scene.xml", xml);
  Scenes::LoadNow(name);
}

SceneObject& EngineTest::GetObject(std::string_view path) {
  for (const Ref<Transform>& transform : FindComponents<Transform>(Inactive::Include)) {
    // The added slashes match whole names: "Door" finds "Hall/Door" but not "Hall/BackDoor".
    if (("/" + transform->GetObject().Path()).ends_with("/" + std::string(path))) return transform->GetObject();
  }
  throw KeyNotFoundException("There is no object \"" + std::string(path) + "\"");
}

void EngineTest::RunFrames(int count) {
  for (int i = 0; i < count; ++i) {
    // The clock moves first, so the frame sees its new time.
    Clock::Advance(TimeSpan::FromSeconds(FrameSeconds));
    FrameLoop::Step(FrameSeconds);
  }
}

std::string EngineTest::RunScript(std::string_view lines) {
  for (std::string_view line : Strings::SplitViews(lines, '\n')) Script::Execute(*this, line);
  // Emptying the buffer keeps this output out of the next call's result.
  return std::exchange(_printed, {});
}

float EngineTest::StepFrame() {
  RunFrames();
  return FrameSeconds;
}

void EngineTest::Print(std::string_view line) { _printed.append(line).append("\n"); }
