#include <gtest/gtest.h>

#include "backend/channel/packets.h"
#include "base/json.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "lobby/mail/mail_box_controller.h"
#include "support/lobby_test.h"

namespace {

class InboxSideTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    MailBoxController::SetMailList(FromJson<GetMailsResponse>(R"({"status": "ok", "mails": []})"));
    OpenGameScene(R"({"IsFirstPlay": 1})");
    RunSeconds(2);
    ASSERT_TRUE(MailBoxController::MailCount());
  }
  static Ref<SceneObject> Panel() { return Get("InboxSide/Clip/Panel"); }
  static float X() { return Panel()->GetTransform().AnchoredPosition().x; }
  static void Press() { Get<Button>("InboxSide/Toggle")->Click(); }
};

// The template's closed panel rests at 0; one entry is 160 wide with 20 between entries.
TEST_F(InboxSideTest, UnreadMailPutsItsEntryFirstAndTheClosedPanelPeeksOutByOneEntry) {
  const struct {
    int unread;
    bool shown;
    float closedAt;
  } cases[] = {{0, false, 0}, {2, true, 180}, {1, true, 180}, {0, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unread);
    MailBoxController::MailCount()->Set(c.unread);
    RunSeconds(0.5);
    EXPECT_EQ(Panel()->IsActiveSelf(), c.shown);
    EXPECT_FLOAT_EQ(X(), c.closedAt);
    if (c.unread > 0) EXPECT_EQ(Get<Transform>("InboxSide/Clip/Panel/MailBoxButton")->SiblingIndex(), 0);
  }
}

TEST_F(InboxSideTest, ASecondQuickPressTurnsTheOpeningPanelBack) {
  MailBoxController::MailCount()->Set(1);
  RunSeconds(0.5);
  Press();
  RunSeconds(0.1);
  const float halfway = X();
  EXPECT_GT(halfway, 180) << "the first press starts opening";
  Press();
  RunSeconds(0.1);
  EXPECT_LT(X(), halfway) << "the second press reverses the move at once";
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(X(), 180);
  EXPECT_TRUE(Panel()->IsActiveSelf()) << "the unread mail still peeks out";

  // Left alone, a press opens it all the way: its whole width out, one gap beyond, less its end's padding.
  Press();
  RunSeconds(0.5);
  const auto layout = Get<HorizontalLayout>("InboxSide/Clip/Panel");
  EXPECT_FLOAT_EQ(X(), Panel()->GetTransform().Size().x + layout->Spacing - layout->Padding.Right);
  EXPECT_GT(X(), halfway);

  // The mail read meanwhile, the panel closes all the way and goes.
  MailBoxController::MailCount()->Set(0);
  EXPECT_TRUE(Panel()->IsActiveSelf());
  Press();
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_FALSE(Panel()->IsActiveSelf());
}

}  // namespace
