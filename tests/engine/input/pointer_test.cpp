/*
 * Plays fingers and scripted input against small canvases and scenes, then checks which objects
 * are hit and which events they hear. Points passed to the fixture's helpers are measured from the
 * screen centre, while scripts use pixels from the top left at half the scale: canvas point 0, 400
 * is pixel 270, 280. Events go as words into _log, and TakeLog empties it, so each check sees just
 * what happened since the last. Script failures arrive as exceptions, whose message endings are
 * compared.
 */
#include "base/exception.h"
#include "engine/input/collider.h"
#include "engine/input/event_system.h"
#include "engine/input/hit_test.h"
#include "engine/render/canvas.h"
#include "engine/render/text.h"
#include "engine/scene/application.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_streams.h"
#include "support/ui_test.h"

namespace {

class PointerTest : public UiTest {
 protected:
  // Joins the names of the objects hit, front first, so "CBA" means that C lies on top.
  static std::string HitsAt(Vector2 point) {
    std::vector<RaycastHit> hits;
    HitTest::All(OnScreen(point), hits);
    std::string names;
    for (const RaycastHit& hit : hits) names += hit.Target->Name();
    return names;
  }

  void Record(Observable<PointerEvent> (*stream)(SceneObject&), const std::string& name, const std::string& what) {
    // The callback outlives this call, so name and what are captured by value.
    stream(*Get(name)).Subscribe(Get(name).Get(), [=, this] { _log += name + "." + what + " "; });
  }
  void RecordPresses(const std::string& name) {
    Record(Streams::PointerDowns, name, "down");
    Record(Streams::PointerUps, name, "up");
    Record(Streams::PointerClicks, name, "click");
  }
  std::string TakeLog() { return std::exchange(_log, {}); }

  std::string _log;
};

struct Hole final : Component, IRaycastFilter {
  // 540 is the middle of the screen's width, so a point right of the centre is refused.
  bool IsRaycastLocationValid(Vector2 point, const Ref<Camera>&) override { return point.x < 540; }
  int DepthOverride() const override { return Depth; }
  int Depth = 0;
};

struct MapSpot final : Component, IColliderPressHandler {
  void OnColliderDown() override { Log += "down "; }
  void OnColliderTapped() override { Log += "tap "; }
  void OnColliderUp() override { Log += "up "; }
  std::string Log;
};

TEST_F(PointerTest, HitsComeFrontMostFirstAndRespectGroupsMasksAndFilters) {
  OpenCanvas(R"(
    <Object name="A" size="600"><Image/></Object>
    <Object name="clip" size="100"><RectMask/><Object name="B" size="600"><Image/></Object></Object>
    <Object name="group"><CanvasGroup/><Object name="C" size="600"><HitArea/></Object></Object>
    <Object name="D" size="600"><Image RaycastTarget="false"/></Object>)");
  EXPECT_EQ(HitsAt({10, 0}), "CBA");
  // At 200 the clip's mask, which reaches 50 to either side, hides B, though B itself reaches 300.
  EXPECT_EQ(HitsAt({200, 0}), "CA");
  Get("group")->AddComponent<Hole>();
  // Hole sits on the parent group, yet its refusal at 10 takes out the child C; at -10 C is back.
  EXPECT_EQ(HitsAt({10, 0}), "BA");
  EXPECT_EQ(HitsAt({-10, 0}), "CBA");
  Get<CanvasGroup>("group")->SetBlocksRaycasts(false);
  EXPECT_EQ(HitsAt({-10, 0}), "BA");
}

TEST_F(PointerTest, CollidersMergeWithGraphicsByDepth) {
  OpenCanvas(R"(<Object name="O" size="20"><Image/></Object>)", R"(
    <Object name="Eye" at="0 0 -10"><Camera/></Object>
    <Object name="Kitchen"><Canvas Mode="Camera" Camera="@Eye"/>
      <Object name="A" size="300"><Image RaycastTarget="false"/><CircleCollider2D Radius="100"/></Object>
      <Object name="B" size="300"><Image/></Object>
      <Object name="C" size="300"><BoxCollider2D/><Object size="9"><Image RaycastTarget="false"/></Object></Object>
    </Object>)");
  EXPECT_EQ(HitsAt({}), "OCBA");
  // The point lies 127 from the centre, outside A's circle of radius 100 but within the 150 that B
  // and C reach to each side.
  EXPECT_EQ(HitsAt({90, 90}), "CB");
  Get("A")->AddComponent<Hole>()->Depth = 1000;
  // The override lifts A over its later siblings, though not over O on the other canvas.
  EXPECT_EQ(HitsAt({}), "OACB");
}

TEST_F(PointerTest, ColliderQueriesFollowShapeAndOrder) {
  OpenScene(R"(<Scene>
    <Object name="Far" at="0 0 5"><PolygonCollider2D Points="0 0, 4 0, 4 4, 2 1, 0 4"/></Object>
    <Object name="Near" at="3 0 1" angle="45"><BoxCollider2D Size="2 2"/></Object></Scene>)");
  const Ref<Collider2D> far = Get<Collider2D>("Far"), near = Get<Collider2D>("Near");
  // Turned by 45 degrees, the box reaches 1.41 above its centre instead of 1, so it covers this
  // point. Near comes first, having the lower z.
  EXPECT_EQ(Collider2D::At({3, 1.3f}), (std::vector{near, far}));
  // Within the polygon's bounds but above its notch, whose lowest point is 2, 1.
  EXPECT_TRUE(Collider2D::At({2, 3}).empty());
  // Sorted along the line, not by depth: it enters Far at x = 0 and Near at about 2.1.
  EXPECT_EQ(Collider2D::Along({-5, 0.5f}, {9, 0.5f}), (std::vector{far, near}));
  EXPECT_EQ(Collider2D::Along({-5, 0.5f}, {1, 0.5f}), std::vector{far});
  EXPECT_EQ(Collider2D::Near({-1, 2}, 1.1f), std::vector{far});
  near->SetEnabled(false);
  EXPECT_EQ(Collider2D::At({3, 1.3f}), std::vector{far});
}

TEST_F(PointerTest, MapObjectsHearPressesThroughTheInterface) {
  OpenCanvas(R"(<Object size="900"><Image/></Object>)",
             R"(<Object at="0 0 -10"><Camera/></Object><Object name="Spot"><CircleCollider2D Radius="1"/></Object>)");
  const Ref<MapSpot> spot = Get("Spot")->AddComponent<MapSpot>();
  Tap({50, 0});
  Pull({50, 0}, {300, 0});
  Release();
  // The tap is heard before the up. The second press has left the spot by its release, so it gives
  // no tap.
  EXPECT_EQ(spot->Log, "down tap up down up ");
}

TEST_F(PointerTest, PressesBubbleAndAnotherObjectsDragCancelsTheClick) {
  OpenCanvas(R"(<Object name="List" size="800"><Image/>
    <Object name="Row" size="200"><Object name="Icon" size="200"><Image/></Object></Object></Object>)");
  RecordPresses("List");
  RecordPresses("Row");
  Pull({}, {300, 0});
  Release();
  // The press on Icon goes to Row, the nearest ancestor that listens, and stops there: List hears
  // nothing.
  EXPECT_EQ(TakeLog(), "Row.down Row.up ") << "released elsewhere";

  Record(Streams::DragBegins, "List", "begin");
  Record(Streams::DragEnds, "List", "end");
  Pull({}, {9, 0});
  Release();
  EXPECT_EQ(TakeLog(), "Row.down Row.up Row.click ");
  // A movement of 9 still counts as a click, while 11 starts List's drag, and Row gets its up
  // before the drag begins.
  Pull({}, {11, 0});
  Release();
  EXPECT_EQ(TakeLog(), "Row.down Row.up List.begin List.end ");
}

TEST_F(PointerTest, AFingerThatStaysPutClicksWhatSlidFromUnderIt) {
  OpenCanvas(R"(<Object name="Window"><Object name="Play" size="100"><Image/></Object></Object>)");
  RecordPresses("Play");
  Press({});
  Get("Window")->GetTransform().SetLocalPosition({0, 300, 0});
  Release();
  EXPECT_EQ(TakeLog(), "Play.down Play.up Play.click ");

  Get("Window")->GetTransform().SetLocalPosition({0, 0, 0});
  Press({});
  Get("Window")->GetTransform().SetLocalPosition({0, 300, 0});
  MoveTo({0, -100});
  Release();
  EXPECT_EQ(TakeLog(), "Play.down Play.up ") << "a finger that moved does not click";
}

TEST_F(PointerTest, OnlyAFingerThatIsDownEntersAndExits) {
  OpenCanvas(R"(<Object name="Coin" size="100"><Image/></Object>)");
  Record(Streams::PointerEnters, "Coin", "enter");
  Record(Streams::PointerExits, "Coin", "exit");
  MoveTo({});
  EXPECT_EQ(TakeLog(), "");
  // The press starts off the coin; sliding onto it enters, and lifting the finger exits.
  Pull({-200, 0}, {});
  Release();
  EXPECT_EQ(TakeLog(), "Coin.enter Coin.exit ");
}

TEST_F(PointerTest, AnInterruptedPressNeverClicks) {
  OpenCanvas(R"(<EventSystem/><Object name="A" size="100"><Image/></Object>)");
  RecordPresses("A");
  Press({});
  // The press in progress gets its up but no click, and the tap that follows goes unheard while
  // the system is off.
  Get<EventSystem>("Canvas")->SetEnabled(false);
  Release();
  Tap({});
  EXPECT_EQ(TakeLog(), "A.down A.up ");

  Get<EventSystem>("Canvas")->SetEnabled(true);
  Press({});
  Send({InputEvent::Type::Unfocused});
  EXPECT_FALSE(Application::IsFocused() || Input::IsPointerHeld());
  Release();
  EXPECT_EQ(TakeLog(), "A.down A.up ");

  Press({});
  Get("A")->DestroyNow();
  MoveTo({30, 0});
  Release();
  EXPECT_EQ(TakeLog(), "A.down ");
}

TEST_F(PointerTest, PollingSeesATapShorterThanAFrameAndTwoFingersPinch) {
  // Down and up arrive in the same frame; the up is held back a frame so that polling can see the
  // press.
  Input::Post({InputEvent::Type::Down});
  Send({InputEvent::Type::Up});
  EXPECT_TRUE(Input::WasPointerPressed() && Input::IsPointerHeld());
  RunFrames();
  EXPECT_TRUE(Input::WasPointerReleased() && !Input::IsPointerHeld());

  Press({});
  Send({InputEvent::Type::Down, OnScreen({100, 0}), 1});
  Send({InputEvent::Type::Move, OnScreen({150, 0}), 1});
  // The gap between the fingers grows from 100 to 150.
  EXPECT_FLOAT_EQ(Input::PinchScale(), 1.5f);
}

TEST_F(PointerTest, ScriptsTapWhatIsReachableAndNameWhatCoversTheRest) {
  OpenCanvas(R"(
    <Object name="Under" size="100"><Image/><Button/></Object>
    <Object name="Dim" stretch="both"><Image/></Object>
    <Object name="Ok" size="200" at="0 400"><Image/><Object name="Label" text="&lt;b>Go&lt;/b>" stretch="both"/></Object>
    <Object name="Faded" size="99"><CanvasGroup Alpha="0" BlocksRaycasts="false"/><Image/></Object>)");
  RecordPresses("Ok");
  // Pixel 270, 280 is Ok's centre, and the tap on its Label bubbles up to Ok, so both lines click
  // Ok.
  RunScript("wait-for Ok\ntap Ok/Label\ntap 270,280");
  EXPECT_EQ(TakeLog(), "Ok.down Ok.up Ok.click Ok.down Ok.up Ok.click ");

  // Returns the script's output when nothing is thrown, so a failure that does not happen shows up
  // as a wrong ending.
  const auto faultOf = [&](std::string_view line) -> std::string {
    try {
      return RunScript(line);
    } catch (const Exception& error) {
      return error.what();
    }
  };
  EXPECT_TRUE(faultOf("tap Under").ends_with("'Canvas/Under' is covered by 'Canvas/Dim'"));
  EXPECT_TRUE(faultOf("tap k").ends_with("'k' is not on the screen"));
  EXPECT_TRUE(faultOf("tap 900,280").ends_with("'900,280' is not on the screen"));
  EXPECT_TRUE(faultOf("wait-for Faded 0.1").ends_with("did not appear within 0.1 s"));

  const std::string tree = RunScript("tree");
  // Under measures 100 canvas units at the centre, so 50 pixels from 245, 455; it is not tappable
  // because Dim covers it. The label reads "Go" without its bold tags.
  for (const char* entry :
       {R"({"path":"Canvas/Under","rect":[245,455,50,50],"text":"","tappable":false})",
        R"({"path":"Canvas/Ok","rect":[220,230,100,100],"text":"","tappable":true})", R"("text":"Go")"}) {
    EXPECT_NE(tree.find(entry), std::string::npos) << entry << " in " << tree;
  }
  RunScript("monkey 30");
  EXPECT_NE(TakeLog().find("Ok.click"), std::string::npos);
}

/// A dim on its way out, which goes once its fade is over.
struct FadingDim final : Component, IFadingCover {
  void FadeOut(float seconds) {
    // A finished fade leaves the object inactive, so a new one has to show it first.
    SetActive(true);
    _fade = Tween::Fade(GetComponent<CanvasGroup>(), 0, seconds).OnComplete({this, [this] { SetActive(false); }});
  }
  bool IsFadingOut() const override { return _fade.IsActive(); }

  Tween _fade;
};

// A tap waits, past its usual patience, while only a dim that is fading out covers its target, whether named or a
// pixel; a dim that never finishes fading fails it, as any other cover does.
TEST_F(PointerTest, ScriptsWaitForADimThatIsFadingOut) {
  OpenCanvas(R"(
    <Object name="Under" size="100"><Image/><Button/></Object>
    <Object name="Dim" stretch="both"><CanvasGroup/><Image/></Object>)");
  RecordPresses("Under");
  const Ref<FadingDim> dim = Get("Dim")->AddComponent<FadingDim>();
  dim->FadeOut(2.5f);
  RunScript("tap Under");
  EXPECT_EQ(TakeLog(), "Under.down Under.up Under.click ");
  EXPECT_FALSE(dim->IsActiveSelf());
  // The alpha is 0 already after the first fade, but the dim covers for as long as it is active.
  dim->FadeOut(0.5f);
  RunScript("tap 270,480");
  EXPECT_EQ(TakeLog(), "Under.down Under.up Under.click ");

  dim->FadeOut(60);
  const auto faultOf = [&](std::string_view line) -> std::string {
    try {
      return RunScript(line);
    } catch (const Exception& error) {
      return error.what();
    }
  };
  EXPECT_TRUE(faultOf("tap Under").ends_with("is covered by 'Canvas/Dim', which does not finish fading out"));
  EXPECT_TRUE(faultOf("tap 270,480").ends_with("'270,480' is under a cover that does not finish fading out"));
  // A tap that fails sends no press at all.
  EXPECT_EQ(TakeLog(), "");
}

// Scripts check what a player reads and where it lies: a line still typing shows only its first letters, a hidden
// message reads nothing, and a label past its panel's rim fails.
TEST_F(PointerTest, ScriptsExpectTheTextsThatShowAndTheirPlaces) {
  OpenCanvas(R"(
    <Object name="Panel" size="300"><Image/>
      <Object name="Line" text="And a cat!" size="200 60" at="0 60"/>
      <Object name="Edge" text="Over" size="200 60" at="0 -130"/>
    </Object>
    <Object name="Done" text="Every area is restored!" size="300 60" at="0 400" active="false"/>)");
  // Returns an empty string on success, so one helper serves both the checks that pass and those
  // that fail.
  const auto faultOf = [&](std::string_view line) -> std::string {
    try {
      RunScript(line);
      return "";
    } catch (const Exception& error) {
      return error.what();
    }
  };
  // Line spans 30 to 90 in height, well within the 140 that Panel's half-height leaves after the
  // margin.
  EXPECT_EQ(faultOf("expect-text And a cat!\nexpect-no-text Every area\nexpect-inside Line Panel 10"), "");
  EXPECT_TRUE(faultOf("expect-text Every area").ends_with("nothing on screen reads 'Every area'"));
  // Edge reaches down to -160, past the panel's rim at -150.
  EXPECT_TRUE(faultOf("expect-inside Edge Panel 10").ends_with("'Edge' reaches past 'Panel' less 10 px"));
  EXPECT_TRUE(faultOf("expect-inside Done Panel").ends_with("'Done' is not on screen"));
  EXPECT_EQ(faultOf("expect-apart Line Edge 10"), "");
  // The gap from 30 down to -100 is 130 canvas units or 65 pixels: more than 10, less than 200.
  EXPECT_TRUE(faultOf("expect-apart Edge Line 200").ends_with("'Edge' and 'Line' lie closer than 200 px"));
  // Line lies inside Panel, so the two overlap and fail even a gap of 0.
  EXPECT_TRUE(faultOf("expect-apart Line Panel").ends_with("'Line' and 'Panel' lie closer than 0 px"));

  Get<Text>("Panel/Line")->SetMaxVisibleCharacters(0);
  EXPECT_TRUE(faultOf("expect-text And a cat!").ends_with("nothing on screen reads 'And a cat!'"));
  Get<Text>("Panel/Line")->SetMaxVisibleCharacters(5);
  EXPECT_EQ(faultOf("expect-text And a"), "");
  EXPECT_NE(faultOf("expect-text And a cat"), "");
  Get("Done")->SetActive(true);
  EXPECT_TRUE(faultOf("expect-no-text Every area").ends_with("'Canvas/Done' reads 'Every area'"));
}

}  // namespace
