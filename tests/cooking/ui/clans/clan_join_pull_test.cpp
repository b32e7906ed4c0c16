/*
 * Drives the pull indicator at the end of a scrolling list and checks when it asks its caller for
 * another page. Open() builds the list with one indicator and scrolls it to the end under test; a
 * finger is then held in a pull while the drag calls are made by hand. Setup() has to come before
 * the first drag, and CompleteSetup() ends a request, so a test that gets a page must go through
 * both to be idle again.
 */
#include "cooking/ui/clans/clan_windows.h"
#include "engine/ui/scroll_view.h"
#include "support/ui_test.h"

namespace {

/// A view 400 high over ten rows of 200, and the circle under it.
class ClanJoinPullTest : public UiTest {
 protected:
  // `bottom` sets both the indicator's IsBottom and the end the list rests at, so the two agree.
  // Ten rows of 200 make 2000 of content in a view of 400, enough to scroll.
  Ref<Loading_Clans_Join_Window_Under_List> Open(bool bottom = true) {
    OpenCanvas(R"(<Object name="List" size="400"><ScrollView/>
        <Object name="Content" anchor="top" pivot="top" stretch="x"><VerticalLayout/><ContentFitter Fit="Height"/>
          <Object name="Row$n" repeat="10" size="400 200"/></Object></Object>
      <Object name="Loading">
        <Loading_Clans_Join_Window_Under_List LoadingCircle="@Circle" LoadingRotation="@Circle/Turn"
                                              ScrollRect="@List:ScrollView" BlockObject="@Block" MaxDiff="50"
                                              IsBottom=")" +
               std::string(bottom ? "true" : "false") + R"("/>
        <Object name="Circle" active="false"><Object name="Turn"/></Object>
        <Object name="Block" active="false"/>
      </Object>)");
    Get<ScrollView>("List")->SetVerticalPosition(bottom ? 0 : 1);
    RunFrames();
    return Get<Loading_Clans_Join_Window_Under_List>("Loading");
  }

  /// A drag up from under the list's end, let go after `distance` of finger travel.
  static void PullUp(Loading_Clans_Join_Window_Under_List& loading, float distance, const Action<>& onPage) {
    // The finger stays down until Release(), and the frames between the two drag calls let the
    // indicator follow the pull before the drag's end is judged.
    Pull({0, -150}, {0, -150 + distance});
    loading.OnBeginDrag();
    RunFrames();
    loading.OnEndDrag(onPage);
    Release();
  }
};

TEST_F(ClanJoinPullTest, OnlyAPullPastTheMarkAsksForAPageAndSpinsUntilItComes) {
  const auto loading = Open();
  int pages = 0;
  const Action<> onPage = [&] { ++pages; };
  loading->Setup(false);

  // 40 of travel stays under MaxDiff, which is 50; the 300 used below goes well past it.
  PullUp(*loading, 40, onPage);
  EXPECT_LT(loading->Diff(), loading->MaxDiff);
  EXPECT_EQ(pages, 0) << "a short pull asks nothing";
  EXPECT_FALSE(Get("Loading/Circle")->IsActiveSelf());
  RunSeconds(1.5);

  PullUp(*loading, 300, onPage);
  EXPECT_EQ(pages, 1);
  EXPECT_TRUE(loading->IsRequesting());
  EXPECT_TRUE(Get("Loading/Block")->IsActiveSelf()) << "the list is covered while the page comes";
  const float angle = Get<Transform>("Loading/Circle/Turn")->LocalAngle();
  RunFrames(10);
  EXPECT_NE(Get<Transform>("Loading/Circle/Turn")->LocalAngle(), angle) << "it spins";

  // The second long pull comes while the first request is still open, so the count must stay at 1.
  PullUp(*loading, 300, onPage);
  EXPECT_EQ(pages, 1) << "one page at a time";

  loading->Setup(false);
  loading->CompleteSetup();
  EXPECT_FALSE(loading->IsRequesting());
  EXPECT_FALSE(Get("Loading/Block")->IsActiveSelf());
  EXPECT_FALSE(Get("Loading/Circle")->IsActiveSelf());
}

TEST_F(ClanJoinPullTest, TheCircleAboveTheListTurnsWithAPullDownButNeverAsks) {
  const auto loading = Open(false);
  int pages = 0;
  loading->Setup(false);
  // The list rests at its top here, so the pull goes the other way, 300 downwards.
  Pull({0, 150}, {0, -150});
  loading->OnBeginDrag();
  RunFrames();
  EXPECT_GT(loading->Diff(), loading->MaxDiff);
  EXPECT_TRUE(Get("Loading/Circle")->IsActiveSelf());
  EXPECT_NE(Get<Transform>("Loading/Circle/Turn")->LocalAngle(), 0);
  loading->OnEndDrag([&] { ++pages; });
  Release();
  EXPECT_EQ(pages, 0);
  EXPECT_FALSE(Get("Loading/Circle")->IsActiveSelf());
}

TEST_F(ClanJoinPullTest, AHiddenIndicatorNeverAsks) {
  const auto loading = Open();
  int pages = 0;
  // The same 300 pull that asks for a page above; the `true` given to Setup() is what differs.
  loading->Setup(true);
  PullUp(*loading, 300, [&] { ++pages; });
  EXPECT_EQ(pages, 0);
  EXPECT_FALSE(Get("Loading/Circle")->IsActiveSelf());
}

}  // namespace
