/*
 * Drives the avatar and frame picker in a scene built from markup and checks the items it lists,
 * the choice it previews, what applying that choice saves, and how far its lists scroll. Each test
 * first starts the game, then sets up saved and owned items through the controllers' singletons,
 * and then shows the picker, because the fill at that moment is what it checks. Tab 1 holds the
 * pictures and tab 2 the frames, so the tests read the frame items only after switching to tab 2.
 * Applying a choice writes it to Controller_Tournament, and a later Show has to find it there
 * again.
 */
#include "cooking/ui/avatars/window_tournament_avatar.h"

#include "base/strings.h"
#include "cooking/delivery/content_loading.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/economy/controller_avatars.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/social/controller_shared_state.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/state/social/controller_tournament.h"
#include "cooking/ui/avatars/avatar_player.h"
#include "engine/content/content_files.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "events/social_events.h"
#include "framework/events/event_manager.h"
#include "framework/storage/device_storage.h"
#include "support/cooking_test.h"

namespace {

/// The picker as the profile popup holds it, with the item templates of the game.
constexpr const char* Picker = R"(<Object><Canvas/><Object name="Avatars" size="960 1200">
  <Window_Tournament_Avatar OkButton="@Ok:Button" FrameItems_Default="@FrameList/Content/NoFrame:Selectable_Tournament_Frame"
      AvatarItemSample="@Samples/AvatarItem:Selectable_Tournament_Avatar" FrameItemSample="@Samples/FrameItem:Selectable_Tournament_Frame"
      AvatarContent="@AvatarList/Content" FrameContent="@FrameList/Content" AvatarImage="@Picture:Image"
      AvatarFrameImage="@FramePicture:Image" AvatarFrameImageDefualt="@NoFramePicture:Image"
      ScrollRect_Avatar="@AvatarList:ScrollView" ScrollRect_Frame="@FrameList:ScrollView" Tips="@Tips:CanvasGroup"/>
  <Object name="Picture"><Image/></Object>
  <Object name="Tips"><CanvasGroup/></Object>
  <Object name="FramePicture"><Image/></Object>
  <Object name="NoFramePicture"><Image/></Object>
  <Object name="AvatarList" size="800 600"><ScrollView/><Object name="Content" anchor="top" pivot="top" stretch="x"/></Object>
  <Object name="FrameList" size="800 600"><ScrollView/><Object name="Content" anchor="top" pivot="top" stretch="x">
    <Object name="NoFrame" use="lobby/profile/frame_item"/></Object></Object>
  <Object name="Ok"><Button/></Object>
  <Object name="Samples" active="false">
    <Object name="AvatarItem" use="lobby/profile/avatar_item"/>
    <Object name="FrameItem" use="lobby/profile/frame_item"/>
  </Object>
</Object></Object>)";

// The fixture starts nothing itself. A test calls StartCooking or StartWithoutPictures before any
// other helper, so that it can alter config files ahead of the start and saved state after it.
class WindowTournamentAvatarTest : public CookingTest {
 protected:
  // Uses the markup with the short lists. Whatever the first fill should reflect, such as the
  // sign-in, the saved picture or opened avatars, has to be set before this call, since it shows
  // the picker straight away.
  Ref<Window_Tournament_Avatar> Open() {
    Spawn(Picker);
    const auto picker = Get<Window_Tournament_Avatar>("Avatars");
    picker->Show();
    RunFrames(1);
    return picker;
  }
  // Dereferences the singleton, so it is for use once the game has started.
  static Controller_Avatars& Avatars() { return *Controller_Avatars::Instance(); }
  /// The pictures' bundle is one the game cannot fetch, so they stay loading.
  void StartWithoutPictures() {
    constexpr const char* Path = "Configs/Configs/DefsConfig.xml";
    // The altered config must be in place before StartCooking reads it. Only the bundle's name
    // changes. If the searched text no longer matched the config, the pictures would load as
    // usual, which the IsAvatarsReady assertions in the tests would bring to light.
    AddFile(Path,
            Strings::Replace(ContentFiles::Read(Path), "<bundle name=\"avatars\"", "<bundle name=\"avatars_later\""));
    StartCooking();
    TakeErrors();
  }
  /// Signed in, with a plain picture saved: what the picker shows, its first item checked on the way.
  std::vector<std::string> OpenSignedIn() {
    // The flag is written straight to device storage under the controller's own key, so no real
    // sign-in runs. It has to precede Open for the first fill to see it.
    Context_Cooking::DeviceStorage().SetBool(Controller_Social::LoggedInKey, true);
    // The last field tells a plain picture (false) from the network's (true). The network's item
    // takes the city and number of the saved picture: with {"NewYork", 1, false} saved it reads
    // "(NewYork,1,True)". The two IDs differ in that flag alone, which is why the first item must
    // not count as selected.
    Controller_Tournament::Instance()->SetAvatar_Player({"NewYork", 1, false});
    const auto picker = Open();
    const auto& items = picker->AvatarItems();
    // An ASSERT macro cannot be used in a function that returns a value. Returning an empty list
    // keeps items[0] from being read out of range and lets the caller's comparison report the
    // failure.
    if (items.empty()) return {};
    EXPECT_FALSE(items[0]->IsSelected()) << "the saved choice is the plain picture";
    EXPECT_TRUE(items[0]->GetTransform().Find("Content/Social")->GetObject().IsActiveSelf()) << "the network's badge";
    return ShownAvatars(*picker);
  }
  // Slots can stay in AvatarItems while hidden, so only the active ones are listed, in slot order.
  // An owned picture reads "(Prague,0,False)", and one still to be won has " locked" after it.
  static std::vector<std::string> ShownAvatars(const Window_Tournament_Avatar& picker) {
    std::vector<std::string> shown;
    for (const auto& item : picker.AvatarItems()) {
      if (item->GetObject().IsActiveSelf())
        shown.push_back(item->ID().ToString() + (item->IsLocked() ? " locked" : ""));
    }
    return shown;
  }
};

TEST_F(WindowTournamentAvatarTest, NewAvatarsComeFirstThenTheOwnedOnesThenTheLockedAndTheNewMarkGoes) {
  StartCooking();
  RestartCooking();  // the starting avatars were news at the first start only
  ASSERT_TRUE(Avatars().IsAvatarsReady());
  // Opened after the restart, Prague is the only news left, so it alone may lead the list.
  Avatars().Open({"Prague", 0, false});
  Controller_Tournament::Instance()->SetAvatar_Player({"NewYork", 2, false});
  const auto picker = Open();
  const std::vector<std::string> shown = ShownAvatars(*picker);
  // Seven is the least that gives every check below something to look at: one new picture, five
  // owned ones and at least one locked.
  ASSERT_GE(shown.size(), 7u);
  EXPECT_EQ(shown[0], "(Prague,0,False)") << "not logged in: no social picture, the new one leads";
  // The end of the range is exclusive, so this compares positions 1 to 5, the five owned pictures.
  EXPECT_EQ(std::vector<std::string>(shown.begin() + 1, shown.begin() + 6),
            (std::vector<std::string>{"(Free,0,False)", "(NewYork,0,False)", "(NewYork,1,False)", "(NewYork,2,False)",
                                      "(NewYork,3,False)"}));
  for (size_t i = 6; i < shown.size(); ++i) EXPECT_TRUE(shown[i].ends_with(" locked")) << shown[i];
  EXPECT_FALSE(Avatars().IsAnyAvatarOpenedRecently()) << "drawn, so no longer new";
  // The same index is used for the shown names and for the slots, which holds only while no hidden
  // slot comes before a shown one. The saved {"NewYork", 2, false} stands at 4, after Prague, Free
  // and the first two of New York.
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(picker->AvatarItems()[i]->IsSelected(), i == 4) << "the saved one is chosen: " << shown[i];
    EXPECT_EQ(picker->AvatarItems()[i]->IsOwn(), i == 4) << "and marked: " << shown[i];
  }

  picker->SwitchTab(2);
  ASSERT_TRUE(picker->DefaultFrameItem());
  EXPECT_TRUE(picker->DefaultFrameItem()->GetObject().IsActiveSelf());
  EXPECT_FALSE(picker->FrameItems().empty());
}

// A chosen picture grows in the list and shows in the preview; OK keeps it, moves the own mark to it, tells the profile
// and closes. A locked picture only brings up the tips for a second.
TEST_F(WindowTournamentAvatarTest, AChosenPictureGrowsAndShowsAndOkKeepsItAndClosesWhileALockedOneShowsTheTips) {
  StartCooking();
  Controller_Tournament::Instance()->SetAvatar_Player({"NewYork", 0, false});
  const auto picker = Open();
  const auto& items = picker->AvatarItems();
  // Gives the first shown item that satisfies the predicate, or an empty Ref, which the assertion
  // below catches before anything uses it.
  const auto find = [&](auto pred) {
    for (const auto& item : items) {
      if (item->GetObject().IsActiveSelf() && pred(*item)) return item;
    }
    // A lambda with a deduced return type needs all its returns to agree, so the empty result is
    // spelled as the same Ref type as the items.
    return Ref<Selectable_Tournament_Avatar>();
  };
  const auto own = find([](const auto& item) { return item.IsOwn(); });
  const auto other = find([](const auto& item) { return !item.IsOwn() && !item.IsLocked(); });
  const auto locked = find([](const auto& item) { return item.IsLocked(); });
  ASSERT_TRUE(own && other && locked);
  // The growth is read from the item's Content child, not from the item itself: 1.2 when chosen, 1
  // otherwise.
  const auto scale = [](const Ref<Selectable_Tournament_Avatar>& item) {
    return item->GetTransform().Find("Content")->LocalScale().x;
  };
  EXPECT_FLOAT_EQ(scale(own), 1.2f) << "the saved one is chosen";
  int told = 0;
  const ListenerToken token = EventManager::Subscribe<ProfileChange>(this, [&] { ++told; });
  const auto click = [](const Ref<Selectable_Tournament_Avatar>& item) {
    item->GetComponent<Button>()->Click();
    RunFrames(2);
  };
  click(other);
  EXPECT_FLOAT_EQ(scale(other), 1.2f);
  EXPECT_FLOAT_EQ(scale(own), 1.f);
  EXPECT_EQ(Get<Image>("Avatars/Picture")->GetSprite(), other->GetSprite());

  const Ref<CanvasGroup> tips = Get<CanvasGroup>("Avatars/Tips");
  EXPECT_FLOAT_EQ(tips->Alpha(), 0);
  click(locked);
  EXPECT_FLOAT_EQ(tips->Alpha(), 1);
  EXPECT_FLOAT_EQ(scale(other), 1.2f) << "a locked picture is not chosen";
  RunSeconds(1);
  EXPECT_FLOAT_EQ(tips->Alpha(), 0);

  // The tap on the locked picture left the earlier choice standing, so it is that one which gets
  // saved here.
  picker->ApplyChangeAvatar();
  EXPECT_EQ(Controller_Tournament::Instance()->Avatar_Player(), other->ID());
  EXPECT_TRUE(other->IsOwn());
  EXPECT_FALSE(own->IsOwn());
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(picker->GetObject().IsActiveSelf());
  // The listener holds the local counter by reference, so it has to be removed before the counter
  // goes out of scope.
  EventManager::Unsubscribe<ProfileChange>(token);
}

// A new frame is neither reported nor published and stays chosen across the tabs; a new avatar is both.
TEST_F(WindowTournamentAvatarTest, ASavedAvatarIsReportedAndASavedFrameStaysChosenUnreported) {
  StartCooking();
  Controller_Tournament& cup = *Controller_Tournament::Instance();
  const Controller_Shared_State& shared = *Controller_Shared_State::Instance();
  // Being a reference, this follows the list as it grows, so the size to compare with is taken
  // just before each apply.
  const auto& events = Controller_Statistics::Instance()->RecentEvents();
  const auto picker = Open();
  // The queue must start empty for the later checks to mean anything. The frame is also saved
  // before the avatar, because the avatar queues a publish and nothing here clears it again.
  ASSERT_FALSE(shared.IsPublishStateQueued());
  picker->SwitchTab(2);
  ASSERT_FALSE(picker->FrameItems().empty());
  const Ref<Selectable_Tournament_Frame> frame = picker->FrameItems()[0];
  Controller_Avatars::Instance()->OpenFrame(frame->ID());
  // The frame was opened behind the picker's back. Going through tab 1 and back makes the list
  // catch up, and the item held from before must then be unlocked.
  picker->SwitchTab(1);
  picker->SwitchTab(2);
  ASSERT_FALSE(frame->IsLocked());
  EXPECT_TRUE(picker->DefaultFrameItem()->IsSelected()) << "no frame saved yet";
  frame->SetSelectState(true);
  EXPECT_FALSE(picker->DefaultFrameItem()->IsSelected());
  // Selecting the chosen item a second time must not work as a toggle that clears it.
  frame->SetSelectState(true);
  EXPECT_TRUE(frame->IsSelected()) << "chosen again, it stays the choice";
  size_t before = events.size();
  picker->ApplyChangeAvatar();
  EXPECT_EQ(cup.GetAvatarFrame().ToString(), frame->ID().ToString());
  EXPECT_EQ(events.size(), before) << "a frame is no statistics event";
  EXPECT_FALSE(shared.IsPublishStateQueued()) << "others do not see frames";

  // Applying closed the picker, so it is shown again. The choice now has to come from the saved
  // frame and survive the tab switches.
  picker->Show();
  for (const int tab : {2, 1, 2}) picker->SwitchTab(tab);
  EXPECT_TRUE(frame->IsSelected()) << "the saved frame";
  EXPECT_FALSE(picker->DefaultFrameItem()->IsSelected());

  picker->Show();
  const Ref<Selectable_Tournament_Avatar> avatar = picker->AvatarItems()[1];
  ASSERT_FALSE(avatar->IsLocked());
  avatar->SetSelectState(true);
  avatar->SetSelectState(true);
  EXPECT_TRUE(avatar->IsSelected()) << "chosen again, it stays the choice";
  before = events.size();
  picker->ApplyChangeAvatar();
  EXPECT_EQ(cup.Avatar_Player(), avatar->ID());
  // This is an assertion rather than an expectation because back() on an empty list is undefined.
  ASSERT_EQ(events.size(), before + 1);
  EXPECT_EQ(events.back().Details2, "avatar_change");
  EXPECT_TRUE(shared.IsPublishStateQueued()) << "others see the new avatar";
}

// The preview shows the chosen frame over the picture, and the no-frame item brings back the plain rim.
TEST_F(WindowTournamentAvatarTest, ThePreviewShowsTheChosenFrameAndThePlainRimForNoFrame) {
  StartCooking();
  const auto picker = Open();
  picker->SwitchTab(2);
  ASSERT_FALSE(picker->FrameItems().empty());
  const Ref<Selectable_Tournament_Frame> frame = picker->FrameItems()[0];
  // The rim with a frame and the plain rim are two separate images that take turns, so each step
  // checks both.
  const auto framed = [] { return Get<Image>("Avatars/FramePicture")->GetObject().IsActiveSelf(); };
  const auto plain = [] { return Get<Image>("Avatars/NoFramePicture")->GetObject().IsActiveSelf(); };
  EXPECT_FALSE(framed()) << "no frame saved";
  EXPECT_TRUE(plain());
  frame->SetSelectState(true);
  EXPECT_TRUE(framed());
  EXPECT_FALSE(plain());
  EXPECT_EQ(Get<Image>("Avatars/FramePicture")->GetSprite(), frame->GetSprite());
  picker->DefaultFrameItem()->SetSelectState(true);
  EXPECT_FALSE(framed());
  EXPECT_TRUE(plain());
}

// While the pictures load, the lists keep to what needs none, and slots of an earlier fill do not linger.
TEST_F(WindowTournamentAvatarTest, WithoutThePicturesTheListsHoldNoStaleSlots) {
  StartWithoutPictures();
  ASSERT_FALSE(Avatars().IsAvatarsReady());
  // A slot that an earlier fill left shown.
  std::string xml = Strings::Replace(
      Picker, "<Window_Tournament_Avatar ",
      "<Window_Tournament_Avatar AvatarItems=\"@AvatarList/Content/Old:Selectable_Tournament_Avatar\" ");
  // Only the picture list's Content matches, because its tag closes itself. The frame list's
  // Content holds the no-frame item and ends in a plain ">".
  xml = Strings::Replace(xml, "<Object name=\"Content\" anchor=\"top\" pivot=\"top\" stretch=\"x\"/>",
                         "<Object name=\"Content\" anchor=\"top\" pivot=\"top\" stretch=\"x\">"
                         "<Object name=\"Old\" use=\"lobby/profile/avatar_item\"/></Object>");
  Spawn(xml);
  const auto picker = Get<Window_Tournament_Avatar>("Avatars");
  // One slot before the first Show proves that both replacements took hold and the old item was
  // bound.
  ASSERT_EQ(picker->AvatarItems().size(), 1u);
  // No frame runs between this and the next check, so Show itself has to hide the old slot.
  picker->Show();
  EXPECT_TRUE(ShownAvatars(*picker).empty()) << "not logged in: nothing at all";
  picker->SwitchTab(2);
  for (const auto& item : picker->FrameItems()) EXPECT_FALSE(item->GetObject().IsActiveSelf());
  EXPECT_TRUE(picker->DefaultFrameItem()->GetObject().IsActiveSelf()) << "the no-frame item alone";
}

// A player signed in to the social network finds the network's picture first, with the network's badge; while the
// other pictures load it stands alone.
TEST_F(WindowTournamentAvatarTest, ASignedInPlayerFindsTheSocialPictureFirst) {
  StartCooking();
  const std::vector<std::string> shown = OpenSignedIn();
  ASSERT_GT(shown.size(), 1u);
  EXPECT_EQ(shown[0], "(NewYork,1,True)") << "the saved picture, as the network's";
}

TEST_F(WindowTournamentAvatarTest, ASignedInPlayerFindsTheSocialPictureAloneWhileThePicturesLoad) {
  StartWithoutPictures();
  EXPECT_EQ(OpenSignedIn(), std::vector<std::string>{"(NewYork,1,True)"});
}

// The edit button of a picture answers a tap while the pictures load with a shake of the loading sign.
TEST_F(WindowTournamentAvatarTest, AnEditTapWhileThePicturesLoadShakesTheLoadingSign) {
  StartWithoutPictures();
  ASSERT_FALSE(Avatars().IsAvatarsReady());
  // The sign and the avatar are spawned as separate objects with no reference between them in the
  // markup, so the tap has to reach the sign by itself.
  const auto loading = Spawn(R"(<Object name="Panel">
    <Content_Loading Progress="@P" MultiProgress="@P" NetworkError="@P" ProgressImage="@P:Image" ProgressText="@T:Text"/>
    <Object name="P" active="false"><Image/></Object><Object name="T"><Text/></Object></Object>)")
                           ->GetComponent<Content_Loading>();
  const auto avatar =
      Spawn(R"(<Object><Avatar_Player EditAvatarButton="@Edit:Button" WindowTypeToOpen="Window_Tournament_Avatar"/>
               <Object name="Edit"><Button/></Object></Object>)")
          ->GetComponent<Avatar_Player>();
  RunFrames(1);
  avatar->ActiveButton(true);
  avatar->GetTransform().Find("Edit")->GetObject().GetComponent<Button>()->Click();
  // No frame runs after the click, so the tap itself must have started the tween.
  EXPECT_TRUE(Tween::IsPlayingOn(&loading->GetTransform()));
  EXPECT_FALSE(Tween::IsPlayingOn(&avatar->GetTransform())) << "the sign shakes, not the picture";
}

// Lists longer than their views of 200, laid out as the game lays them: four to a row of 180, from 20 down.
std::string LongListsPicker() {
  // Returns the opening part of a list and leaves its Content tag open. The picture list adds the
  // closing tag itself, while the frame list goes on with the no-frame item and the closing tags
  // already in Picker. Cells of 160 with gaps of 20 put the row centres at depths of 100, 280 and
  // 460.
  const auto list = [](const char* name) {
    return Format(R"(<Object name="{0}" size="800 200"><ScrollView/><Object name="Content" anchor="top" pivot="top" )"
                  R"(stretch="x"><GridLayout CellSize="160 160" Spacing="20 20" Columns="4" Padding="20 20" )"
                  R"(Align="Top"/><ContentFitter Fit="Height"/>)",
                  name);
  };
  // Starts at the quote that ends the list's name and stops before the end of the Content tag, the
  // two places where the lists differ. It has to match Picker character for character, or the
  // lists keep their height of 600.
  constexpr const char* Plain =
      R"(" size="800 600"><ScrollView/><Object name="Content" anchor="top" pivot="top" stretch="x")";
  std::string picker = Strings::Replace(Picker, std::string(R"(<Object name="AvatarList)") + Plain + "/>",
                                        list("AvatarList") + "</Object>");
  return Strings::Replace(picker, std::string(R"(<Object name="FrameList)") + Plain + ">", list("FrameList"));
}

// Each list brings its choice into sight as it opens: the pictures by the choice's depth less 94, the frames by its
// depth less 111, never above the top nor past the end.
TEST_F(WindowTournamentAvatarTest, EachListScrollsToItsChoiceByItsOwnOffsetWithinItsLength) {
  StartCooking();
  Controller_Tournament& cup = *Controller_Tournament::Instance();
  Controller_Avatars& avatars = Avatars();
  cup.SetAvatar_Player({"NewYork", 3, false});
  Spawn(LongListsPicker());
  const auto picker = Get<Window_Tournament_Avatar>("Avatars");
  // Content is anchored and pivoted at its top, so its y is the distance scrolled, with 0 at the
  // top of the list.
  const auto scrolled = [](const char* list) {
    return Get<Transform>(Format("Avatars/{0}/Content", list))->AnchoredPosition().y;
  };
  picker->Show();
  RunSeconds(1);
  // Ten items make rows of four, four and two: 20 + 3 * 160 + 2 * 20 + 20 = 560.
  ASSERT_EQ(picker->AvatarItems().size(), 10u) << "three rows: 560 high";
  ASSERT_TRUE(picker->AvatarItems()[4]->IsSelected()) << "the fifth, in the second row at a depth of 280";
  EXPECT_FLOAT_EQ(scrolled("AvatarList"), 280 - 94);
  picker->SwitchTab(2);
  RunSeconds(1);
  // The offset alone would give 100 - 111 = -11, which is held at 0.
  EXPECT_FLOAT_EQ(scrolled("FrameList"), 0) << "no frame: the first item, 100 deep, keeps the list at its top";

  // Four frames opened, the last one chosen: after the plain rim and three, it stands in the second row.
  const std::vector<Ref<Selectable_Tournament_Frame>> frames = picker->FrameItems();
  ASSERT_GE(frames.size(), 4u);
  // FrameItems leaves out the no-frame item, which takes the first cell. The frame at index 3 is
  // therefore in the fifth cell, the first of the second row.
  for (size_t i = 0; i < 4; ++i) avatars.OpenFrame(frames[i]->ID());
  cup.SetAvatarFrame(frames[3]->ID());
  // Four more pictures come before the chosen one, which drops to the third row, 460 deep: past the end, 360 down.
  for (const char* city : {"Athens", "Casablanca", "London", "Prague"}) avatars.Open({city, 0, false});
  picker->Show();
  RunSeconds(1);
  ASSERT_TRUE(picker->AvatarItems()[8]->IsSelected());
  // Index 8 is in the third row, so the offset would give 460 - 94 = 366, more than the 360 by
  // which the content outreaches its view.
  EXPECT_FLOAT_EQ(scrolled("AvatarList"), 560 - 200);
  picker->SwitchTab(2);
  RunSeconds(1);
  ASSERT_TRUE(picker->FrameItems()[3]->IsSelected());
  // Local y points up, so a depth of 280 reads as -280.
  EXPECT_FLOAT_EQ(picker->FrameItems()[3]->GetTransform().LocalPosition().y, -280);
  // Five cells already make two rows, 380 high, which allows a scroll of up to 180, so the 169
  // expected here is not cut short by the end of the list.
  EXPECT_FLOAT_EQ(scrolled("FrameList"), 280 - 111);
}

}  // namespace
