#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cooking/state/economy/controller_avatars.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/state/social/controller_tournament.h"
#include "events/avatar_events.h"
#include "events/progress_events.h"
#include "events/purchase_events.h"
#include "events/social_events.h"
#include "framework/events/event_manager.h"
#include "framework/xml/xml_document.h"
#include "support/cooking_test.h"

namespace {

class AvatarsTest : public CookingTest {
 protected:
  void SetUp() override {
    StartCooking();
    RunFrames(3);
  }
  static Controller_Avatars& Avatars() { return *Controller_Avatars::Instance(); }
};

// They are opened as any avatar is, so a new player hears of them once; saved with that first start, they are not
// news again at the next.
TEST_F(AvatarsTest, AFreshProfileOpensTheStartingAvatarAndOneForEachKitchenOfTheFirstCityOnce) {
  const std::vector<std::string> defaults = {"(Free,0,False)", "(NewYork,0,False)", "(NewYork,1,False)",
                                             "(NewYork,2,False)", "(NewYork,3,False)"};
  EXPECT_EQ(Avatars().SavedState().OpenAvatars.Keys(), defaults);
  EXPECT_EQ(Avatars().RecentlyOpenedAvatarsAvailableCount(), 5);
  EXPECT_FALSE(Avatars().IsAnyNotDefaultAvatarOpenedRecently());
  EXPECT_EQ(Controller_Tournament::Instance()->Avatar_Player(), (AvatarId{"Free", 0, false}));
  int opened = 0;
  const ListenerToken token = EventManager::Subscribe<Avatar_Opened>(this, [&](const Avatar_Opened&) { ++opened; });
  RestartCooking();
  EXPECT_EQ(Avatars().SavedState().OpenAvatars.Keys(), defaults);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(Avatars().RecentlyOpenedAvatarsAvailableCount(), 0);
  EventManager::Unsubscribe<Avatar_Opened>(token);
  ASSERT_TRUE(Avatars().IsAvatarsReady());
  EXPECT_TRUE(Avatars().TryGetAvatar({"NewYork", 2, true}));  // the social flag plays no part in pictures
  EXPECT_TRUE(Avatars().TryGetAvatarFrame({"Vip", 0}));
  EXPECT_FALSE(Avatars().TryGetAvatar({"Nowhere", 0, false}));
}

// A town's completion opens the first avatar of that town, and no other.
TEST_F(AvatarsTest, ACompletedTownOpensItsFirstAvatar) {
  ASSERT_FALSE(Avatars().IsOpen(AvatarId{"Prague", 0, false}));
  EventManager::Fire(Progress_CityComplete{"Prague", {}});
  EXPECT_TRUE(Avatars().IsOpen(AvatarId{"Prague", 0, false}));
  EXPECT_FALSE(Avatars().IsOpen(AvatarId{"Prague", 1, false}));
}

TEST_F(AvatarsTest, AnAvatarOpensOnceAndIsNewUntilViewed) {
  const int starting = Avatars().RecentlyOpenedAvatarsAvailableCount();
  int opened = 0;
  const ListenerToken token = EventManager::Subscribe<Avatar_Opened>(this, [&](const Avatar_Opened&) { ++opened; });
  Avatars().Open({"Prague", 0, false});
  Avatars().Open({"Prague", 0, false});
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(Avatars().RecentlyOpenedAvatarsAvailableCount(), starting + 1);
  EXPECT_TRUE(Avatars().IsAnyNotDefaultAvatarOpenedRecently());
  Avatars().MarkAvatarAsOpened({"Prague", 0, false});
  EXPECT_FALSE(Avatars().IsAnyNotDefaultAvatarOpenedRecently());
  EXPECT_EQ(Avatars().RecentlyOpenedAvatarsAvailableCount(), starting);
  std::vector<AvatarId> viewed;
  const ListenerToken seen =
      EventManager::Subscribe<Avatar_Viewed>(this, [&](const Avatar_Viewed& e) { viewed.push_back(e.AvatarId); });
  Avatars().Open({"Nowhere", 4, false});  // owned, but the catalogue has no picture of it
  EXPECT_TRUE(Avatars().IsOpen(AvatarId{"Nowhere", 4, false}));
  EXPECT_EQ(Avatars().RecentlyOpenedAvatarsAvailableCount(), starting);
  // Its "new" marks are told it is gone, as if it had been looked at.
  EXPECT_EQ(viewed, (std::vector<AvatarId>{{"Nowhere", 4, false}}));
  EventManager::Unsubscribe<Avatar_Viewed>(seen);
  EventManager::Unsubscribe<Avatar_Opened>(token);
}

// Ownership goes by the whole text form, the social flag included; a frame opens quietly and is never news.
TEST_F(AvatarsTest, OwnershipCountsTheSocialFlagAndAFrameOpensQuietly) {
  int opened = 0;
  const ListenerToken token = EventManager::Subscribe<Avatar_Opened>(this, [&](const Avatar_Opened&) { ++opened; });
  ASSERT_TRUE(Avatars().IsOpen(AvatarId{"NewYork", 0, false}));
  EXPECT_FALSE(Avatars().IsOpen(AvatarId{"NewYork", 0, true}));
  Avatars().Open({"NewYork", 0, true});
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(Avatars().IsOpen(AvatarId{"NewYork", 0, true}));
  EXPECT_TRUE(Avatars().IsAvatarOpenedRecently({"NewYork", 0, true}));
  const int recent = Avatars().RecentlyOpenedAvatarsAvailableCount();
  Avatars().OpenFrame({"Vip", 0});
  EXPECT_TRUE(Avatars().IsOpen(AvatarFrame{"Vip", 0}));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(Avatars().RecentlyOpenedAvatarsAvailableCount(), recent);
  EventManager::Unsubscribe<Avatar_Opened>(token);
}

// What is owned, and what the subscription holds back, is saved by kind and read back as it was.
TEST_F(AvatarsTest, TheOwnedAndTheHeldBackAreSavedByKindAndReadBack) {
  Avatars().Open({"Vip", 0, false});
  Avatars().OpenFrame({"Vip", 0});
  Avatars().OpenFrame({"NewYork", 0});
  Avatars().OnVipStatus(false);
  const XmlDocument saved = XmlDocument::CreateFrom(Avatars());
  std::vector<std::string> kinds;
  for (const XmlNode child : saved.Root().Children()) kinds.push_back(std::string(child.Name()));
  EXPECT_EQ(kinds, (std::vector<std::string>{"avatar", "avatar", "avatar", "avatar", "avatar", "avatarFrame",
                                             "vipAvatar", "vipAvatarFrame"}));
  EXPECT_EQ(saved.Root().SelectFirstNode("avatarFrame").GetAttrValue("index", -1), 0);
  Avatars().RemoveAll();
  EXPECT_EQ(Avatars().SavedState().OpenAvatars.Keys(), std::vector<std::string>{"(NewYork,0,False)"});
  Avatars().Load(saved.Root());
  EXPECT_TRUE(Avatars().IsOpen(AvatarId{"NewYork", 3, false}));
  EXPECT_TRUE(Avatars().IsOpen(AvatarFrame{"NewYork", 0}));
  EXPECT_FALSE(Avatars().IsOpen(AvatarId{"Vip", 0, false}));
  Avatars().OnVipStatus(true);
  EXPECT_TRUE(Avatars().IsOpen(AvatarId{"Vip", 0, false})) << "the held back one comes back with the subscription";
  EXPECT_TRUE(Avatars().IsOpen(AvatarFrame{"Vip", 0}));
}

// The player's pictures redraw whenever the subscription brings or takes them, and only then.
TEST_F(AvatarsTest, TheVipOnesLeaveWithTheSubscriptionAndComeBackWithIt) {
  int changes = 0;
  const ListenerToken token = EventManager::Subscribe<ProfileChange>(this, [&](const ProfileChange&) { ++changes; });
  Avatars().OnVipStatus(false);
  EXPECT_EQ(changes, 0);  // nothing of the subscription was owned
  Avatars().Open({"Vip", 0, false});
  Avatars().OpenFrame({"Vip", 0});
  // Worn when the subscription lapses, they give way to the first town's avatar and to no frame.
  Controller_Tournament::Instance()->SetAvatar_Player({"Vip", 0, false});
  Controller_Tournament::Instance()->SetAvatarFrame({"Vip", 0});
  Avatars().MarkAvatarAsOpened({"Vip", 0, false});
  Avatars().OnVipStatus(false);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Controller_Tournament::Instance()->Avatar_Player(), (AvatarId{"NewYork", 0, false}));
  EXPECT_TRUE(Controller_Tournament::Instance()->GetAvatarFrame().IsEmpty());
  EXPECT_FALSE(Avatars().IsOpen(AvatarId{"Vip", 0, false}));
  EXPECT_FALSE(Avatars().IsOpen(AvatarFrame{"Vip", 0}));
  EXPECT_TRUE(Avatars().SavedState().VipAvatars.Contains("(Vip,0,False)"));
  Avatars().OnVipStatus(true);
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(Avatars().IsOpen(AvatarId{"Vip", 0, false}));
  EXPECT_TRUE(Avatars().IsAvatarOpenedRecently({"Vip", 0, false})) << "given back, it is news again";
  EXPECT_TRUE(Avatars().IsOpen(AvatarFrame{"Vip", 0}));
  EventManager::Unsubscribe<ProfileChange>(token);
}

// The subscription's avatars are held back from the last, and come back from the last held: in their first order.
TEST_F(AvatarsTest, TheVipOnesComeBackInTheOrderTheyWereOwned) {
  Avatars().Open({"Vip", 0, false});
  Avatars().Open({"Vip", 1, false});
  Avatars().OnVipStatus(false);
  EXPECT_EQ(Avatars().SavedState().VipAvatars.Keys(), (std::vector<std::string>{"(Vip,1,False)", "(Vip,0,False)"}));
  Avatars().OnVipStatus(true);
  const std::vector<std::string> owned = Avatars().SavedState().OpenAvatars.Keys();
  EXPECT_EQ(std::vector<std::string>(owned.end() - 2, owned.end()),
            (std::vector<std::string>{"(Vip,0,False)", "(Vip,1,False)"}));
}

class AvatarsPurchaseTest : public CookingTest {};

// A pack may hold an avatar, which is the buyer's from the moment the store says so; an unknown product opens none.
TEST_F(AvatarsPurchaseTest, ABoughtPackOpensItsAvatarAndAnUnknownProductIsSaid) {
  UsePurchases(R"x(<root>
    <purchase name="chef_pack" product_id="chef_pack" price_tier="1.99" order="1">
      <reward real="5"><avatar name="(Prague,0,False)"/></reward></purchase>
  </root>)x");
  StartCooking();
  RunFrames(3);
  Controller_Avatars& avatars = *Controller_Avatars::Instance();
  const auto* pack = Controller_Purchases::Instance()->GetPurchaseByName("chef_pack", true);
  ASSERT_TRUE(pack);
  EventManager::Fire(Purchase_Success{ProductId{"store.unknown"}});
  // The avatars say so, and so do the content packs, which follow every purchase too.
  EXPECT_EQ(std::ranges::count(TakeErrors(), std::string("Purchase: Info for purchase 'store.unknown' is null")), 2);
  EXPECT_FALSE(avatars.IsOpen(AvatarId{"Prague", 0, false}));
  EventManager::Fire(Purchase_Success{pack->ProductId});
  EXPECT_TRUE(avatars.IsOpen(AvatarId{"Prague", 0, false}));
  EXPECT_TRUE(avatars.IsAvatarOpenedRecently({"Prague", 0, false}));
}

// Nobody has a social picture here: an empty avatar shows none, and one that prefers the social picture keeps its own.
TEST_F(AvatarsTest, APlayerShowsTheAvatarTheyChoseAndTheSocialPictureNeverStandsIn) {
  Controller_Social::Instance()->TryLogin({});
  const AvatarId chosen{"NewYork", 2, false};
  int told = 0;
  const ListenerToken token = EventManager::Subscribe<TournamentAvatarChanged>(this, [&told] { ++told; });
  Controller_Tournament::Instance()->SetAvatar_Player(chosen);
  Controller_Tournament::Instance()->SetAvatar_Player(chosen);
  EventManager::Unsubscribe<TournamentAvatarChanged>(token);
  EXPECT_EQ(told, 2) << "choosing the same avatar again is told again";
  EXPECT_EQ(Avatars().TryGetCurrentAvatarSprite(), Avatars().TryGetAvatar(chosen));
  EXPECT_TRUE(Avatars().TryGetCurrentAvatarSprite());
  const std::string id = Controller_Social::Instance()->CurrentUser().RaveId;
  EXPECT_EQ(Avatars().GetAvatar_Player(chosen, id), Avatars().TryGetAvatar(chosen));
  EXPECT_EQ(Avatars().GetAvatar_Player({"NewYork", 2, true}, id), Avatars().TryGetAvatar(chosen));
  EXPECT_FALSE(Avatars().GetAvatar_Player(AvatarId::Empty(), id));
  EXPECT_FALSE(Avatars().GetFacebookAvatar(""));
  EXPECT_FALSE(Avatars().GetAvatarByAvatarId({"Nowhere", 0, true}, id));
}

}  // namespace
