/*
 * Checks when the offer for the extra row shows, when its popup opens by itself, and how the offer
 * leaves once the row is bought. Tests of the offer alone use an empty board, while those about
 * the popup bring up the real board screen, which it waits for. Two flags link the steps:
 * IsFirstOpenExpandBoard in the profile is set once the popup has opened by itself, and
 * IsShowBuyBoardAnim on the board controller carries a purchase's celebration to the next arrival.
 */
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/guide/guide_dialog.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/shop/shop_local.h"
#include "platform/store_kit.h"
#include "support/board_test.h"
#include "views/ui_view_controller.h"

namespace {

/// The offer on the main board's locked row, and the popup it opens.
class ExpandOfferTest : public BoardTest {
 protected:
  // The extra fields are pasted straight after the level, so they must begin with a comma: level 4
  // with `, "MainBoardForceExpand": 1` gives `{"Level": 4, "MainBoardForceExpand": 1}`.
  void Open(int level, const std::string& more = {}) {
    OpenEmptyBoard(
        Format(R"({{"Level": {0}{1}}})", level, more),
        R"(<Object use="board/expand_offer"/><Object name="Views" stretch="both"><Injectable Id="Views"/></Object>)");
  }
  /// The real screen, with the board come up on it.
  void OnBoardScreen(int level, const std::string& more = {}) {
    std::string profile = PastTheGuide;
    // Inserts just inside the opening brace. The piece ends in a comma, so the base profile must
    // hold at least one field for the result to stay valid JSON.
    profile.insert(1, Format(R"("Level": {0}{1}, )", level, more));
    OpenGameScene(profile);
    RunSeconds(2);
    MergeBoardController::Instance()->Init(MergeBoardIdent::Main);
    ScreenController::Instance()->TransitionForce(ScreenState::MissionGame);
    RunSeconds(3);
  }
  /// Level 4 opens the backpack, whose lines speak on the first visit and keep the offer waiting.
  void HearTheBackpackLines() {
    // Taps at most four times, so a dialogue that does not end fails the assertion below instead
    // of looping forever.
    for (int i = 0; i < 4 && GuideDialog::IsShown().Value(); ++i) RunScript("tap GuideDialog/Box/OK\nwait 0.5");
    ASSERT_FALSE(GuideDialog::IsShown().Value());
    EXPECT_FALSE(User().Shop->IsFirstOpenExpandBoard);
  }
  static void Revisit() {
    LeaveBoard();
    RunFrames(2);
    EnterBoard();
    RunSeconds(2);
  }
  static bool Offered() { return Get("ExpandOffer")->IsActiveSelf(); }
  static bool PopupShown() { return UIViewController::CheckView(ViewDB::ExpandBoard); }
  static void Buy() {
    // Gives the shop its purchase message directly, with no store sheet. A failed ASSERT in here
    // leaves only this helper; the calling test goes on.
    ShopController::Instance()->PurchasedMsg_Force("BoardExpand_0");
    ASSERT_TRUE(User().Shop->CheckBoardExpand());
  }
};

TEST_F(ExpandOfferTest, OnlyAPlayerPastLevelThreeWithoutTheRowIsOffered) {
  struct Case {
    int Level;
    std::string More;
    bool Offered;
  };
  for (const Case& c : {Case{3, "", false}, Case{4, "", true}, Case{4, R"(, "MainBoardForceExpand": 1)", false},
                        Case{9, R"(, "MainBoardForceExpand": 0)", true}}) {
    Open(c.Level, c.More);
    EXPECT_EQ(Offered(), c.Offered) << c.Level << c.More;
    EXPECT_FALSE(PopupShown()) << "nothing opens before the board screen is up";
  }
}

TEST_F(ExpandOfferTest, ThePopupOpensByItselfOnceAndThenOnlyFromTheOffer) {
  OnBoardScreen(4);
  HearTheBackpackLines();
  EXPECT_FALSE(PopupShown());
  Revisit();
  ASSERT_TRUE(PopupShown());
  EXPECT_TRUE(User().Shop->IsFirstOpenExpandBoard);
  RunScript("back\nwait 1");
  ASSERT_FALSE(PopupShown());

  Revisit();
  EXPECT_TRUE(Offered());
  EXPECT_FALSE(PopupShown());
  RunScript("tap ExpandOffer/Buy\nwait 1");
  EXPECT_TRUE(PopupShown());
}

TEST_F(ExpandOfferTest, APopupAlreadyOpenPutsTheFirstOpeningOffToALaterVisit) {
  OnBoardScreen(4);
  HearTheBackpackLines();
  LeaveBoard();
  RunFrames(2);
  // Settings is opened while the player is away, so it is already up when the board is entered.
  // The flag stays unset then, and the next visit still counts as the first opening.
  UIViewController::ShowView(ViewDB::Settings);
  EnterBoard();
  RunSeconds(2);
  ASSERT_TRUE(UIViewController::CheckView(ViewDB::Settings));
  EXPECT_FALSE(User().Shop->IsFirstOpenExpandBoard);
  RunScript("back\nwait 1");

  Revisit();
  EXPECT_TRUE(PopupShown());
  EXPECT_TRUE(User().Shop->IsFirstOpenExpandBoard);
}

TEST_F(ExpandOfferTest, TheBoughtRowShakesItsOfferLooseAndHidesIt) {
  OnBoardScreen(4, R"(, "Shop": {"IsFirstOpenExpandBoard": true})");
  ASSERT_TRUE(Offered());
  // The animator is off while the offer rests, so its being enabled is the sign that the farewell
  // plays.
  ASSERT_FALSE(Get<Animator>("ExpandOffer")->IsEnabled());
  Buy();
  RunSeconds(0.5);
  EXPECT_TRUE(Get<Animator>("ExpandOffer")->IsEnabled());
  EXPECT_TRUE(Offered()) << "it plays before it goes";
  RunSeconds(1);
  EXPECT_FALSE(Offered());
  EXPECT_FALSE(MergeBoardController::Instance()->IsShowBuyBoardAnim);
  Revisit();
  EXPECT_FALSE(Offered());
}

TEST_F(ExpandOfferTest, ARowBoughtAwayFromTheBoardIsCelebratedOnArrival) {
  Open(4, R"(, "Shop": {"IsFirstOpenExpandBoard": true})");
  LeaveBoard();
  RunFrames(2);
  Buy();
  // Set by hand to stand for a purchase still waiting to be celebrated. Entering the board uses
  // the flag up at once.
  MergeBoardController::Instance()->IsShowBuyBoardAnim = true;
  EnterBoard();
  EXPECT_TRUE(Offered());
  EXPECT_TRUE(Get<Animator>("ExpandOffer")->IsEnabled());
  EXPECT_FALSE(MergeBoardController::Instance()->IsShowBuyBoardAnim);
  RunSeconds(1.2);
  EXPECT_FALSE(Offered());
}

TEST_F(ExpandOfferTest, ARowBoughtFromItsPopupIsCelebratedOnceOnly) {
  // Answers yes as soon as the sheet is asked for, so the purchase completes without a player's
  // choice.
  StoreKit::Current().SetSheetPresenter([](const StoreSheetRequest&, StoreKit::SheetAnswer answer) { answer(true); });
  OnBoardScreen(4, R"(, "Shop": {"IsFirstOpenExpandBoard": true})");
  RunScript("tap ExpandOffer/Buy\nwait-for ExpandBoard 5\nwait 1\ntap ExpandBoard/Panel/Body/Offer/Buy\nwait 3");
  ASSERT_TRUE(User().Shop->CheckBoardExpand());
  EXPECT_FALSE(Offered());
  EXPECT_FALSE(MergeBoardController::Instance()->IsShowBuyBoardAnim) << "a later visit would celebrate it again";
}

}  // namespace
