/*
 * Opens small XML layouts on a test canvas, drives the lobby widgets found in them and reads back
 * what they show and which callbacks ran. Badges are driven from outside, through the nodes of the
 * single NotificaionController tree, while tab bars are driven through SelectTeam, whose choice
 * restyles the tabs that carry a UISelect_SwitchGroup. Time moves only as a test asks: RunFrames
 * carries a jump forward, and Clock::Advance runs an event button's timer down. The timed entry
 * reads variables at namespace scope, so its test has to set them before it refreshes the button.
 */
#include "base/date_time.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/widgets/jump_move_item_view.h"
#include "lobby/ui/widgets/notification.h"
#include "support/ui_test.h"
#include "views/prop_item.h"
#include "views/select_team.h"
#include "views/switch_group.h"

namespace {

using LobbyWidgetsTest = UiTest;

// Init decides whether the slot has a count at all, and Select then hides or brings back that
// count without losing its text. The setters return the slot, so calls can be chained.
TEST_F(LobbyWidgetsTest, ASlotShowsItsCountOnlyUnchosenAndCallsItsLatestListenerOnce) {
  OpenCanvas("<Object name='Slot' use='lobby/regional/prop_item'/>");
  PropItem& slot = *FindComponent<PropItem>();
  const auto count = [] { return Get<SceneObject>("Slot/Count"); };
  slot.Init({}, std::nullopt, std::nullopt);
  EXPECT_FALSE(count()->IsActiveSelf()) << "no count, no number";
  slot.Init({}, std::nullopt, "");
  EXPECT_TRUE(count()->IsActiveSelf()) << "an empty count is still shown";
  // The count is changed and hidden in one chain, so the "3" read further down shows that text set
  // just before the slot is chosen survives until it is unchosen.
  slot.UpdateCount("3").Select(true);
  EXPECT_FALSE(count()->IsActiveSelf());
  EXPECT_TRUE(slot.IsSelected());
  slot.Select(false);
  EXPECT_TRUE(count()->IsActiveSelf());
  EXPECT_EQ(Get<Text>("Slot/Count")->PlainText(), "3");

  // Both listeners append rather than assign, so a second call for the same click would show up as
  // "FreezeFreeze".
  std::string first, second;
  slot.SetLabel("Freeze").AddListener({&slot, [&first](std::string label) { first += label; }});
  // Adding a listener replaces the one before it, even with the same owner, so a slot that is
  // handed out again does not call its former user.
  slot.AddListener({&slot, [&second](std::string label) { second += label; }});
  Get<Button>("Slot")->Click();
  EXPECT_EQ(first, "");
  EXPECT_EQ(second, "Freeze");
  slot.Tag(5, true).Tag(-1, true);  // beyond its marks: nothing happens

  // Its name, lock and marks; hidden, it drops the lock and the marks, so that a slot used again starts bare.
  const auto shown = [](const char* part) { return Get<SceneObject>(std::string("Slot/") + part)->IsActiveSelf(); };
  slot.Init({}, "Freeze", "3");
  EXPECT_TRUE(shown("NameArea"));
  EXPECT_EQ(Get<Text>("Slot/NameArea/Name")->PlainText(), "Freeze");
  // Mark 1 is the one under Tags/Endless. Tags/None stays dark, so lighting one mark does not
  // light its neighbour.
  slot.Lock(true).Tag(1, true).Select(true);
  // The extra parentheses around each vector are needed: the preprocessor would otherwise split
  // the braced lists at their commas and see too many macro arguments.
  EXPECT_EQ((std::vector{shown("Lock"), shown("Tags/None"), shown("Tags/Endless")}), (std::vector{true, false, true}));
  slot.Hide();
  EXPECT_FALSE(slot.IsActiveSelf());
  EXPECT_FALSE(slot.IsSelected());
  EXPECT_EQ((std::vector{shown("Lock"), shown("Tags/None"), shown("Tags/Endless")}),
            (std::vector{false, false, false}));
  // The slot still carries the name area from the earlier Init, so this checks that a missing name
  // switches the area off and does not merely leave it alone.
  slot.Init({}, std::nullopt, "3");
  EXPECT_FALSE(shown("NameArea")) << "no name, no name area";
}

// A parent's value and type are worked out from the leaves that are lit, so the badge on root/mail
// changes although only root/mail/1 and root/mail/2 are ever set.
TEST_F(LobbyWidgetsTest, ABadgeFollowsTheLitLeavesBelowItsNode) {
  OpenCanvas("<Object name='Badge'><UINotification Key='root/mail'/></Object>");
  // The badge is inactive as long as its node is dark, so the search has to include inactive
  // objects to find it.
  const auto badge = FindComponent<UINotification>(Inactive::Include);
  NotificaionController& tree = NotificaionController::Instance();
  EXPECT_FALSE(badge->IsActiveSelf());

  tree.Find("root/mail/1").SetType(NotificationType::new_).SetValue(true);
  // Leaf 2 is given no type here, yet lighting it turns the parent red over leaf 1's new_. When
  // leaf 2 goes out, the parent falls back to new_, since leaf 1 is still lit.
  tree.Find("root/mail/2").SetValue(true);
  EXPECT_EQ(tree.Find("mail").Type(), NotificationType::red);
  tree.Find("root/mail/2").SetValue(false);
  EXPECT_TRUE(badge->IsActiveSelf());
  EXPECT_EQ(tree.Find("mail").Type(), NotificationType::new_);

  // With the last lit leaf out, the change travels past mail up to the root.
  tree.Find("root/mail/1").SetValue(false);
  EXPECT_FALSE(badge->IsActiveSelf());
  EXPECT_FALSE(tree.Find("root").Value());
}

// Paths make their missing nodes on the way; a lone segment names a child of the root, or else the root itself.
TEST_F(LobbyWidgetsTest, APathMakesItsNodesAndALoneSegmentFindsTheRootsChild) {
  NotificaionController& tree = NotificaionController::Instance();
  Notification& leaf = tree.Find("root/alpha/beta");
  Notification& middle = tree.Find("root/alpha");
  EXPECT_EQ(&tree.Find("alpha"), &middle);
  // Asking for root/alpha after root/alpha/beta returns the node made on the way; the single child
  // shows that no second copy was added.
  EXPECT_EQ(middle.Children(), std::vector<Notification*>{&leaf});
  // An unknown lone segment makes no node but yields the root, so a value set through a mistyped
  // short name would land on the root.
  EXPECT_EQ(&tree.Find("nowhere"), &tree.Find("root"));
  leaf.SetValueOnlySelf(true);
  EXPECT_FALSE(middle.Value()) << "only itself";
  // The leaf is already true from the line before, so SetValue must pass the value upwards even
  // when the leaf itself does not change.
  leaf.SetValue(true);
  EXPECT_TRUE(tree.Find("root").Value()) << "the whole chain up";
}

// A row handed another entry follows that entry alone, and says when its badge comes and goes.
TEST_F(LobbyWidgetsTest, ABadgeGivenAnotherKeyFollowsOnlyItsNewNode) {
  OpenCanvas("<Object name='Row'><UINotification Key='root/rows/1'/></Object>");
  const auto badge = FindComponent<UINotification>(Inactive::Include);
  int shown = 0, hidden = 0;
  badge->OnShow.Add(this, [&shown] { ++shown; });
  badge->OnHide.Add(this, [&hidden] { ++hidden; });
  NotificaionController& tree = NotificaionController::Instance();
  // Without the second argument, SetKey leaves a badge that already has a node where it is. The
  // layout's key registered this one on root/rows/1, so lighting row 2 does not show it.
  badge->SetKey("root/rows/2");
  tree.Find("root/rows/2").SetValue(true);
  EXPECT_FALSE(badge->IsActiveSelf()) << "a registered badge keeps its node";
  // Passing false makes the badge move. Row 2 was lit before the move, so the badge must take up
  // the node's present value at once and not wait for the next change.
  badge->SetKey("root/rows/2", false);
  EXPECT_TRUE(badge->IsActiveSelf());
  EXPECT_EQ(shown, 1);
  tree.Find("root/rows/2").SetValue(true);
  EXPECT_EQ(shown, 1) << "told when it comes, not each time its node is told again";
  // Row 1 was never lit, but setting it to false would still hide the badge if the old node kept a
  // link to it.
  tree.Find("root/rows/1").SetValue(false);
  EXPECT_TRUE(badge->IsActiveSelf()) << "the old node no longer reaches it";
  tree.Find("root/rows/2").SetValue(false);
  EXPECT_FALSE(badge->IsActiveSelf());
  EXPECT_EQ(hidden, 1);
  tree.Find("root/rows/2").SetValue(false);
  EXPECT_EQ(hidden, 1);
}

// A badge with an image of its own shows the mark of its node's kind; the new-item label is drawn larger.
TEST_F(LobbyWidgetsTest, ABadgesImageTakesTheMarkOfItsNodesKind) {
  OpenCanvas(
      "<Object name='Entry'><UINotification Key='root/test/entry' Image='@Mark'/><Object "
      "name='Mark'><Image/></Object></Object>");
  const auto mark = Get<Image>("Entry/Mark");
  Notification& node = NotificaionController::Instance().Find("root/test/entry");
  // The type is set before the value, so the mark is already right when the image first appears.
  node.SetType(NotificationType::new_).SetValue(true);
  EXPECT_TRUE(mark->IsActiveSelf());
  EXPECT_EQ(mark->GetSprite().ShortName(), "Ui_NEW_label");
  EXPECT_EQ(mark->GetTransform().LocalScale(), Vector3::All(1.5f));
  // The node is lit already, so the type change has to redraw the mark by itself; SetTypeAndUpdate
  // does that. The scale must also go back to 1, or the new-item label's 1.5 would stay on the
  // next mark.
  node.SetTypeAndUpdate(NotificationType::greed);
  EXPECT_EQ(mark->GetSprite().ShortName(), "ui_btn_check");
  EXPECT_EQ(mark->GetTransform().LocalScale(), Vector3::All(1));
  node.SetTypeAndUpdate(NotificationType::red);
  EXPECT_EQ(mark->GetSprite().ShortName(), "UI_Red_dot");
  node.SetValue(false);
  EXPECT_FALSE(mark->IsActiveSelf());
  EXPECT_TRUE(Get<SceneObject>("Entry")->IsActiveSelf()) << "only the image hides";
}

// Only what a look names changes, and a missing sprite hides its image rather than showing a blank.
TEST_F(LobbyWidgetsTest, ATabsLookSwitchesOnlyWhatItNames) {
  // Each item names a different mix of properties. Back has a sprite for the chosen look only,
  // Badge starts inactive, and Shaded and Outlined differ in which edge they draw: a shadow offset
  // of -4 with no outline, against no offset with an outline of 3.
  OpenCanvas(R"(<Object name='Bar'><SelectTeam Tabs='@Tabs/*'/><Object name='Tabs'>
                  <Object name='Tab1'><UISelect_SwitchGroup>
                    <Images><Item Image='@Back:Image'><Sprite Select='ui/tab_on'/></Item>
                      <Item Image='@Badge:Image'><Size Select='40 40' Unselect='20 20'/><Position Select='5 5' Unselect='0 0'/>
                        </Item></Images>
                    <Texts><Item Text='@Label:Text'><Color Select='#ffffff' Unselect='#000000'/></Item>
                      <Item Text='@Shaded:Text'><Outline Select='#ff0000' Unselect='#0000ff'/></Item>
                      <Item Text='@Outlined:Text'><Outline Select='#ff0000' Unselect='#0000ff'/></Item>
                      <Item Text='@Count:Text'><FontSize Select='40' Unselect='30'/><Position Select='1 2' Unselect='3 4'/>
                        <Size Select='80 40' Unselect='60 30'/></Item></Texts>
                  </UISelect_SwitchGroup>
                    <Object name='Back' sprite='ui/tab_off'/><Object name='Label' text='A' size='100 40'/>
                    <Object name='Badge' sprite='ui/tab_off' active='false'/><Object name='Count' text='9'/>
                    <Object name='Shaded' text='B'><Text Shadow='0 -4' Outline='0'/></Object>
                    <Object name='Outlined' text='C'><Text Shadow='0 0' Outline='3'/></Object></Object>
                  <Object name='Tab2'/></Object></Object>)");
  const auto back = Get<Image>("Bar/Tabs/Tab1/Back");
  const auto label = Get<Text>("Bar/Tabs/Tab1/Label");
  // The size is read before any press, as the reference for a property that the look leaves out.
  const float size = label->FontSize();
  // Tab2 has no look of its own; choosing it is what puts Tab1 into its unchosen look.
  Get<SelectTeam>("Bar")->OnPressTabButton(2);
  EXPECT_FALSE(back->IsEnabled()) << "no sprite for the other look";
  EXPECT_EQ(label->GetColor(), Color(0, 0, 0, 1));
  EXPECT_EQ(label->FontSize(), size) << "no size was named";
  const auto badge = Get<Transform>("Bar/Tabs/Tab1/Badge");
  const auto count = Get<Text>("Bar/Tabs/Tab1/Count");
  EXPECT_TRUE(badge->GetObject().IsActiveSelf()) << "an image that follows the tabs shows";
  EXPECT_EQ(badge->Size(), Vector2(20, 20));
  EXPECT_EQ(badge->AnchoredPosition(), Vector2(0, 0));
  EXPECT_EQ(count->FontSize(), 30);
  EXPECT_EQ(count->GetTransform().AnchoredPosition(), Vector2(3, 4));
  EXPECT_EQ(count->GetTransform().Size(), Vector2(60, 30));
  // The edge colour goes to whichever edge the text draws.
  EXPECT_EQ(Get<Text>("Shaded")->Style().ShadowColor, Color(0, 0, 1, 1));
  EXPECT_EQ(Get<Text>("Outlined")->Style().OutlineColor, Color(0, 0, 1, 1));
  // Comparing with a default TextStyle shows that the outlined text's shadow colour was left
  // untouched.
  EXPECT_EQ(Get<Text>("Outlined")->Style().ShadowColor, TextStyle().ShadowColor);
  Get<SelectTeam>("Bar")->OnPressTabButton(1);
  EXPECT_TRUE(back->IsEnabled());
  EXPECT_EQ(back->GetSprite(), Sprite::Get("ui/tab_on"));
  EXPECT_EQ(badge->Size(), Vector2(40, 40));
  EXPECT_EQ(count->FontSize(), 40);
  EXPECT_EQ(count->GetTransform().AnchoredPosition(), Vector2(1, 2));
  EXPECT_EQ(label->GetColor(), Color(1, 1, 1, 1));
  // No value means neither chosen nor unchosen: the label keeps the white of its last look.
  Get<UISelect_SwitchGroup>("Bar/Tabs/Tab1")->Execute(std::nullopt);
  EXPECT_EQ(label->GetColor(), Color(1, 1, 1, 1));
}

// Each tab's look belongs to that tab: a tab with none before it does not shift the others' styling; a locked tab
// shows its lock and never looks chosen.
TEST_F(LobbyWidgetsTest, EachTabKeepsItsOwnLookAndALockedOneShowsItsLock) {
  OpenCanvas(R"(<Object name='Bar'><SelectTeam Tabs='@Tabs/*'/><Object name='Tabs'>
                  <Object name='Tab1'/>
                  <Object name='Tab2'><UISelect_SwitchGroup Lock='@Lock'>
                    <Texts><Item Text='@Label:Text'><Color Select='#ffffff' Unselect='#000000'/></Item></Texts>
                  </UISelect_SwitchGroup><Object name='Label' text='B'/><Object name='Lock' active='false'/></Object>
                  <Object name='Tab3'/></Object></Object>)");
  const auto bar = Get<SelectTeam>("Bar");
  const auto label = Get<Text>("Bar/Tabs/Tab2/Label");
  bar->OnPressTabButton(2);
  EXPECT_EQ(label->GetColor(), Color(1, 1, 1, 1)) << "tab 2's look styles tab 2";
  bar->OnPressTabButton(1);
  EXPECT_EQ(label->GetColor(), Color(0, 0, 0, 1));
  // The lock is set after the layout opened, so it is the next press, on tab 3, that brings tab
  // 2's lock into view.
  bar->IsLocked = [](int tab) { return tab == 2; };
  bar->OnPressTabButton(3);
  EXPECT_TRUE(Get<SceneObject>("Bar/Tabs/Tab2/Lock")->IsActiveSelf());
  EXPECT_EQ(label->GetColor(), Color(0, 0, 0, 1));
  // Tab 3 is chosen and open at this point, yet the fallback goes to tab 1: the search takes the
  // first open tab and does not stay on the present one.
  bar->SwitchToUnlockTab(2);
  EXPECT_EQ(bar->SelectedIndex, 1) << "the first open tab instead";
}

TEST_F(LobbyWidgetsTest, ALockedTabIsRefusedAndTheFirstOpenOneTakesItsPlace) {
  OpenCanvas(R"(<Object name='Bar'><SelectTeam Tabs='@Tabs/*' On='@Pages/*'/>
                  <Object name='Tabs'><Object name='Tab$n' repeat='3'/></Object>
                  <Object name='Pages'><Object name='Page$n' repeat='3'/></Object></Object>)");
  const auto bar = Get<SelectTeam>("Bar");
  std::string heard;
  bar->IsLocked = [](int tab) { return tab == 1; };
  bar->OnClickEvent = [&](int tab) { heard += "open" + std::to_string(tab); };
  bar->OnLockedClickEvent = [&](int tab) { heard += "locked" + std::to_string(tab); };

  // SwitchToUnlockTab moves on from a locked tab and reports only the tab it opens, here 2. A
  // direct press on the same tab goes nowhere and reports to the locked event instead.
  bar->SwitchToUnlockTab(1);
  bar->OnPressTabButton(1);
  // The flag silences the event but not the selection, and that one selection uses it up. The
  // press on tab 2 after it is heard again.
  bar->BlockClickEvent = true;
  bar->OnPressTabButton(3);
  EXPECT_EQ(heard, "open2locked1");
  bar->OnPressTabButton(2);
  EXPECT_EQ(heard, "open2locked1open2") << "the block holds for one selection only";
  bar->OnPressTabButton(3);
  // Tabs are numbered from one and children from zero, so tab 3 owns child 2 and tab 2 owns child
  // 1.
  EXPECT_TRUE(Get<Transform>("Pages")->GetChild(2)->IsActiveSelf());
  EXPECT_FALSE(Get<Transform>("Pages")->GetChild(1)->IsActiveSelf());
}

// A tab's "off" object hides only while that tab is chosen; a locked tab's press leaves the choice as it was, and with
// every tab locked nothing is chosen at all.
TEST_F(LobbyWidgetsTest, OffObjectsHideWithTheirTabAndALockedPressKeepsTheChoice) {
  OpenCanvas(R"(<Object name='Bar'><SelectTeam Tabs='@Tabs/*' Off='@Covers/*'/>
                  <Object name='Tabs'><Object name='Tab$n' repeat='3'/></Object>
                  <Object name='Covers'><Object name='Cover$n' repeat='3'/></Object></Object>)");
  const auto bar = Get<SelectTeam>("Bar");
  // Gives one digit per cover, 1 for shown. With tab 2 chosen only the middle cover hides, which
  // reads "101".
  const auto covers = [] {
    std::string shown;
    for (int i = 0; i < 3; ++i) shown += Get<Transform>("Covers")->GetChild(i)->IsActiveSelf() ? "1" : "0";
    return shown;
  };
  bar->SwitchToUnlockTab(2);
  EXPECT_EQ(bar->SelectedIndex, 2) << "nothing locks a tab";
  EXPECT_EQ(covers(), "101");
  bar->IsLocked = [](int tab) { return tab == 3; };
  bar->OnPressTabButton(3);
  EXPECT_EQ(bar->SelectedIndex, 2);
  EXPECT_EQ(covers(), "101");
  bar->IsLocked = [](int tab) { return tab >= 1 && tab <= 3; };
  // With no open tab to return, the index is -1, and SwitchToUnlockTab must then leave the
  // selection alone.
  EXPECT_EQ(bar->GetUnlockTabIndex(), -1);
  bar->SwitchToUnlockTab(1);
  EXPECT_EQ(bar->SelectedIndex, 2) << "every tab locked";
}

// The marker takes over only the tab's x and keeps its own y of -60. Coming to the front means
// becoming the last child, since later siblings are drawn over earlier ones.
TEST_F(LobbyWidgetsTest, TheMarkerGoesUnderTheChosenTabWhichComesToTheFrontAndTheRestKeepTheirOrder) {
  OpenCanvas(R"(<Object name='Bar'><SelectTeam Tabs='@Tabs/*' Selector='@Marker' BringToFront='true'/>
                  <Object name='Tabs'><Object name='Tab1' at='-200 0'/><Object name='Tab2' at='0 0'/>
                    <Object name='Tab3' at='200 0'/></Object>
                  <Object name='Marker' at='0 -60'/></Object>)");
  Get<SelectTeam>("Bar")->OnPressTabButton(3);
  EXPECT_EQ(Get<Transform>("Bar/Marker")->LocalPosition(), Vector3(200, -60, 0));
  const auto tabs = Get<Transform>("Bar/Tabs");
  std::string order;
  for (int i = 0; i < tabs->ChildCount(); ++i) order += tabs->GetChild(i)->GetObject().Name();
  // Tab3 was the last child already, so this first press shows no change of order; the press on
  // tab 1 does.
  EXPECT_EQ(order, "Tab1Tab2Tab3");
  Get<SelectTeam>("Bar")->OnPressTabButton(1);
  order.clear();
  for (int i = 0; i < tabs->ChildCount(); ++i) order += tabs->GetChild(i)->GetObject().Name();
  EXPECT_EQ(order, "Tab2Tab3Tab1") << "the chosen tab is drawn last";
  EXPECT_EQ(Get<Transform>("Bar/Marker")->LocalPosition(), Vector3(-200, -60, 0));
}

TEST_F(LobbyWidgetsTest, AJumpArcsAndLandsOnItsTarget) {
  OpenCanvas(
      "<Object name='Piece' at='-700 0'><JumpMoveItemView SpawnEffect='@Dust'/>"
      "<Object name='Dust' active='false'/></Object>");
  const auto piece = Get<JumpMoveItemView>("Piece");
  const auto dust = Get<SceneObject>("Piece/Dust");
  bool hasLanded = false;
  // The way is 1400 units, so t = (1400 - 140) / 1260 = 1 and the first hop rises 150 + 100 = 250.
  // The second bounce reaches a sixth of that, about 41.7.
  piece->JumpMove(OnScreen({700, 0}), [&] { hasLanded = true; });
  RunFrames(21);
  EXPECT_NEAR(piece->GetTransform().LocalPosition().y, 250, 2);
  RunFrames(29);
  EXPECT_NEAR(piece->GetTransform().LocalPosition().y, 250.0 / 6, 2) << "a long jump bounces once more";
  // Frames add up from the start of the jump: the dust is still off after 55, on after 58, and the
  // landing has been reported by 81.
  RunFrames(5);
  EXPECT_FALSE(dust->IsActiveSelf()) << "the landing's dust waits for three quarters of the way";
  RunFrames(3);
  EXPECT_TRUE(dust->IsActiveSelf());
  RunFrames(23);
  EXPECT_TRUE(hasLanded);
  EXPECT_NEAR(piece->GetTransform().LocalPosition().x, 700, 0.1);
  EXPECT_NEAR(piece->GetTransform().LocalPosition().y, 0, 0.1);
}

// Short of about 1092 units the jump bounces once: at 1000 its second bounce would fall within a tenth of a second.
TEST_F(LobbyWidgetsTest, AJumpOfAThousandUnitsBouncesOnceAndLandsWhenItsTimeIsUp) {
  OpenCanvas("<Object name='Piece' at='-500 0'><JumpMoveItemView/></Object>");
  const auto piece = Get<JumpMoveItemView>("Piece");
  bool hasLanded = false;
  piece->JumpMove(OnScreen({500, 0}), [&] { hasLanded = true; });
  // t = (1000 - 140) / 1260; the hop rises 150 t + 100 over its first 0.356 s.
  RunFrames(21);
  EXPECT_NEAR(piece->GetTransform().LocalPosition().y, 202.4, 4);
  RunFrames(24);
  EXPECT_NEAR(piece->GetTransform().LocalPosition().y, 0, 1) << "no second bounce";
  // This makes 59 frames in all, and the next step 63. At sixty frames a second the 1.034 s end at
  // about frame 62, between the two checks.
  RunFrames(14);
  EXPECT_FALSE(hasLanded) << "the move takes 1.034 s";
  RunFrames(4);
  EXPECT_TRUE(hasLanded);
  EXPECT_NEAR(piece->GetTransform().LocalPosition().x, 500, 0.1);
}

// The column's timer of a test entry: it runs out once, three seconds from when the test sets it.
std::optional<DateTime> testEnd;
int timeUps = 0;
// The lambdas read the two variables above whenever they are called, so a test can move or remove
// the end without building another entry. The layout finds the entry by its name, TestTimed.
const EventColumnEntry TimedEntry{"TestTimed", {.EndsAt = [] { return testEnd; }, .TimeUp = [] { ++timeUps; }}};

TEST_F(LobbyWidgetsTest, AnEventButtonTellsItsEntryOnceWhenTheTimerItShowedRunsOut) {
  OpenCanvas("<Object name='Button'><EventButton Entry='TestTimed' Timer='@Timer'/><Object name='Timer'/></Object>");
  const auto button = Get<EventButton>("Button");
  // The counter outlives a test, so it is cleared before use.
  timeUps = 0;

  testEnd.reset();  // no timer: nothing runs out
  button->Refresh();
  EXPECT_EQ(timeUps, 0);

  testEnd = Clock::Now().AddSeconds(3);
  button->Refresh();
  Clock::Advance(TimeSpan::FromSeconds(1));
  button->Refresh();
  EXPECT_EQ(timeUps, 0) << "still running";
  // Four seconds have now passed against an end at three. The second Refresh sees the same expired
  // end and must not report it again.
  Clock::Advance(TimeSpan::FromSeconds(3));
  button->Refresh();
  button->Refresh();
  EXPECT_EQ(timeUps, 1) << "once, when it runs out";

  testEnd.reset();  // an entry whose end is gone after it ran out is not told again
  button->Refresh();
  EXPECT_EQ(timeUps, 1);
}

}  // namespace
