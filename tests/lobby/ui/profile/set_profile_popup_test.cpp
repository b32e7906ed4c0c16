/*
 * Opens the profile popup and checks what makes its preview picture refresh: storing another
 * avatar leaves the old sprite on show, and firing ProfileChange makes the popup take up the
 * stored one.
 */
#include <gtest/gtest.h>

#include "cooking/state/economy/controller_avatars.h"
#include "cooking/state/social/controller_tournament.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "events/social_events.h"
#include "framework/events/event_manager.h"
#include "support/cooking_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

using SetProfilePopupTest = CookingTest;

TEST_F(SetProfilePopupTest, ThePictureFollowsAChangeOfThePlayersProfile) {
  StartCooking(R"({"IsFirstPlay":1})");
  UIViewController::ShowView(ViewDB::SetProfile);
  RunSeconds(1);
  const Ref<Image> picture = Get<Image>("Avatars/Preview/Picture");
  Controller_Avatars& avatars = *Controller_Avatars::Instance();
  ASSERT_EQ(picture->GetSprite(), avatars.TryGetAvatar({"Free", 0, false}));

  // Changed elsewhere, as a lapsed subscription changes it; the cup's own event is no word to the popup.
  Controller_Tournament::Instance()->SetAvatar_Player({"NewYork", 2, false});
  // The frame gives the popup a chance to react to the setter, so the unchanged sprite is not just
  // a check made too early.
  RunFrames(1);
  EXPECT_EQ(picture->GetSprite(), avatars.TryGetAvatar({"Free", 0, false}));
  // No frame runs between the event and the next check, so the popup has to repaint while Fire is
  // still running.
  EventManager::Fire(ProfileChange{});
  EXPECT_EQ(picture->GetSprite(), avatars.TryGetAvatar({"NewYork", 2, false}));
  EXPECT_TRUE(Get("Avatars/Preview/NoFrame")->IsActiveSelf()) << "no frame: the plain disc";
}

}  // namespace
