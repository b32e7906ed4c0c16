/*
 * Exercises the debugging helpers: the list of live references, the text checker that gives texts
 * their ids, the inspector switch, the tap gizmos and the forced crash. The scene tests spawn
 * small object trees from XML, run frames where a helper works over time, and then read back its
 * components, its list or its saved file. The gizmo test swaps the painter for a recorder and
 * needs no scene. The crash tests run as death tests, so the process that ends is a child and the
 * remaining tests go on.
 */
#include <gmock/gmock.h>

#include <cstdio>

#include <pugixml.hpp>

#include "base/format.h"
#include "cooking/ui/common/locale_text.h"
#include "debug/gui/checker_reference.h"
#include "debug/gui/checker_text.h"
#include "debug/gui/helper_cooking_crash.h"
#include "debug/gui/inspector_switch.h"
#include "debug/gui/visualize_tap_selection_editor.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "framework/log/crash_logger.h"
#include "platform/device.h"
#include "platform/file_system.h"
#include "support/engine_test.h"
#include "support/fake_device.h"

namespace {

using testing::ElementsAre;
using DeveloperAids = EngineTest;

TEST_F(DeveloperAids, TheReferenceCheckerListsOnlyWhatIsStillThere) {
  const Ref<SceneObject> kept = Spawn(R"(<Object name="Kept"><Object name="Child"/></Object>)");
  const Ref<SceneObject> gone = Spawn(R"(<Object name="Gone"/>)");
  Checker_Reference& checker = Checker_Reference::Instance();
  checker.Add("kept", *kept);
  checker.Add("gone", *gone);
  // Added without a name, the component is listed by its type and its object's path, here
  // "LocaleText (Kept/Child)".
  checker.Add(*kept->GetTransform().Find("Child")->GetObject().AddComponent<LocaleText>());
  RunFrames();
  EXPECT_THAT(checker.Alive, ElementsAre("kept", "gone", "LocaleText (Kept/Child)"));

  // The local Ref is still in scope here, so the entry has to go because the object was destroyed,
  // not because its last handle went away.
  gone->Destroy();
  RunFrames(2);
  EXPECT_THAT(checker.Alive, ElementsAre("kept", "LocaleText (Kept/Child)"));
  checker.Clear();
  RunFrames();
  EXPECT_TRUE(checker.Alive.empty());

  // One placed by hand is not the checker: it says so and goes.
  Spawn(R"(<Object name="ByHand"><Checker_Reference/></Object>)");
  RunFrames(2);
  EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Multiple Checker_References on scene!")));
  // Compares addresses: the instance from the start of the test must still be the one in charge
  // after the hand-placed one is gone.
  EXPECT_EQ(&Checker_Reference::Instance(), &checker);
}

// A loading scene is passed through on the way elsewhere: only the scene after it is worth a clean-up.
TEST_F(DeveloperAids, TheReferenceCheckerGivesMemoryBackAfterEveryLoadButALoadingScenes) {
  // The device counts how often memory is given back, which is the only trace of a clean-up that
  // this test can see.
  MemoryCountingDevice& phone = InstallDevice<MemoryCountingDevice>();
  Checker_Reference::Instance();
  RunFrames();
  // Only the first entry spells out std::pair; the element type is deduced from it, and the second
  // entry converts to it.
  for (const auto& [scene, cleaned] : {std::pair{"LoadingMap", false}, {"Kitchen", true}}) {
    AddFile(Format("{0}.scene.xml", scene), "<Scene/>");
    // The counter runs on across both loads, so it is read anew in each round and only its growth
    // during this load counts.
    const int before = phone.Returned;
    Scenes::LoadNow(scene);
    RunFrames(3);
    EXPECT_EQ(phone.Returned > before, cleaned) << scene;
  }
}

TEST_F(DeveloperAids, TheTextCheckerNamesEachWordyTextByItsPathAndRecordsItOnce) {
  const Ref<SceneObject> root = Spawn(R"(<Object name="Window">
      <Checker_Text IgnorePath="Skip"/>
      <Object name="Title" text="Hello"/>
      <Object name="Skip"><Object name="Body" text="Welcome back"/></Object>
      <Object name="Ok"><Button/><Object name="Label" text="Fine"/></Object>
      <Object name="Score" text="2.5"/>
      <Object name="Again" text="Other words"/>
    </Object>)");
  auto& checker = *root->GetComponent<Checker_Text>();
  // The run works at once, without a frame: ids and text settings can be read on the next line.
  checker.StartCheckText();

  // Gives a null reference when the run put no LocaleText on the object, which is how a skipped
  // text shows up below.
  const auto id = [&](const char* path) {
    return root->GetTransform().Find(path)->GetObject().GetComponent<LocaleText>();
  };
  // Ids start below the object that holds the checker, so "Window" is not part of them. IgnorePath
  // drops "Skip" in the same way, and "Skip/Body" becomes plain "Body".
  EXPECT_EQ(id("Title")->Id, "Title");
  EXPECT_EQ(id("Skip/Body")->Id, "Body");
  EXPECT_EQ(id("Ok/Label")->Id, "Ok") << "a button's label is named by the button";
  EXPECT_FALSE(id("Score")) << "numbers are not translated";
  const Ref<Text> score = root->GetTransform().Find("Score")->GetObject().GetComponent<Text>();
  // A number gets no id, yet the run still lets its text shrink: a MinScale below 1 is set on it
  // too.
  EXPECT_LT(score->Style().MinScale, 1);

  // A second run over another screen extends the file, and keeps the first words of an element.
  root->GetTransform().Find("Title")->GetObject().GetComponent<Text>()->SetText("Changed");
  checker.StartCheckText();
  pugi::xml_document saved;
  // load_string copies its input, so the document stays valid after the string returned by TryRead
  // is gone at the end of this statement.
  ASSERT_TRUE(saved.load_string(FileSystem::Current().TryRead(Checker_Text::TextsSavePath())->c_str()));
  EXPECT_STREQ(saved.child("root").child("Title").attribute("text").value(), "Hello");
  EXPECT_STREQ(saved.child("root").child("Ok").attribute("text").value(), "Fine");
  EXPECT_FALSE(saved.child("root").child("Score"));
  // Each part must be a valid XML element name: the space in "b c" becomes an underscore, and "1d"
  // gets one in front because a name may not start with a digit. With 2, the path runs through the
  // part at index 2.
  EXPECT_EQ(Checker_Text::GetNodePath({"a", "b c", "1d"}, 2), "root/a/b_c/_1d");
  EXPECT_EQ(Checker_Text::GetIdPath({}), "");
}

TEST_F(DeveloperAids, TheTextCheckersStartPathLeadsEveryIdAndElement) {
  const Ref<SceneObject> root = Spawn(R"(<Object name="Window">
      <Checker_Text StartPath="Shop"/>
      <Object name="Panel"><Object name="Title" text="Hello"/></Object>
    </Object>)");
  root->GetComponent<Checker_Text>()->StartCheckText();
  // One path yields two forms: joined by dots it is the id "Shop.Panel.Title", and in the file the
  // same parts nest as elements, Shop > Panel > Title.
  EXPECT_EQ(root->GetTransform().Find("Panel/Title")->GetObject().GetComponent<LocaleText>()->Id, "Shop.Panel.Title");
  pugi::xml_document saved;
  ASSERT_TRUE(saved.load_string(FileSystem::Current().TryRead(Checker_Text::TextsSavePath())->c_str()));
  EXPECT_STREQ(saved.child("root").child("Shop").child("Panel").child("Title").attribute("text").value(), "Hello");
}

// Texts of one path share one element, which keeps the first words, however often a run comes; only the path's last
// element holds words; a text that may already shrink keeps its own settings.
TEST_F(DeveloperAids, TheTextCheckerMakesEachElementOnceAndLeavesAShrinkingTextAsItIs) {
  const Ref<SceneObject> root = Spawn(R"(<Object name="Window">
      <Checker_Text/>
      <Object name="Panel"><Object name="Title" text="First"/><Object name="Title" text="Second"/></Object>
      <Object name="Note" text="Short"><Text MinScale="0.8"/></Object>
    </Object>)");
  auto& checker = *root->GetComponent<Checker_Text>();
  checker.StartCheckText();
  // The repeated run meets a file that already holds every element, so a run that appended without
  // looking would show up in the counts below.
  checker.StartCheckText();
  pugi::xml_document saved;
  ASSERT_TRUE(saved.load_string(FileSystem::Current().TryRead(Checker_Text::TextsSavePath())->c_str()));
  const pugi::xml_node panel = saved.child("root").child("Panel");
  // Counts only the children called "Title": the two sibling texts and the two runs make four
  // chances for a duplicate.
  EXPECT_EQ(std::distance(panel.children("Title").begin(), panel.children("Title").end()), 1);
  EXPECT_STREQ(panel.child("Title").attribute("text").value(), "First");
  EXPECT_FALSE(panel.attribute("text")) << "the panel holds no words of its own";
  EXPECT_EQ(std::distance(saved.child("root").children("Panel").begin(), saved.child("root").children("Panel").end()),
            1);
  // The run lowers MinScale only where shrinking was not yet allowed, so the 0.8 given in the
  // scene survives both runs.
  EXPECT_FLOAT_EQ(root->GetTransform().Find("Note")->GetObject().GetComponent<Text>()->Style().MinScale, 0.8f);
}

TEST_F(DeveloperAids, TheInspectorIsShownExactlyWhileItsSwitchIsOn) {
  const Ref<SceneObject> inspector = Spawn(R"(<Object name="Inspector"><InspectorSwitch/></Object>)");
  RunFrames();
  // The switch is off at this point, so the object has hidden itself within the first frames.
  EXPECT_FALSE(inspector->IsActiveSelf());
  // Enable() hands out something assignable, and the assignment takes effect immediately: no frame
  // runs before the checks.
  InspectorSwitch::Enable() = true;
  EXPECT_TRUE(inspector->IsActiveSelf());
  InspectorSwitch::Enable() = false;
  EXPECT_FALSE(inspector->IsActiveSelf());

  // It stays for the rest of the process, and keeps following the switch.
  AddFile("Kitchen.scene.xml", "<Scene/>");
  Scenes::LoadNow("Kitchen");
  RunFrames(2);
  // A Ref tests false once its object is destroyed, so this proves that the inspector outlived the
  // scene load before it is dereferenced.
  ASSERT_TRUE(inspector);
  InspectorSwitch::Enable() = true;
  EXPECT_TRUE(inspector->IsActiveSelf());
}

TEST(TapSelectionGizmos, EachMeshOutlineClosesOnItsFirstVertex) {
  // Solid shapes in translucent green, their outlines in opaque green.
  struct Recorder final : GizmoPainter {
    // Any colour other than the two expected ones becomes "?", so a wrong tone breaks the expected
    // list instead of passing unnoticed.
    static std::string Tone(const Color& c) {
      return c == Color{0, 1, 0, 0.25f} ? "g" : c == Color{0, 1, 0, 1} ? "G" : "?";
    }
    void SolidCube(const Vector3& at, const Vector3& size, const Color& c) override {
      // Only x is recorded, which is enough because the bounds below differ in x alone.
      Calls.push_back(Format("cube{0}@{1}x{2}", Tone(c), at.x, size.x));
    }
    void WireCube(const Vector3& at, const Vector3& size, const Color& c) override {
      Calls.push_back(Format("wire{0}@{1}x{2}", Tone(c), at.x, size.x));
    }
    void SolidMesh(const std::vector<Vector3>& vertices, const Color& c) override {
      Calls.push_back(Format("mesh{0}:{1}", Tone(c), vertices.size()));
    }
    void Line(const Vector3& from, const Vector3& to, const Color& c) override {
      Calls.push_back(Format("{0}>{1}{2}", from.x, to.x, Tone(c)));
    }
    std::vector<std::string> Calls;
  } painter;
  Visualize_Tap_Selection_Editor gizmos;
  gizmos.RenderBounds = {{{5, 0, 0}, {2, 1, 1}}, {{7, 0, 0}, {3, 1, 1}}};
  // The three meshes cover the edge cases of a closed outline: a single vertex, an ordinary
  // triangle and no vertices at all.
  gizmos.RendererMeshes = {{{{1, 0, 0}}}, {{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}}, {}};
  gizmos.DrawGizmos(painter);
  EXPECT_THAT(painter.Calls, ElementsAre("cubeg@5x2", "wireG@5x2", "cubeg@7x3", "wireG@7x3", "meshg:1", "1>1G",
                                         "meshg:3", "1>2G", "2>3G", "3>1G", "meshg:0"));
}

// EXPECT_DEATH matches its text against what the dying child wrote to stderr, so the message must
// get there before the process ends.
TEST(TestCrash, EndsTheProcess) { EXPECT_DEATH(Helper_Cooking_Crash::ForceCrash(), "This is a test crash, ignore."); }

// The crash reporter hears of the exception before the process ends.
TEST(TestCrash, EndsTheProcessOnceTheCrashReporterHasItsException) {
  // Prints to stderr because a value stored in memory would be lost with the child process; the
  // angle brackets show that the text is reported whole.
  struct Reporter final : CrashlyticsPlugin {
    void LogException(const std::string& text) override { std::fprintf(stderr, "reported <%s>\n", text.c_str()); }
  };
  // The reporter is installed inside the statement, so it exists only in the child and later tests
  // in the parent do not see it.
  EXPECT_DEATH(
      {
        CrashlyticsPlugin::Install(std::make_unique<Reporter>());
        Helper_Cooking_Crash::ForceCrash();
      },
      "reported <Exception: This is a test crash, ignore.>");
}

}  // namespace
