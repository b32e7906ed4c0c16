#include "cooking/ui/avatars/avatar_player.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/state/social/controller_tournament.h"
#include "cooking/ui/social/user_view.h"
#include "engine/render/text.h"
#include "events/social_events.h"
#include "framework/events/event_manager.h"
#include "support/campaign_test.h"

namespace {

using AvatarPlayerTest = CampaignTest;

TEST_F(AvatarPlayerTest, OnlyThePlayersOwnPictureFollowsThePlayersChanges) {
  StartCampaign();
  const auto cup = Controller_Tournament::Instance();
  cup->SetAvatar_Player({"Paris", 2, false});
  const auto mine = Spawn("<Object><Avatar_Player/></Object>")->GetComponent<Avatar_Player>();
  const auto rival = Spawn("<Object><Avatar_Player/></Object>")->GetComponent<Avatar_Player>();
  mine->SetupSelf();
  rival->Setup({"NewYork", 1, false}, "rival:rave");
  EXPECT_TRUE(mine->IsMe());
  EXPECT_EQ(mine->ShownAvatar(), (AvatarId{"Paris", 2, false}));

  // A new avatar of the player's comes as both events; neither may turn a rival into the player.
  cup->SetAvatar_Player({"Paris", 3, false});
  EventManager::Fire(ProfileChange{});
  EXPECT_EQ(mine->ShownAvatar(), (AvatarId{"Paris", 3, false}));
  EXPECT_EQ(rival->ShownAvatar(), (AvatarId{"NewYork", 1, false}));
  EXPECT_EQ(rival->RaveId(), "rival:rave");
  EXPECT_FALSE(rival->IsMe());

  rival->ResetToDefault();
  EXPECT_TRUE(rival->ShownAvatar().IsEmpty());
  EXPECT_TRUE(rival->RaveId().empty());
}

TEST_F(AvatarPlayerTest, AUserViewNamesNoOneForAnUnknownIdAndShowsThePlayerAsThemselves) {
  StartCampaign();
  const auto view = Spawn(R"(<Object><UserView NameText="@Name:Text" CustomFormat="[{0}]"/>
                               <Object name="Name"><Text/></Object><Object name="Picture"><Avatar_Player/></Object></Object>)")
                        ->GetComponent<UserView>();
  const auto picture = Get<Avatar_Player>("Picture");
  const UserInfo me = Controller_Social::Instance()->CurrentUser();
  view->Init(me.RaveId);
  EXPECT_TRUE(picture->IsMe()) << "the player's own row shows the player's own picture";

  view->SetState(true, "stranger:rave");
  EXPECT_EQ(Get<Text>("Name")->GetText(), "[]") << "no one by that id";
  EXPECT_FALSE(picture->IsMe());
  EXPECT_EQ(picture->RaveId(), "stranger:rave");
  view->SetState(false, "");
  EXPECT_FALSE(view->IsInited());
  EXPECT_FALSE(view->GetObject().IsActiveSelf());
}

}  // namespace
