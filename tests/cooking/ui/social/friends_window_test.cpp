/*
 * Drives the social screens through the game's own controllers and events: the window that picks
 * friends, the marks that stand friends on the city and world maps, and the pads and list that
 * rank scores. The fixture installs a sign-in, sets the login flag and either opens a game scene
 * or spawns small XML scenes. Tests then put progress, requests or scores into the shared
 * controllers, call a component or fire an event, and read the components back. Order matters: the
 * sign-in goes in before the game starts, progress is saved before the map-open event, and frames
 * run before results are read.
 */
#include <gmock/gmock.h>

#include "cooking/map/level.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/messaging/controller_message.h"
#include "cooking/state/social/controller_friend_state.h"
#include "cooking/state/social/controller_scores.h"
#include "cooking/state/social/controller_shared_state.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/ui/avatars/avatar_player.h"
#include "cooking/ui/map/pool_map_friends.h"
#include "cooking/ui/map/world_map.h"
#include "cooking/ui/social/rating_list.h"
#include "cooking/ui/social/user_view.h"
#include "cooking/ui/social/window_friends.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/app_events.h"
#include "events/map_events.h"
#include "events/scene_events.h"
#include "events/social_events.h"
#include "framework/events/event_manager.h"
#include "framework/storage/device_storage.h"
#include "framework/xml/xml_document.h"
#include "platform/sign_in.h"
#include "support/cooking_test.h"

namespace {

// Stands in for the platform's sign-in with a fixed list of friends. The rating test relies on
// "zed" not being in it, since his saved score has to be dropped.
class FriendsSignIn final : public SignInKit {
 public:
  bool HasFriendsPermission() const override { return true; }
  // The id comes first, then the shown name. The rating test saves scores under the ids and
  // expects the names on the pads.
  std::vector<PlatformFriend> Friends() const override { return {{"ann", "Ann"}, {"bob", "Bob"}, {"cy", "Cy"}}; }
};

/// On NewYork's map, signed in; with `friends`, through a sign-in that lists three.
class FriendsWindowTest : public CookingTest {
 protected:
  // The sign-in goes in before the scene opens, so whatever asks for friends during startup
  // already gets the three. With false the kit in place is left alone, while the login flag is
  // still set, which gives a signed-in player without a friends list.
  void Open(bool friends) {
    if (friends) SignInKit::Install(std::make_unique<FriendsSignIn>());
    // The raw string keeps its backslashes, so the JSON parser sees escaped quotes and
    // CookSaveData comes out as XML with plain ones.
    OpenGameScene(R"({"CookSaveData":"<root><tutorial><tutorial name=\"Story\" value=\"true\"/></tutorial></root>"})");
    Context_Cooking::DeviceStorage().SetBool(Controller_Social::LoggedInKey, true);
    RunSeconds(3);
  }
  // Not a plain getter: it advances the game by 90 frames first, which gives a window time to open
  // or close. The result is null when there is no window, when it is hidden, or when it has no
  // component of type T, so callers assert on it before use.
  template <class T>
  static Ref<T> Current() {
    RunFrames(90);
    const Ref<Controller_Window> window = Manager_Window::Instance().CurrentWindow();
    return window && window->IsVisible() ? window->GetComponent<T>() : nullptr;
  }
  // Keeps the order of the rows, so comparing the result with a list checks the order as well as
  // who is listed.
  static std::vector<std::string> Ids(const std::vector<Ref<UserView>>& rows) {
    std::vector<std::string> ids;
    for (const Ref<UserView>& row : rows) ids.push_back(row->UserId());
    return ids;
  }
  // Levels count from zero: Place("ann", 4) puts Ann on the fifth node of region 0. The tests call
  // this before they fire Map_Open or WorldMap_Open, so that the progress is there when the marks
  // are laid out.
  static void Place(const std::string& id, int level) {
    Controller_Friend_State::Instance()->SaveFriendProgressState(id, SubLevelId(LevelId("NewYork", 0, level), 0),
                                                                 Controller_Time::Instance()->InterpolatedTime(), {});
  }
  /// NewYork's first eight levels and a pool of one template mark, signed in with friends.
  void OpenTownMap() {
    SignInKit::Install(std::make_unique<FriendsSignIn>());
    StartCooking();
    Context_Cooking::DeviceStorage().SetBool(Controller_Social::LoggedInKey, true);
    // The nodes' XML gives a region and a level but no city, while lookups use the full LevelId
    // with "NewYork". The current city therefore has to be set before the nodes spawn.
    Controller_Map::Instance()->SetCurCityName("NewYork");
    for (int level = 0; level < 8; ++level) {
      // The loop's level fills {0}, so the fifth pass gives LevelIndex='4'. An attribute starting
      // with @ refers to an object by its name in the same snippet.
      Spawn(Format(R"(<Object><Image/><Level RegionIndex='0' LevelIndex='{0}' LockedSpr='citymap/node_off'
                     UnlockedSpr='citymap/node_0'/><Object name='Content'><Content_Level Recommendation='@Key' GoldDust='@Dust' Animation='@Play' RecomAnimation='@Ring' ExtraLevelPoints='@Bricks'/><Object name='Key' active='false'><CanvasGroup/></Object><Object name='Dust' active='false'/><Object name='Play' active='false'/><Object name='Ring' active='false'/><Object name='Bricks' active='false'/></Object></Object>)",
                   level));
    }
    // With a single template, friends on two levels at once, such as 4 and 6, also show that the
    // pool can supply more marks than it was given.
    Spawn(R"(<Object name="Friends"><Pool_City_Map_Friend Marks="@Mark:FriendMark"/>
               <Object name="Mark" use="cooking/map/friend_mark"/></Object>)");
    // Gives the spawned nodes and the pool time to start before a test fires an event at them.
    RunFrames(2);
  }
  // Returns the same kind of Ref as MarkParent, so a friend's place can be compared with a level
  // directly. It is null when the map has no node for the level.
  static Ref<Transform> Node(int level) {
    const Ref<Level> node = MapStarter::FindLevelById(LevelId("NewYork", 0, level));
    return node ? Ref<Transform>(&node->GetTransform()) : nullptr;
  }
  // A mark that has been given up can still exist as an object, so only an Inited one counts as
  // standing somewhere. Null means that the friend is not shown on the map.
  static Ref<Transform> MarkParent(const std::string& id) {
    const Ref<FriendMark> mark = FindComponent<Pool_City_Map_Friend>()->FindUserMark(id);
    return mark && mark->Inited ? mark->GetTransform().Parent() : nullptr;
  }

  // Gathers the answers of the friends windows in the order they arrive. The tests check its size
  // after each action, which catches a callback that runs twice or not at all.
  std::vector<Callback_Selection> Results;
};

TEST_F(FriendsWindowTest, RowsSendToOneFriendAndConfirmingSendsToEveryRowInOrder) {
  Open(true);
  Starter_Common::AbstractInstance()->ShowWindow_Friends(
      MessageType::Unknown, {this, [this](const Callback_Selection& result) { Results.push_back(result); }});
  Ref<Window_Friends> window = Current<Window_Friends>();
  ASSERT_TRUE(window);
  // The device's message service knows the player alone; the chef is everyone's friend.
  const std::vector<std::string> all{Controller_Social::Instance()->CurrentUser().RaveId, "chef:internal"};
  // An assert rather than an expect, because the lines below index row 1, the chef's.
  ASSERT_EQ(Ids(window->ShownRows()), all);
  EXPECT_FALSE(window->TrackingMessage->IsActiveSelf());
  EXPECT_TRUE(window->OkButton->IsInteractable());
  EXPECT_EQ(window->ShownRows()[1]->CustomText()->GetText(), "Send");

  window->ShownRows()[1]->CustomButton()->OnClick();
  ASSERT_EQ(Results.size(), 1u);
  EXPECT_FALSE(Results[0].Closed);
  EXPECT_EQ(Results[0].Selection, std::vector<std::string>{"chef:internal"});
  EXPECT_TRUE(Current<Window_Friends>()) << "a row's send leaves the window open";

  // The chef was sent to a moment ago from his own row, yet confirming still includes him: a
  // single send does not take a row out of this list.
  window->OkButton->OnClick();
  RunFrames(60);
  ASSERT_EQ(Results.size(), 2u);
  EXPECT_TRUE(Results[1].Closed);
  EXPECT_FALSE(Results[1].Cancelled);
  EXPECT_EQ(Results[1].Selection, all);

  Starter_Common::AbstractInstance()->ShowWindow_Friends(
      MessageType::Remind, {this, [this](const Callback_Selection& result) { Results.push_back(result); }});
  window = Current<Window_Friends>();
  ASSERT_TRUE(window);
  EXPECT_EQ(window->Header->GetText(), "Call a friend");
  EXPECT_TRUE(window->ShownRows().empty()) << "reminders are switched off";
  EXPECT_FALSE(window->OkButton->IsInteractable());
  // Hiding the window without a choice has to reach the callback too, as a cancel.
  window->Controller().Hide();
  RunFrames(60);
  ASSERT_EQ(Results.size(), 3u);
  EXPECT_TRUE(Results[2].Cancelled);
  // A cancelled window carries no selection at all, so a callback has to test for one before
  // reading it.
  EXPECT_FALSE(Results[2].Selection);
}

// A friend asked for lives while the window stands is no longer offered there, where the list is not filled up with
// friends asked already.
TEST_F(FriendsWindowTest, AFriendAskedWhileTheWindowStandsLeavesItsList) {
  // The section is replaced before Open, so that the game starts with these message settings.
  SetDefsSection("<messages ", "/>",
                 R"(<messages enabled="true" refresh="60" expires="86400" ask_lives="86400")"
                 R"( max_friends="0" context="lives" max_destination_count="50"/>)");
  Open(true);
  Starter_Common::AbstractInstance()->ShowWindow_Friends(MessageType::AskLives, {});
  const Ref<Window_Friends> window = Current<Window_Friends>();
  ASSERT_TRUE(window);
  // Reads the rows anew on each call, since the list changes between the two checks. The ids go
  // into a local because find and end must come from the same vector.
  const auto listed = [&window] {
    const std::vector<std::string> ids = Ids(window->ShownRows());
    return std::ranges::find(ids, Controller_Message::ChefFriendId) != ids.end();
  };
  ASSERT_TRUE(listed());
  // The request goes straight to the controller and not through the window's buttons, so the open
  // window has to pick up the change by itself.
  Controller_Message::Instance()->OnFriendsSelectedForLives({Controller_Message::ChefFriendId});
  RunFrames(2);
  EXPECT_FALSE(listed());
}

TEST_F(FriendsWindowTest, ALoginWithoutTheFriendsListShowsWhyNobodyIsListed) {
  Open(false);
  Starter_Common::AbstractInstance()->ShowWindow_Friends(MessageType::Unknown, {});
  const Ref<Window_Friends> window = Current<Window_Friends>();
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->TrackingMessage->IsActiveSelf());
  // Not even the player and the chef are listed here, although both have rows when the friends
  // permission is there.
  EXPECT_TRUE(window->ShownRows().empty());
  EXPECT_FALSE(window->OkButton->IsInteractable());
}

TEST_F(FriendsWindowTest, FriendsStandOnTheirLevelsAndMoveWithTheirProgress) {
  OpenTownMap();
  Place("ann", 4);
  Place("bob", 4);
  Place("cy", 6);
  Place("dan", 200);  // No such level on the map.
  EventManager::Fire(Map_Open{});
  // Level indices start at zero, so index 4 is the fifth node and index 6 the seventh.
  const Ref<Level> fifth = MapStarter::FindLevelById(LevelId("NewYork", 0, 4));
  const Ref<Level> seventh = MapStarter::FindLevelById(LevelId("NewYork", 0, 6));
  ASSERT_TRUE(fifth && seventh);
  EXPECT_EQ(MarkParent("ann").Get(), &fifth->GetTransform());
  EXPECT_EQ(MarkParent("bob").Get(), &fifth->GetTransform()) << "one mark for the level";
  EXPECT_EQ(MarkParent("cy").Get(), &seventh->GetTransform());
  EXPECT_FALSE(MarkParent("dan"));

  // Cy moves on: the old level's mark is given up, and a friend's update moves them without a login check.
  const Ref<FriendMark> old = FindComponent<Pool_City_Map_Friend>()->FindUserMark("cy");
  // Nothing is saved for this move; the event itself carries the new level. The old mark was
  // fetched beforehand because a lookup by "cy" now finds the shared one.
  EventManager::Fire(State_Friend_Updated{"cy", SubLevelId(LevelId("NewYork", 0, 4), 0), {}});
  EXPECT_FALSE(old->Inited);
  const Ref<FriendMark> shared = FindComponent<Pool_City_Map_Friend>()->FindUserMark("cy");
  EXPECT_EQ(shared->UserIds, (std::vector<std::string>{"ann", "bob", "cy"}));
  // The newcomer joins at the end of UserIds but is the one shown at once.
  EXPECT_EQ(shared->CurrentUser, "cy");

  // Each tooltip shows the next friend after it closes; a tap while it opens does nothing.
  std::vector<std::string> shown;
  // Cy is the one shown at the start, so the first tooltip to close wraps round to Ann, the second
  // moves on to Bob and the third to Cy again.
  for (int i = 0; i < 3; ++i) {
    shared->OnTooltipClick();
    RunSeconds(0.1f);
    shared->OnTooltipClick();
    EXPECT_TRUE(shared->IsInAnimation());
    RunSeconds(0.15f);
    EXPECT_TRUE(shared->IsTooltipShown()) << "the tap while it opened held it back";
    // The name is read only once the tooltip has hidden itself and finished closing, since the
    // next friend takes over after that. The extra 0.35 seconds cover the closing.
    RunSeconds(FriendMark::AutoHideTime + 0.35f);
    shown.push_back(shared->CurrentUser);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"ann", "bob", "cy"}));

  // Back to the seventh: Cy leaves the shared mark too, and shows on one level only.
  EventManager::Fire(State_Friend_Updated{"cy", SubLevelId(LevelId("NewYork", 0, 6), 0), {}});
  EXPECT_EQ(shared->UserIds, (std::vector<std::string>{"ann", "bob"}));
  // The friend shown was the one who left, so the mark falls back to the first who remains.
  EXPECT_EQ(shared->CurrentUser, "ann");
  EXPECT_EQ(MarkParent("cy").Get(), &seventh->GetTransform());
  // The badge of several friends shows on the shared mark only.
  const auto badged = [](const FriendMark& mark) {
    return std::ranges::any_of(mark.Holders, [](const FriendMark::MarkHolder& holder) {
      // A holder may have no badge, hence the null check. Looking at the whole hierarchy leaves
      // out a badge that is switched on beneath an inactive holder.
      return holder.MultiUser && holder.MultiUser->IsActiveInHierarchy();
    });
  };
  EXPECT_TRUE(badged(*shared));
  EXPECT_FALSE(badged(*FindComponent<Pool_City_Map_Friend>()->FindUserMark("cy")));

  // A friend leaving who is not the one shown changes nothing of what the mark shows.
  EventManager::Fire(State_Friend_Updated{"cy", SubLevelId(LevelId("NewYork", 0, 4), 0), {}});
  // Sets up the case below: Cy has to be the one shown before Bob, who is not, leaves.
  ASSERT_EQ(shared->CurrentUser, "cy");
  EventManager::Fire(State_Friend_Updated{"bob", SubLevelId(LevelId("NewYork", 0, 6), 0), {}});
  EXPECT_EQ(shared->UserIds, (std::vector<std::string>{"ann", "cy"}));
  EXPECT_EQ(shared->CurrentUser, "cy");
}

// The template mark that a friend leaves goes back to the pool and follows them to their next level; a friend who
// then reaches the level they left gets a mark of their own there.
TEST_F(FriendsWindowTest, AFriendOnALevelThatAnotherLeftStandsOnThatLevel) {
  OpenTownMap();
  Place("ann", 2);
  EventManager::Fire(Map_Open{});
  ASSERT_EQ(MarkParent("ann"), Node(2));
  EventManager::Fire(State_Friend_Updated{"ann", SubLevelId(LevelId("NewYork", 0, 3), 0), {}});
  ASSERT_EQ(MarkParent("ann"), Node(3));
  // Ann's mark has moved from level 2 to level 3. If the pool still tied it to level 2, Bob would
  // join her mark instead of getting his own.
  EventManager::Fire(State_Friend_Updated{"bob", SubLevelId(LevelId("NewYork", 0, 2), 0), {}});
  EXPECT_EQ(MarkParent("bob"), Node(2));
  EXPECT_EQ(MarkParent("ann"), Node(3));
  EXPECT_EQ(FindComponent<Pool_City_Map_Friend>()->FindUserMark("ann")->UserIds, std::vector<std::string>{"ann"});
}

// On the world map the friends of one town share that town's one mark, on the town's own spot for it.
TEST_F(FriendsWindowTest, OnTheWorldMapTheFriendsOfATownShareItsMark) {
  OpenTownMap();
  // Spot is a separate child, so a mark hung on the town object itself would fail the parent check
  // below.
  const Ref<SceneObject> town = Spawn(R"(<Object name="Town"><City_World_Map CityName="NewYork" IsMock="true"
      FriendMarkRoot="@Spot"/><Object name="Spot"/></Object>)");
  Spawn(R"(<Object name="WorldFriends"><Pool_World_Map_Friend Marks="@Mark:FriendMark"/>
             <Object name="Mark" use="cooking/map/friend_mark"/></Object>)");
  RunFrames(2);
  // The two levels differ on purpose: on the city map they would give two marks, while here the
  // town alone decides.
  Place("ann", 1);
  Place("bob", 5);
  EventManager::Fire(WorldMap_Open{});
  const Ref<Pool_World_Map_Friend> pool = FindComponent<Pool_World_Map_Friend>();
  const Ref<FriendMark> ann = pool->FindUserMark("ann");
  ASSERT_TRUE(ann && ann->Inited);
  EXPECT_EQ(pool->FindUserMark("bob"), ann) << "one mark for the town";
  EXPECT_EQ(ann->GetTransform().Parent().Get(), town->GetTransform().Find("Spot").Get());
  EXPECT_EQ(ann->UserIds, (std::vector<std::string>{"ann", "bob"}));
}

TEST_F(FriendsWindowTest, APadWithoutAnIdShowsTheDefaultPictureAndTheChefHisOwn) {
  Open(true);
  const Ref<SceneObject> row = SceneObject::Create("Row");
  // The pad is built by hand and only its ChefImage is assigned, so Init has to work without the
  // other parts.
  const Ref<FriendPad> pad = row->AddComponent<FriendPad>();
  const Ref<SceneObject> chef = SceneObject::Create("Chef", &row->GetTransform());
  pad->ChefImage = chef->AddComponent<Image>();
  pad->Init({.DisplayName = "Chef Juno", .Score = 9, .IsChef = true}, 1);
  EXPECT_TRUE(chef->IsActiveSelf());
  EXPECT_EQ(pad->Score(), 9);
  // The same pad is filled again, as a reused row would be, so Init must also switch off what the
  // previous entry switched on.
  pad->Init({.RaveId = "ann", .DisplayName = "Ann", .Score = 5}, 2);
  EXPECT_FALSE(chef->IsActiveSelf());
  pad->Hide();
  EXPECT_TRUE(pad->IsHide());
}

// The player's own pad offers its picture to change and wears the golden frame only with the pass's ticket; a friend's
// pad and one without an id offer nothing to change.
TEST_F(FriendsWindowTest, OnlyThePlayersOwnPadOffersItsPictureAndWearsTheTicketsFrame) {
  Open(true);
  const Ref<SceneObject> row = Spawn(R"(<Object name="Row"><FriendPad Avatar_Player="@Avatar" PremiumFrame="@Gold"/>
      <Object name="Avatar"><Avatar_Player EditAvatarButton="@Edit:Button" AvatarImage="@Picture:Image"/>
        <Object name="Picture"><Image/></Object><Object name="Edit"><Button/></Object></Object>
      <Object name="Gold" active="false"/></Object>)");
  RunFrames(2);
  FriendPad& pad = *row->GetComponent<FriendPad>();
  // Reads the object's own active flag, whatever its parents are. The path has to exist, because
  // the found transform is used without a check.
  const auto shown = [&](const char* path) { return row->GetTransform().Find(path)->GetObject().IsActiveSelf(); };
  const std::string me = Controller_Social::Instance()->CurrentUser().RaveId;
  // An empty id would make the player's pad look like the one without an id that is tested further
  // down.
  ASSERT_FALSE(me.empty());
  pad.Init({.RaveId = me, .DisplayName = "Me", .Score = 3, .Me = true}, 1);
  EXPECT_TRUE(shown("Avatar/Edit")) << "the player's own picture";
  const auto& pass = Controller_Battle_Pass::Instance();
  // The expected value is worked out from the pass itself, so the check holds whether or not a
  // pass is running. A missing pass counts as no frame.
  EXPECT_EQ(shown("Gold"), pass && pass->IsEventActive() && pass->IsPremiumActive());
  const Avatar_Player& avatar = *row->GetComponentInChildren<Avatar_Player>();
  EXPECT_TRUE(avatar.IsMe());
  pad.Init({.DisplayName = "Someone", .Score = 1}, 3);
  EXPECT_FALSE(avatar.IsMe()) << "back to the default picture";
  EXPECT_FALSE(shown("Avatar/Edit"));
  pad.Init({.RaveId = "ann", .DisplayName = "Ann", .Score = 2}, 2);
  EXPECT_FALSE(shown("Avatar/Edit"));
  EXPECT_FALSE(shown("Gold")) << "nothing known of Ann's ticket";
  // The record comes in under "bc-ann", while the pad knows her as "ann", so the two are matched
  // through the raveId inside the record.
  Controller_Shared_State::Instance()->ApplyState(
      "bc-ann", R"({"raveId": "ann", "eventData": {"battlePass": {"premium": true}}})");
  pad.Init({.RaveId = "ann", .DisplayName = "Ann", .Score = 2}, 2);
  EXPECT_TRUE(shown("Gold")) << "Ann's record says she holds the ticket";
  EXPECT_FALSE(shown("Avatar/Edit"));
  TakeErrors();
}

/// A level's rating, its pad template and both login pads in one list.
constexpr const char* Rating = R"(<Object name='Rating'>
    <RatingList PlayerScoreListContent='@Rows' FriendPadPrefab='@Rows/Pad:FriendPad' SocialLoginPrefab='@Rows/Login'
                LimitedLoginPadPrefab='@Rows/Limited'/>
    <Object name='Rows'><Object name='Login'/><Object name='Limited'/>
      <Object name='Pad' active='false' scale='.5'><FriendPad NameLabel='@Name:Text'/><Object name='Name'><Text/></Object></Object>
    </Object></Object>)";

// Lists what a player would see, from top to bottom. Inactive children are skipped, which leaves
// out the pad template. A pad gives the text of its Name child; a login pad has no such child and
// gives its object's name, such as "Limited".
std::vector<std::string> Order(const Ref<Transform>& rows) {
  std::vector<std::string> names;
  for (const Ref<Transform>& child : rows->Children()) {
    if (!child->GetObject().IsActiveSelf()) continue;
    const Ref<Transform> name = child->Find("Name");
    names.push_back(name ? name->GetObject().GetComponent<Text>()->GetText() : child->GetObject().Name());
  }
  return names;
}

// The pads go by score, highest first; on a tie the earlier entry (the player, then the chef, then the friends in
// their order) stays first.
TEST_F(FriendsWindowTest, TheRatingRanksByScoreAndATieKeepsTheEarlierEntryFirst) {
  Open(true);
  const Ref<RatingList> list = Spawn(Rating)->GetComponent<RatingList>();
  // Turns each entry into a short label with its score, such as "me 1200" or "ann 1300", so one
  // comparison covers both rank and owner.
  const auto ranked = [&] {
    std::vector<std::string> order;
    for (const FriendPad::Info& info : list->ScoresInfo) {
      order.push_back((info.Me ? "me " : info.IsChef ? "chef " : info.RaveId + " ") + std::to_string(info.Score));
    }
    return order;
  };
  // The arguments are the player's score, the chef's and the friends'. Entries start as me 1200,
  // chef 1500, ann 1300, bob 1500. The chef and Bob tie at the top and keep that order, then come
  // Ann and the player, whose index is 3.
  list->Build(1200, 1500, {{.RaveId = "ann", .Score = 1300}, {.RaveId = "bob", .Score = 1500}});
  EXPECT_THAT(ranked(), ::testing::ElementsAre("chef 1500", "bob 1500", "ann 1300", "me 1200"));
  EXPECT_EQ(list->MeIndex(), 3);
  list->Build(1500, 1500, {});
  EXPECT_THAT(ranked(), ::testing::ElementsAre("me 1500", "chef 1500"));
  EXPECT_EQ(list->MeIndex(), 0);
  // Zeros drop both the player and the chef, and MeIndex becomes -1, so it must be checked before
  // it is used as an index.
  list->Build(0, 0, {{.RaveId = "ann", .Score = 10}});
  EXPECT_THAT(ranked(), ::testing::ElementsAre("ann 10")) << "no score, no pad";
  EXPECT_EQ(list->MeIndex(), -1);
}

TEST_F(FriendsWindowTest, TheRatingNamesOnlyKnownFriendsAndEndsWithThePadForTheLoginThereIs) {
  Open(true);
  const LevelId level("NewYork", 0, 0);
  // Zed has the highest score, so he would head the list if unknown ids were let through. The
  // player has no score in it and therefore gets no pad.
  const XmlDocument saved = XmlDocument::Parse(Format(
      R"(<scores><level name="{0}"><score name="ann:raveid" value="1300"/><score name="zed:raveid" value="9000"/>)"
      R"(<score name="bob:raveid" value="1500"/></level></scores>)",
      level.ToString()));
  Controller_Scores::Instance()->Legacy().LocalLoad(saved.Node().SelectFirstNode("scores"));
  const Ref<SceneObject> rating = Spawn(Rating);
  const Ref<RatingList> list = rating->GetComponent<RatingList>();
  const Ref<Transform> rows = rating->GetTransform().Find("Rows");
  list->SetupFriends(level);
  RunFrames(1);
  EXPECT_THAT(Order(rows), ::testing::ElementsAre("Bob", "Ann", "Chef Juno"))
      << "a score of nobody among the friends is left out; no login pad with the friends' login";
  // A copy of the template must keep its scale of .5 when it is placed among the rows, not go back
  // to 1.
  EXPECT_FLOAT_EQ(list->PlayerPads[0]->GetTransform().LocalScale().x, .5f) << "the template's own scale";

  // Signed in without the friends' permission: no friends, and the reason last.
  SignInKit::Install(std::make_unique<SignInKit>());
  // The test leaves the loaded scores alone, so the pads of Ann and Bob go because the sign-in no
  // longer names them as friends.
  EventManager::Fire(ATT_PolicyChange{});
  RunFrames(1);
  EXPECT_THAT(Order(rows), ::testing::ElementsAre("Chef Juno", "Limited")) << "a policy change rebuilds the list";
  Context_Cooking::DeviceStorage().SetBool(Controller_Social::LoggedInKey, false);
  // Only the stored flag has changed and no event is fired for it, so the list is set up again by
  // hand.
  list->SetupFriends(level);
  RunFrames(1);
  EXPECT_THAT(Order(rows), ::testing::ElementsAre("Chef Juno", "Login"));
}

}  // namespace
