/*
 * Feeds hand-made pointer events to a swipe control and checks what it reports to its handler.
 * SetUp builds a pot with the control, a listener that records the calls, and a spoon that starts
 * hidden. Drag then plays begin, move and end in that order, and the tests read the recorded
 * results.
 */
#include <gtest/gtest.h>

#include "cooking/kitchen/taps/combiner_taps.h"
#include "engine/scene/component_registry.h"
#include "support/engine_test.h"

namespace {

/// Counts what its control tells it.
class Swipe_Listener final : public Component, public ISwipeHandler {
 public:
  void OnSwipeStart() override { ++Starts; }
  void OnSwipeComplete(bool success) override { Results.push_back(success); }

  int Starts = 0;
  std::vector<bool> Results;
};
REGISTER_COMPONENT(Swipe_Listener);

class SwipeTest : public EngineTest {
 protected:
  void SetUp() override {
    const Ref<SceneObject> pot = Spawn(R"(<Object name='Pot'>
      <Control_Swipe Direction='Up' MinSwipeLength='80' CursorObject='@Spoon' SwipeHandler='@Pot:Swipe_Listener'/>
      <Swipe_Listener/><Object name='Spoon' active='false'/></Object>)");
    _control = pot->GetComponent<Control_Swipe>();
    _listener = pot->GetComponent<Swipe_Listener>();
    _spoon = _control->CursorObject;
  }

  /// A drag from the press to `to`, in screen pixels, y down.
  void Drag(Vector2 from, Vector2 to) {
    PointerEvent e;
    e.Position = from;
    e.PressPosition = from;
    _control->OnBeginDrag(e);
    e.Position = to;
    _control->OnDrag(e);
    EXPECT_TRUE(_spoon->IsActiveSelf()) << "the spoon follows the finger";
    _control->OnEndDrag(e);
    EXPECT_FALSE(_spoon->IsActiveSelf());
    EXPECT_TRUE(_control->NotSwipe()) << "nothing is held once it has ended";
  }

  Ref<Control_Swipe> _control;
  Ref<Swipe_Listener> _listener;
  Ref<SceneObject> _spoon;
};

TEST_F(SwipeTest, OnlyALongEnoughDragTheRightWayIsASwipe) {
  struct Case {
    Vector2 from, to;
    bool success;
    const char* what;
  };
  // Screen y grows downwards, so up means a falling y. Against the minimum of 80, {310, 440} rises
  // only 60 and fails; {600, 300} rises 200 but goes 300 across and fails; {400, 350} rises 150
  // against 100 across and passes.
  for (const Case& c : {Case{{300, 500}, {300, 300}, true, "up"}, Case{{300, 500}, {310, 440}, false, "too short"},
                        Case{{300, 300}, {300, 500}, false, "down"}, Case{{300, 500}, {600, 300}, false, "more across"},
                        Case{{300, 500}, {400, 350}, true, "up and a little across"}}) {
    _listener->Results.clear();
    Drag(c.from, c.to);
    ASSERT_EQ(_listener->Results.size(), 1u) << c.what;
    EXPECT_EQ(_listener->Results[0], c.success) << c.what;
  }
  // Starts is not cleared between cases, so this shows that the failed drags reported a start too.
  EXPECT_EQ(_listener->Starts, 5);
}

TEST_F(SwipeTest, AnEndWithoutABeginningIsNoSwipe) {
  PointerEvent e;
  e.Position = {300, 100};
  // No OnBeginDrag came first, yet the handler still hears exactly one completion, marked as
  // failed.
  _control->OnEndDrag(e);
  ASSERT_EQ(_listener->Results.size(), 1u);
  EXPECT_FALSE(_listener->Results[0]);
}

}  // namespace
