/*
 * Checks two components in scenes built from markup. The first writes lifecycle messages to the
 * crash log, read back through a recording plugin installed before the object spawns; the second
 * lists active renderers that show no picture. Both tests run frames after spawning and then
 * compare exact text.
 */
#include "lobby/settings/diagnostics.h"

#include <gtest/gtest.h>

#include "engine/scene/application.h"
#include "engine/scene/scene_object.h"
#include "framework/log/crash_logger.h"
#include "support/engine_test.h"

namespace {

class Breadcrumbs final : public CrashlyticsPlugin {
 public:
  void Log(const std::string& line) override { Lines.push_back(line); }
  std::vector<std::string> Lines;
};

class DiagnosticsTest : public EngineTest {};

TEST_F(DiagnosticsTest, TheLoggerLeavesTheLifecycleInTheCrashLog) {
  Breadcrumbs& log = CrashlyticsPlugin::Install(std::make_unique<Breadcrumbs>());
  const Ref<SceneObject> object = Spawn("<Object name='Watched'><FirebaseLogger/></Object>");
  RunFrames();
  Application::SetPaused(true);
  Application::SetPaused(false);
  object->SetActive(false);
  object->Destroy();
  RunFrames();
  // Comparing the whole list pins order and count: destroying the object, already inactive, adds
  // no second OnDisabled.
  EXPECT_EQ(log.Lines, (std::vector<std::string>{"Awaked", "OnEnabled", "OnApplicationPause: True",
                                                 "OnApplicationPause: False", "OnDisabled", "OnDestroyed"}));

  log.Lines.clear();
  Spawn("<Object name='Kept'><FirebaseLogger/></Object>");
  RunFrames();
  // Drops the lines written while waking, so that the front is the first line shutdown itself
  // produces.
  log.Lines.clear();
  Application::Shutdown();
  ASSERT_FALSE(log.Lines.empty());
  EXPECT_EQ(log.Lines.front(), "OnApplicationQuit") << "the end is told before the objects go";
}

TEST_F(DiagnosticsTest, OnlyActiveRenderersWithoutPicturesAreListed) {
  Spawn(R"(<Object name='Root'><FindMissingsUtils/>
      <Object name='Blank'><Image/></Object>
      <Object name='Filled' sprite='icons/coin'/>
      <Object name='Hidden' active='false'><Image/></Object>
      <Object name='Ground'><SpriteRenderer/></Object>
    </Object>)");
  RunFrames();
  // Groups follow the renderer type, not the markup: Ground is listed before Blank although it is
  // declared after it.
  EXPECT_EQ(Get<FindMissingsUtils>("Root")->FindMissingObj(), "1. SpriteRenderer - \nGround\n\n2. Image - \nBlank\n");
}

}  // namespace
