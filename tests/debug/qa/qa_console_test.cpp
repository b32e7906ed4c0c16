/*
 * Covers the tester's console, the rule that one tool at most is driven each frame, and the parts
 * of a report: build, device, screenshot and save. Content is checked through the console's Lines
 * and Press, while the window itself is checked through what the last GUI pass drew, so frames
 * must run before a place or colour is read. Devices, configuration and save files are set up
 * inside the tests, and the report is then built from them.
 */
#include <gmock/gmock.h>

#include "base/format.h"
#include "base/json.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/serializer_game_state.h"
#include "debug/qa/qa_console.h"
#include "debug/qa/qa_tools.h"
#include "debug/qa/tool_single_dump.h"
#include "engine/gui/gui.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"
#include "platform/bitmap.h"
#include "platform/device.h"
#include "platform/encoding.h"
#include "platform/file_system.h"
#include "platform/jpeg.h"
#include "support/engine_test.h"

namespace {

using QaTools::Console;
using QaTools::ConsoleButton;
using QaTools::ConsoleLog;
using testing::Contains;
using testing::ElementsAre;
using QaToolsTest = EngineTest;

TEST_F(QaToolsTest, TheConsoleShowsWhatIsAddedEvenAfterTheTesterHidIt) {
  Console& console = Console::Instance();
  EXPECT_FALSE(console.IsShown);
  console.Show(ConsoleLog("one", LogType::Log));
  console.Hide();
  // Show with a new element brings the hidden console back, with the earlier line still in it. The
  // two parts of the group are listed as lines of their own.
  console.Show(QaTools::ElementsHorizontalGroup(
      {ConsoleButton("refill", [&] { console.Clear(), console.Show(ConsoleLog("new", LogType::Warning)); }),
       ConsoleLog("two", LogType::Error)}));
  EXPECT_TRUE(console.IsShown);
  EXPECT_THAT(console.Lines(), ElementsAre("one", "refill", "two"));
  RunFrames(2);

  // A button may clear the list that holds it.
  EXPECT_TRUE(console.Press("refill"));
  EXPECT_THAT(console.Lines(), ElementsAre("new"));
  // The button was removed by its own action, so there is nothing left to press.
  EXPECT_FALSE(console.Press("refill"));
  console.Clear();
  EXPECT_TRUE(console.IsShown) << "a cleared console stays on screen";
  RunFrames(2);
}

TEST_F(QaToolsTest, OnlyTheRegisteredToolsAreFoundAndOnlyTheActiveOneIsDriven) {
  // A tool known only to this test. It is not registered, so FindTool gives null for it, yet it
  // can be started and driven like the others.
  struct Other final : BaseTool {
    void Update() override { ++Updates; }
    int Updates = 0;
  } other;
  EXPECT_EQ(Manager_Tools::FindTool<Other>(), nullptr);
  Tool_Single_Dump* tool = Manager_Tools::FindTool<Tool_Single_Dump>();
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(BaseTool::Platform(), "") << "a desktop names no platform";
  EXPECT_FALSE(Processor_Qa_Tool::Instance().CheckActiveTool());
  // With no tool active, an update must simply do nothing.
  Processor_Qa_Tool::Instance().Update();

  // Driven each frame from its start to its stop, and a tool that is not running cannot stop another.
  other.Start();
  RunFrames(2);
  EXPECT_EQ(other.Updates, 2);
  // This tool was not started, so its Stop must leave the active one in place.
  tool->Stop();
  EXPECT_TRUE(Processor_Qa_Tool::Instance().CheckActiveTool());
  // The tool is a local variable, so it has to be stopped before the test ends and the object goes
  // away.
  other.Stop();
  RunFrames(2);
  EXPECT_EQ(other.Updates, 2);
  EXPECT_FALSE(Processor_Qa_Tool::Instance().CheckActiveTool());
}

TEST_F(QaToolsTest, EveryReportStartsFromTheBuildAndTheDevice) {
  // Overrides only what the report reads about the hardware. PlatformName is left alone, which is
  // why the platform stays empty below.
  struct Phone final : Device {
    std::string OperatingSystem() const override { return "os 17"; }
    std::string Model() const override { return "phone"; }
    int MemoryMegabytes() const override { return 3712; }
  };
  Device::Install(std::make_unique<Phone>());
  const ClientDump dump = BaseTool::CreateBaseDump();
  EXPECT_EQ(dump.Common.Version, Configs::Version().ClientVerString());
  EXPECT_EQ(dump.Common.Platform, "");
  EXPECT_EQ(dump.Common.BuildType, Configs::Current().BuildType);
  EXPECT_EQ(dump.DeviceInfo.OsVersion, "os 17");
  EXPECT_EQ(dump.DeviceInfo.DeviceModel, "phone");
  EXPECT_EQ(dump.DeviceInfo.AvailableMemory, "3712") << "megabytes";
  // The base holds no documents or keys; the tool that builds on it adds its own.
  EXPECT_TRUE(dump.Docs.empty());
  EXPECT_TRUE(dump.Keys.empty());
}

// A report names the phone it came from as the admin tool spells it; any other device names none.
TEST_F(QaToolsTest, OnlyThePhonesNameTheirPlatform) {
  struct Named final : Device {
    explicit Named(std::string name) : Name(std::move(name)) {}
    std::string PlatformName() const override { return Name; }
    std::string Name;
  };
  // Pairs of the device's name and the name reported. Only the two phone systems are reported, and
  // iOS changes its spelling to IOS on the way.
  for (const auto& [device, reported] :
       {std::pair{"Android", "Android"}, {"iOS", "IOS"}, {"Linux", ""}, {"Windows", ""}}) {
    Device::Install(std::make_unique<Named>(device));
    EXPECT_EQ(BaseTool::Platform(), reported) << device;
    EXPECT_EQ(BaseTool::CreateBaseDump().Common.Platform, reported) << device;
  }
}

// The screen is taken once the frame is drawn, not when asked; without a callback it goes to nobody.
TEST_F(QaToolsTest, AScreenshotIsTakenAtTheEndOfTheFrame) {
  int taken = 0;
  Vector2Int size;
  Creator_Screenshot::TakeScreenshot({this, [&](const Bitmap& picture) {
                                        ++taken;
                                        size = {picture.Width(), picture.Height()};
                                      }});
  EXPECT_EQ(taken, 0);
  // A request of its own without a callback. The count of 1 below shows that it did not call the
  // first request's callback again.
  Creator_Screenshot::TakeScreenshot();
  RunFrames(2);
  EXPECT_EQ(taken, 1);
  EXPECT_GT(size.x, 0);
  EXPECT_GT(size.y, 0);
}

TEST_F(QaToolsTest, ASingleDumpTakesTheScreenAndTheSavesAsTheyTravel) {
  // A document that cannot be had is left out of the dump and named on the console, so the rest
  // can still be sent.
  const ClientDump empty = Tool_Single_Dump::CreateDump("");
  EXPECT_FALSE(empty.Docs.Contains("screenshot.jpg"));
  EXPECT_FALSE(empty.Docs.Contains("save.xml")) << "without state files there is no save to send";
  EXPECT_THAT(Console::Instance().Lines(), Contains("screenshot.jpg is empty"));
  EXPECT_THAT(Console::Instance().Lines(), Contains("save.xml is empty"));

  // Written with line breaks and indentation, to show that the save is sent as one line without
  // the space between its tags.
  FileSystem::Current().Write(Serializer_Game_State::GetStatePath(false), "<root>\n  <a/>\n</root>");
  // With the switch on, the text is given as it stands; with it off, it is encoded as Base64.
  Configs::Current().EnableEncryptState = true;
  EXPECT_EQ(Tool_Single_Dump::GetSave(false), "<root><a/></root>");
  Configs::Current().EnableEncryptState = false;
  EXPECT_EQ(Tool_Single_Dump::GetSave(false), Base64::Encode("<root><a/></root>"));
  // The argument chooses between two save files. The other one was not written, so there is no
  // value, which is not the same as an empty save.
  EXPECT_EQ(Tool_Single_Dump::GetSave(true), std::nullopt);

  const std::string jpeg = EncodeJpeg(Bitmap(8, 4, {200, 10, 10, 255}));
  const ClientDump dump = Tool_Single_Dump::CreateDump(jpeg);
  EXPECT_EQ(dump.Docs.GetOr("screenshot.jpg"), Base64::Encode(jpeg));
  // Decoding the picture again shows that the bytes compared above are a real JPEG of the size
  // that was put in.
  EXPECT_EQ(Bitmap::Decode(jpeg).Width(), 8);
  EXPECT_EQ(dump.Docs.GetOr("save.xml"), Base64::Encode("<root><a/></root>"));
  EXPECT_EQ(dump.Common.BuildType, Configs::Current().BuildType);
  EXPECT_FALSE(dump.DeviceInfo.AvailableMemory.empty());
}

// The window opens inside the screen's margin, goes with its Hide button until the next show, and stays where its top
// strip was dragged to; a cleared one still shows its Hide.
TEST_F(QaToolsTest, TheConsolesWindowHidesByItsButtonAndStaysWhereItWasDragged) {
  Console& console = Console::Instance();
  console.Show(ConsoleLog("line", LogType::Log));
  RunFrames(2);
  // Gives the place where a caption was drawn in the last GUI pass, or nothing if it was not
  // drawn. It therefore also serves to ask whether the window is on screen.
  const auto area = [](std::string_view caption) { return Gui::LastPassArea(caption); };
  const std::optional<Rect> line = area("line"), hide = area("Hide");
  ASSERT_TRUE(line && hide);
  EXPECT_GE(line->x, Console::Margin);
  EXPECT_GT(line->y, Console::Margin) << "below the window's top strip";
  // The 1 allows for rounding at the lower edge.
  EXPECT_LE(hide->Max().y, Screen::Size().y - Console::Margin + 1);
  EXPECT_LT(line->y, hide->y);

  // GUI places count from the top of the screen, the screen from its bottom.
  const auto pixel = [](Vector2 place) {
    const Vector2 at = Display::ScreenToPixel({place.x, Screen::Size().y - place.y});
    return Format("{0},{1}", static_cast<int>(at.x), static_cast<int>(at.y));
  };
  // A point in the middle of the screen and 5 below the window's upper edge, so within the strip
  // that can be dragged.
  const Vector2 strip{Screen::Size().x / 2, Console::Margin + 5.f};
  RunScript(Format("drag {0} {1}\nwait 0.2", pixel(strip), pixel(strip + Vector2{200, 10})));
  ASSERT_TRUE(area("line"));
  // The real shift is measured and used again below, because the drag may end a little off the 200
  // asked for.
  const Vector2 moved = area("line")->Min() - line->Min();
  EXPECT_NEAR(moved.x, 200, 30) << "dragged aside by its top strip";
  EXPECT_NEAR(area("Hide")->height, hide->height, 0.5f);

  RunScript("tap-gui Hide\nwait 0.1");
  EXPECT_FALSE(console.IsShown);
  EXPECT_FALSE(area("line"));
  // Show without an element adds nothing; it only puts the window back on screen.
  console.Show();
  RunFrames(2);
  ASSERT_TRUE(area("line"));
  EXPECT_NEAR(area("line")->x, line->x + moved.x, 0.5f) << "where it was left";

  console.Clear();
  RunFrames(2);
  // Hide belongs to the window, not to the list, so clearing the list does not take it away.
  EXPECT_THAT(Gui::LastPassTexts(), Contains("Hide"));
  EXPECT_FALSE(area("line"));
}

// Each kind of message has its colour: errors and exceptions red, warnings yellow, the rest white; buttons are white.
TEST_F(QaToolsTest, TheConsolesMessagesTakeTheColourOfTheirKind) {
  Console& console = Console::Instance();
  const Color red{1, 0, 0, 1}, yellow{1, 0.92f, 0.016f, 1};
  // One row for each kind of message. Assert is white like Log, although it sounds like an error.
  const struct {
    const char* text;
    LogType type;
    Color color;
  } rows[] = {{"error", LogType::Error, red},
              {"assert", LogType::Assert, Color::White()},
              {"warning", LogType::Warning, yellow},
              {"log", LogType::Log, Color::White()},
              {"exception", LogType::Exception, red}};
  for (const auto& row : rows) console.Show(ConsoleLog(row.text, row.type));
  // Added straight after the red exception line: if the colour were not set back after a message,
  // this button would be drawn in red.
  console.Show(ConsoleButton("press", {}));
  RunFrames(2);
  for (const auto& row : rows) {
    const std::optional<Gui::Placed> placed = Gui::LastPassPlace(row.text);
    ASSERT_TRUE(placed) << row.text;
    EXPECT_EQ(placed->TextColor, row.color) << row.text;
  }
  EXPECT_EQ(Gui::LastPassPlace("press")->TextColor, Color::White()) << "after the last message's colour";
  EXPECT_EQ(Gui::LastPassPlace("Hide")->TextColor, Color::White());
}

}  // namespace
