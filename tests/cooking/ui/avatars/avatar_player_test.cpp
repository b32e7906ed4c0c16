/*
 * Checks whose picture, frame and name an avatar view shows: the player's, a rival's, a stranger's
 * or the chef friend's. Views are spawned from markup, filled through Setup, SetupSelf or
 * UserView, and then asked what they show. The player's avatar and frame are held by
 * Controller_Tournament, while Controller_Avatars supplies the default picture and opens frames.
 * StartCampaign comes first in each test, before any controller is fetched.
 */
#include "cooking/ui/avatars/avatar_player.h"
#include "cooking/state/messaging/controller_message.h"

#include "cooking/delivery/content_loading.h"
#include "cooking/state/economy/controller_avatars.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/state/social/controller_tournament.h"
#include "cooking/ui/social/user_view.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "events/social_events.h"
#include "framework/events/event_manager.h"
#include "support/campaign_test.h"

namespace {

using AvatarPlayerTest = CampaignTest;

// Two views stand side by side, one bound to the player by SetupSelf and one given a fixed avatar
// and id, so a change that reaches the wrong view shows up.
TEST_F(AvatarPlayerTest, OnlyThePlayersOwnPictureFollowsThePlayersChanges) {
  StartCampaign();
  const auto cup = Controller_Tournament::Instance();
  cup->SetAvatar_Player({"Paris", 2, false});
  const auto mine = Spawn("<Object><Avatar_Player/></Object>")->GetComponent<Avatar_Player>();
  const auto rival = Spawn("<Object><Avatar_Player/></Object>")->GetComponent<Avatar_Player>();
  mine->SetupSelf();
  rival->Setup({"NewYork", 1, false}, "rival:rave");
  EXPECT_TRUE(mine->IsMe());
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(mine->ShownAvatar(), (AvatarId{"Paris", 2, false}));

  // A new avatar of the player's comes as both events; neither may turn a rival into the player.
  cup->SetAvatar_Player({"Paris", 3, false});
  // No frame has run and the test has fired no event, so the setter itself must have brought the
  // new avatar to the view.
  EXPECT_EQ(mine->ShownAvatar(), (AvatarId{"Paris", 3, false})) << "the cup's own notice is enough";
  EventManager::Fire(ProfileChange{});
  EXPECT_EQ(mine->ShownAvatar(), (AvatarId{"Paris", 3, false}));
  EXPECT_EQ(rival->ShownAvatar(), (AvatarId{"NewYork", 1, false}));
  EXPECT_EQ(rival->RaveId(), "rival:rave");
  EXPECT_FALSE(rival->IsMe());

  rival->ResetToDefault();
  EXPECT_TRUE(rival->ShownAvatar().IsEmpty());
  EXPECT_TRUE(rival->RaveId().empty());
}

// An avatar without a picture shows the default one; the frame shows only when the player has one, else its
// default stands in.
TEST_F(AvatarPlayerTest, WithoutAPictureOrAFrameTheDefaultsStandIn) {
  StartCampaign();
  RunFrames(5);
  Controller_Avatars& avatars = *Controller_Avatars::Instance();
  ASSERT_TRUE(avatars.IsAvatarsReady());
  // Each '@Name:Image' value wires a field to the Image on the child of that name. All three
  // children start active, so a hidden one was hidden by the view.
  const auto view = Spawn(R"(<Object><Avatar_Player AvatarImage="@Picture:Image" AvatarFrameImage="@Frame:Image"
      AvatarFrameImageDefualt="@Plain:Image"/>
    <Object name="Picture"><Image/></Object><Object name="Frame"><Image/></Object><Object name="Plain"><Image/></Object>
  </Object>)");
  const auto avatar = view->GetComponent<Avatar_Player>();
  // No picture is expected for this city and index, which forces the default.
  avatar->Setup(AvatarId{"Nowhere", 9, false}, "");
  EXPECT_EQ(Get<Image>("Picture")->GetSprite(), avatars.DefaultAvatarSprite());
  Controller_Tournament::Instance()->SetAvatarFrame(AvatarFrame::Empty());
  avatar->SetupSelf();
  EXPECT_FALSE(Get<Image>("Frame")->GetObject().IsActiveSelf());
  EXPECT_TRUE(Get<Image>("Plain")->GetObject().IsActiveSelf());
  // The frame is opened for the player before it is put on, and SetupSelf runs again so that the
  // view reads the new choice. Both images must then swap.
  avatars.OpenFrame({"Vip", 0});
  Controller_Tournament::Instance()->SetAvatarFrame({"Vip", 0});
  avatar->SetupSelf();
  EXPECT_TRUE(Get<Image>("Frame")->GetObject().IsActiveSelf());
  EXPECT_FALSE(Get<Image>("Plain")->GetObject().IsActiveSelf());
}

TEST_F(AvatarPlayerTest, AUserViewNamesNoOneForAnUnknownIdAndShowsThePlayerAsThemselves) {
  StartCampaign();
  // The name replaces {0}, so an unknown user reads "[]", which tells an empty name from a label
  // never written. No attribute points at Picture: the view has to find the Avatar_Player below it
  // by itself.
  const auto view = Spawn(R"(<Object><UserView NameText="@Name:Text" CustomFormat="[{0}]"/>
                               <Object name="Name"><Text/></Object><Object name="Picture"><Avatar_Player/></Object></Object>)")
                        ->GetComponent<UserView>();
  const auto picture = Get<Avatar_Player>("Picture");
  const UserInfo me = Controller_Social::Instance()->CurrentUser();
  view->Init(me.RaveId);
  EXPECT_TRUE(picture->IsMe()) << "the player's own row shows the player's own picture";

  // A stranger's id still reaches the picture although it yields no name, and the view that showed
  // the player a moment ago must drop that.
  view->SetState(true, "stranger:rave");
  EXPECT_EQ(Get<Text>("Name")->GetText(), "[]") << "no one by that id";
  EXPECT_FALSE(picture->IsMe());
  EXPECT_EQ(picture->RaveId(), "stranger:rave");
  // A false state clears the view and hides its whole object, not just the name.
  view->SetState(false, "");
  EXPECT_FALSE(view->IsInited());
  EXPECT_FALSE(view->GetObject().IsActiveSelf());
}

// The built-in chef friend is named as the chef and wears the chef's own picture; anyone else hides it.
TEST_F(AvatarPlayerTest, AUserViewShowsTheChefFriendAsTheChef) {
  StartCampaign();
  const auto view = Spawn(R"(<Object><UserView NameText="@Name:Text" ChefImage="@Chef:Image"/>
                               <Object name="Name"><Text/></Object><Object name="Chef"><Image/></Object>
                               <Object name="Picture"><Avatar_Player/></Object></Object>)")
                        ->GetComponent<UserView>();
  const UserInfo chef = Controller_Message::Instance()->ChefFriend();
  // An empty id would make the checks below say nothing about the chef.
  ASSERT_FALSE(chef.RaveId.empty());
  view->Init(chef.RaveId);
  EXPECT_TRUE(view->IsChef());
  EXPECT_EQ(Get<Text>("Name")->GetText(), chef.DisplayName);
  EXPECT_TRUE(Get<SceneObject>("Chef")->IsActiveSelf());
  // The same view is used again, so the chef's picture has to be switched off, not merely left
  // off.
  view->Init("stranger:rave");
  EXPECT_FALSE(Get<SceneObject>("Chef")->IsActiveSelf());
}

TEST_F(AvatarPlayerTest, TheEditButtonShowsOnlyWhenAskedAndLeavesTheOpeningToTheTemplateOnceThePicturesAreIn) {
  StartCampaign();
  // One object, P, stands for every progress and error part of the loading panel, and it starts
  // hidden.
  const auto panel = Spawn(R"(<Object name="Panel">
    <Content_Loading Progress="@P" MultiProgress="@P" NetworkError="@P" ProgressImage="@P:Image" ProgressText="@T:Text"/>
    <Object name="P" active="false"><Image/></Object><Object name="T"><Text/></Object></Object>)")
                         ->GetComponent<Content_Loading>();
  const auto avatar =
      Spawn(R"(<Object><Avatar_Player EditAvatarButton="@Edit:Button" WindowTypeToOpen="Window_Tournament_Avatar"/>
                                 <Object name="Edit"><Button/></Object></Object>)")
          ->GetComponent<Avatar_Player>();
  const Ref<Button> edit = avatar->GetTransform().Find("Edit")->GetObject().GetComponent<Button>();
  // The markup leaves Edit active, so the frame gives the avatar its chance to hide it.
  RunFrames(1);
  EXPECT_FALSE(edit->GetObject().IsActiveSelf()) << "hidden unless the owner asks for it";
  avatar->ActiveButton(true);
  // Asking twice must leave the button showing, as asking once does.
  avatar->ActiveButton(true);
  ASSERT_TRUE(edit->GetObject().IsActiveSelf());
  ASSERT_TRUE(Controller_Avatars::Instance()->IsAvatarsReady());
  edit->Click();
  // With the pictures ready there is nothing to load, so the click may set neither the loading
  // panel nor the avatar moving.
  EXPECT_FALSE(Tween::IsPlayingOn(&panel->GetTransform()) || Tween::IsPlayingOn(&avatar->GetTransform()));
  avatar->ActiveButton(false);
  EXPECT_FALSE(edit->GetObject().IsActiveSelf());
}

}  // namespace
