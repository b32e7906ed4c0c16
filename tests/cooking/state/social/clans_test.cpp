/*
 * Plays clans through the running game against fake back-end services: search, membership, chat,
 * help for lives, stickers, notices and leaderboards. A test starts the campaign, calls the clans
 * controller, runs frames until the promise settles, and then checks the events heard, the
 * requests sent and the rows in the services' store. Some tests edit those rows to act as the
 * server or as another member. The controller answers from cached copies, so such an edit shows
 * only after the clan or the player's clans are asked for again. Canned failures stay in force
 * until they are cleared.
 */
#include <gmock/gmock.h>

#include <ranges>
#include <set>
#include <thread>

#include "backend/braincloud/braincloud_client.h"
#include "backend/braincloud/braincloud_connectors.h"
#include "backend/braincloud/chat_service.h"
#include "base/format.h"
#include "base/json.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/clans_info.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/social/controller_brain_cloud.h"
#include "cooking/state/social/controller_clans.h"
#include "events/backend_events.h"
#include "events/battle_pass_events.h"
#include "events/clan_events.h"
#include "events/social_events.h"
#include "framework/context/service_settings.h"
#include "framework/events/event_manager.h"
#include "platform/database.h"
#include "platform/device.h"
#include "support/campaign_test.h"
#include "support/fake_http.h"
#include "support/profile_writes.h"

namespace {

using testing::Contains;
using testing::HasSubstr;

// The tests spell out numbers that come from here: five helps for a request, four hours between
// requests, thirty members, sixty seconds between refreshes, sixteen characters in a name, the
// starting sticker "wave" and five gems for a pass notice. Changing one of them means changing the
// tests that count on it.
constexpr const char* ClansDefs = R"xml(
  <clans regionId="(Paris,0)" shenghuo_baochou_count="3" max_lives_help="5" hours_to_next_live_help="4"
         max_messages_count="50" max_members_count="30" players_state_refresh_timeout="60"
         max_message_char_size="120" max_clan_name_char_size="16">
    <startup_stickers><sticker id="wave"/></startup_stickers>
    <clans_chat_notice_reward real="5"/>
  </clans>)xml";

class Clans : public CampaignTest {
 protected:
  Clans() : Http(FakeHttp::Install()) {}

  // Both switches, for the back end and for its clans, are turned on here, and the two wins take
  // the player past the first level. The ASSERT at the end leaves Start but not the calling test,
  // though it marks that test as failed.
  void Start(const std::string& defs = ClansDefs) {
    StartCampaign(defs, {}, "cfg_ver='7' braincloud='true' braincloud_clans='true'");
    Win(Paris(0, 0));
    Win(Paris(0, 1));
    RunSeconds(2);
    ASSERT_TRUE(Controller_Brain_Cloud::Instance()->Connector().AnonymousConnector->IsConnected());
  }

  // Runs at most 600 frames, then turns a rejection into an exception with the same message, so a
  // failed step ends the test where it stands. Tests that expect a rejection therefore keep the
  // promise and run the frames themselves. The constexpr branch is there because a promise of
  // nothing has no value to return.
  template <class T>
  static T Wait(const Promise<T>& promise) {
    for (int frame = 0; frame < 600 && promise.IsPending(); ++frame) RunFrames();
    if (promise.IsRejected()) throw std::runtime_error(promise.Error().Message());
    if constexpr (!std::is_void_v<T>) return promise.Value();
  }

  static Controller_Clans& Clan() { return *Controller_Clans::Instance(); }

  /// The open clans of the made-up world, largest first.
  std::vector<Controller_Clans::Clan> OpenClans() {
    // The same criteria go to both calls because a page is kept under them: after loading page 1,
    // asking the cache for page 2 or for closed clans gives an empty list.
    Wait(Clan().RequestAvailableClans("", "", true, 1, 20, true));
    return Clan().GetCachedAvailableClans("", "", true, 1, 20, true);
  }

  Database& Store() { return Http.Services.Store(); }

  /// Joins the clan, and asks its chat for help; the request's message id, or empty if none came back.
  std::string AskForHelp(const std::string& id) {
    Wait(Clan().JoinClan(id));
    Wait(Clan().ConnectToClanChatChannel(id));
    std::string helpId;
    // The id of the request is taken from the pushed message, so the listener has to be in place
    // before the message is sent. Members may talk at the same time, hence the filter on the kind;
    // the two seconds after the send let the push arrive.
    const ListenerToken token = EventManager::Subscribe<NewChatMessage>(&Http, [&](const NewChatMessage& e) {
      if (Controller_Clans::GetContent_MessageType(*e.Message) == Content_MessageType::Help) helpId = e.Message->msgId;
    });
    Wait(Clan().SendClanChannelMessage(id, Controller_Clans::HelpRequestId, Content_MessageType::Help));
    RunSeconds(2);
    EventManager::Unsubscribe<NewChatMessage>(token);
    return helpId;
  }

  /// Asks for help and lets the made-up members answer it; the request's message id, or empty if none came back.
  std::string AskAndLetTheMembersAnswer(const std::string& id) {
    const std::string helpId = AskForHelp(id);
    if (helpId.empty()) return helpId;
    // Names this request as the player's current one, which a collection later clears again.
    Clan().SetCurHelpRequest(helpId);
    // Half an hour gives the made-up members time to answer. Their answers go into the clan's data
    // on the server, so the clan has to be read again before the help count shows them.
    Skip(TimeSpan::FromMinutes(30));
    Wait(Clan().ReadClanInfo(id));
    return helpId;
  }

  /// Leaves the player one life; the lives a collection of help then owes.
  int LivesOwedByAHelp() {
    while (Controller_Lives::Instance()->Lives() > 1) Controller_Lives::Instance()->DropLive();
    // This is the total to expect, not the increase: one life left plus three for a help makes 4.
    // Tests first check that it lies below the maximum, since at the cap a second payment could
    // not be seen.
    return 1 + Clan().GetHelpLivesRewardCount();
  }

  FakeHttp& Http;
};

TEST_F(Clans, APlayerFindsAnOpenClanJoinsItAndAMemberAnswersInTheChat) {
  Start();
  const auto found = OpenClans();
  ASSERT_GE(found.size(), 2u);
  for (size_t i = 0; i < found.size(); ++i) {
    EXPECT_TRUE(found[i]->IsOpenGroup);
    // One less than the max_members_count of ClansDefs, the same bound the search sends to the
    // back end.
    EXPECT_LT(found[i]->MemberCount, 29);
    if (i > 0) EXPECT_GE(found[i - 1]->MemberCount, found[i]->MemberCount);
  }
  int joins = 0;
  const ListenerToken joined = EventManager::Subscribe<Clans_Join>(&Http, [&](const Clans_Join&) { ++joins; });
  const std::string id = found[0]->GroupId;
  EXPECT_EQ(Wait(Clan().JoinClan(id)).joinResult, Controller_Clans::AddedAsMemberResult);
  RunSeconds(1);
  EXPECT_EQ(joins, 1);
  EXPECT_EQ(Clan().CurrentPlayerClanId(), id);
  EXPECT_GT(Clan().ClanJoinDateTime(), DateTime::MinValue());
  EventManager::Unsubscribe<Clans_Join>(joined);

  // Lines said before the connection come back as its result, while later ones arrive as
  // NewChatMessage events. The listener is therefore added only after this call, and hears none of
  // the history.
  const auto history = Wait(Clan().ConnectToClanChatChannel(id));
  EXPECT_FALSE(history.empty()) << "the members talked before the player came";
  std::vector<Dto::ChannelMessage> pushed;
  const ListenerToken token =
      EventManager::Subscribe<NewChatMessage>(&Http, [&](const NewChatMessage& e) { pushed.push_back(*e.Message); });
  Wait(Clan().SendClanChannelMessage(id, "Hello, kitchen!", Content_MessageType::Message));
  // Long enough for a member to answer. The player's own line comes back first as a push, so it is
  // at index 0, and the member's answer follows at index 1.
  RunSeconds(45);
  EventManager::Unsubscribe<NewChatMessage>(token);
  ASSERT_GE(pushed.size(), 2u);
  EXPECT_EQ(pushed[0].content->text, "Hello, kitchen!");
  EXPECT_TRUE(Controller_Clans::IsPlayerMessage(pushed[0]));
  EXPECT_THAT(pushed[1].from.id, HasSubstr("npc-"));
  EXPECT_FALSE(pushed[1].from.name.empty());
}

// Once the clans are reset, the chat hears nothing more from the real-time channel.
TEST_F(Clans, AResetChatHearsNoMorePushes) {
  Start();
  const std::string id = OpenClans()[0]->GroupId;
  Wait(Clan().JoinClan(id));
  Wait(Clan().ConnectToClanChatChannel(id));
  int pushed = 0;
  const ListenerToken token = EventManager::Subscribe<NewChatMessage>(&Http, [&](const NewChatMessage&) { ++pushed; });
  Wait(Clan().SendClanChannelMessage(id, "Hello, kitchen!", Content_MessageType::Message));
  // The listener stays subscribed, so a count of zero shows that the chat itself fell silent:
  // neither the line just sent nor an answer from the members within 45 seconds may get through.
  Clan().Reset();
  RunSeconds(45);
  EventManager::Unsubscribe<NewChatMessage>(token);
  EXPECT_EQ(pushed, 0);
}

TEST_F(Clans, TheChatRunsOverAWebSocketToTheLocalServicesWhenTheyOfferOne) {
  // Set before Start, so the setting is in place when the game starts and the chat connects.
  ServiceSettings::Current().Override(R"({"local_rtt_socket": true})");
  Start();
  // The socket's threads answer in real time, which bare frames would outrun.
  const auto runUntil = [](const std::function<bool()>& done) {
    for (int i = 0; i < 1500 && !done(); ++i) {
      RunFrames();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  };
  const std::string id = OpenClans().at(0)->GroupId;
  Wait(Clan().JoinClan(id));
  const auto connected = Clan().ConnectToClanChatChannel(id);
  runUntil([&] { return !connected.IsPending(); });
  ASSERT_TRUE(connected.IsResolved());
  EXPECT_TRUE(BrainCloudWrapperHolder::Instance().RTTService().IsRTTEnabled());

  std::vector<std::string> pushed;
  const ListenerToken token = EventManager::Subscribe<NewChatMessage>(
      &Http, [&](const NewChatMessage& e) { pushed.push_back(e.Message->content->text); });
  const auto sent = Clan().SendClanChannelMessage(id, "Over the wire", Content_MessageType::Message);
  runUntil([&] { return !pushed.empty(); });
  EventManager::Unsubscribe<NewChatMessage>(token);
  EXPECT_TRUE(sent.IsResolved());
  EXPECT_EQ(pushed, std::vector<std::string>{"Over the wire"});
  EXPECT_TRUE(std::ranges::none_of(Http.Requests, [](const HttpRequest& request) {
    return request.Body.find("POLL_IN_PROCESS") != std::string::npos;
  })) << "the push came by the socket, not by a poll";

  // The server goes down: the socket drops, and the chat reconnects to a new one and brings what was missed.
  std::vector<std::string> later;
  const ListenerToken again = EventManager::Subscribe<NewChatMessage>(
      &Http, [&](const NewChatMessage& e) { later.push_back(e.Message->content->text); });
  // Takes the socket's service away on the server's side. The client notices in its own time, so
  // the test waits until the connection reads as down before it sends the line that is to be
  // missed.
  Http.Services.Forget("braincloud.rtt");
  runUntil([] { return !BrainCloudWrapperHolder::Instance().RTTService().IsRTTEnabled(); });
  EXPECT_FALSE(BrainCloudWrapperHolder::Instance().RTTService().IsRTTEnabled());
  Wait(Clan().SendClanChannelMessage(id, "While it was down", Content_MessageType::Message));
  // A reconnection waits five seconds after a drop, so one second in nothing may have come. The
  // next five seconds pass that limit, and the missed line is then brought exactly once.
  RunSeconds(1);
  EXPECT_TRUE(later.empty()) << "no socket, no push";
  RunSeconds(5);
  runUntil([&] { return !later.empty() && BrainCloudWrapperHolder::Instance().RTTService().IsRTTEnabled(); });
  EventManager::Unsubscribe<NewChatMessage>(again);
  EXPECT_EQ(later, std::vector<std::string>{"While it was down"});
  EXPECT_TRUE(BrainCloudWrapperHolder::Instance().RTTService().IsRTTEnabled()) << "a new socket";
}

TEST_F(Clans, TheCrewsReportsNameTheJoinedClanAndCarryItsTables) {
  Start();
  const auto& stats = *Controller_Statistics::Instance();
  Controller_Statistics::Instance()->ClansTournamentEnd("Cup");
  EXPECT_NE(stats.LastEvent().Details2, "crew_tournament_end") << "silent outside a clan";

  const std::string id = OpenClans().at(0)->GroupId;
  Wait(Clan().JoinClan(id));
  RunSeconds(1);
  // Searched for among the recent events and not taken as the last one, because other reports may
  // have followed the join in the second that ran.
  const auto joined = std::ranges::find(stats.RecentEvents(), std::string("join_leave"),
                                        &Controller_Statistics::EmittedEvent::Details2);
  ASSERT_NE(joined, stats.RecentEvents().end());
  EXPECT_EQ(joined->Name, id);
  const JsonValue crew = ParseJson(joined->Json)["crew"];
  const Controller_Clans::Clan clan = Clan().GetCurrentPlayerClan();
  ASSERT_TRUE(clan);
  EXPECT_EQ(crew["id"], id);
  EXPECT_EQ(crew["name"], clan->Name);
  // The types differ on purpose of the comparison: isPublic is the text "1", is_leader a JSON
  // boolean and members a number, so a field that changes its type fails here even if it means the
  // same.
  EXPECT_EQ(crew["isPublic"], "1") << "an open clan";
  EXPECT_EQ(crew["is_leader"], false) << "a member, not its owner";
  EXPECT_EQ(crew["members"], clan->MemberCount);
  EXPECT_TRUE(crew["weekly_score"].is_number());
  std::vector<std::string> keys;
  for (const auto& [key, value] : crew.items()) keys.push_back(key);
  // The expected order is not alphabetical, so this fixes the order in which the fields are
  // written as well as their names.
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "name", "isPublic", "min_city", "is_leader", "members",
                                            "weekly_score", "overall_score", "leaderboard_group"}));

  // Each of the crew's reports names the clan, with the clans' set; the clan tournament's add their own table.
  Controller_Statistics& reports = *Controller_Statistics::Instance();
  // Pointers to member functions let one loop make all six reports on the same object. The three
  // about help share their second detail, so the third is what tells them apart.
  const struct {
    void (Controller_Statistics::*report)(std::string_view);
    const char *details1, *details2, *details3;
  } crewReports[] = {
      {&Controller_Statistics::ClansCreateRemove, "crew", "create_disband", "create_disband"},
      {&Controller_Statistics::ClansJoinLeave, "crew", "join_leave", "join_leave"},
      {&Controller_Statistics::ClansKickPlayer, "crew", "kick", "kick"},
      {&Controller_Statistics::ClansHelpRequest, "crew", "help", "Request"},
      {&Controller_Statistics::ClansHelpFill, "crew", "help", "Fill"},
      {&Controller_Statistics::ClansHelpCollect, "crew", "help", "Collect"},
  };
  for (const auto& c : crewReports) {
    (reports.*c.report)(id);
    EXPECT_EQ(stats.LastEvent().Name, id) << c.details3;
    EXPECT_EQ(stats.LastEvent().Details1, c.details1);
    EXPECT_EQ(stats.LastEvent().Details2, c.details2);
    EXPECT_EQ(stats.LastEvent().Details3, c.details3);
    const JsonValue sent = ParseJson(stats.LastEvent().Json);
    EXPECT_TRUE(sent.contains("crew") && sent.contains("quest")) << c.details3;
    EXPECT_FALSE(sent.contains("crew_tournament")) << c.details3;
  }

  Controller_Statistics::Instance()->ClansTournamentPostScores();
  EXPECT_EQ(stats.LastEvent().Name, id);
  EXPECT_EQ(stats.LastEvent().Details1, "crew_tournament");
  EXPECT_EQ(stats.LastEvent().Details2, "post_scores");
  EXPECT_EQ(stats.LastEvent().Details3, "post_scores");
  EXPECT_TRUE(ParseJson(stats.LastEvent().Json).contains("crew_tournament"));
  // The call that was silent before the join now reports. It differs from the post of scores in
  // its name, which is the tournament's and not the clan's id, but both carry the table
  // crew_tournament.
  Controller_Statistics::Instance()->ClansTournamentEnd("Cup");
  EXPECT_EQ(stats.LastEvent().Name, "Cup") << "the end is named after its tournament";
  EXPECT_EQ(stats.LastEvent().Details2, "crew_tournament_end");
  EXPECT_EQ(stats.LastEvent().Details3, "crew_tournament_end");
  const JsonValue data = ParseJson(stats.LastEvent().Json);
  EXPECT_TRUE(data.contains("crew_tournament"));
  EXPECT_FALSE(data.contains("tournament"));

  // A leave is reported, and the player's clans, asked again, tell the rest: it sends no signal of its own.
  int leaves = 0;
  const ListenerToken token = EventManager::Subscribe<Clans_LeaveClan>(this, [&](const Clans_LeaveClan&) { ++leaves; });
  Wait(Clan().LeaveClan(id));
  RunSeconds(1);
  // Unsubscribed before the checks, after one more second in which a late signal would still have
  // been counted.
  EventManager::Unsubscribe<Clans_LeaveClan>(token);
  EXPECT_EQ(stats.LastEvent().Details2, "join_leave");
  EXPECT_TRUE(Clan().CurrentPlayerClanId().empty());
  EXPECT_EQ(leaves, 0);
}

TEST_F(Clans, CreatingAClanRecordsItAndTheSummaryHoldsTheLoginCountry) {
  Start();
  Wait(Clan().CreateClan("Night Owls", false, Paris(0, 0), "English", "icon_2"));
  const auto clan = Clan().GetCurrentPlayerClan();
  ASSERT_TRUE(clan);
  EXPECT_EQ(Clan().CurrentPlayerClanId(), clan->GroupId);
  EXPECT_TRUE(Clan().IsPlayerOwnClan(clan->GroupId));
  const auto row = Store().QueryRow("SELECT summary FROM bc_groups WHERE group_id = ?", {clan->GroupId});
  ASSERT_TRUE(row);
  const JsonValue summary = ParseJson((*row)[0].Text());
  EXPECT_EQ(summary["countryCode"], *Clan().CountryCode());
  // The summary holds the level as its global index: Paris(0, 0) is stored as 0, and Paris(0, 1),
  // used for another clan below, as 1.
  EXPECT_EQ(summary["minLevel"], 0);
  EXPECT_EQ(summary["iconId"], "icon_2");
  EXPECT_TRUE(Clan().IconsContainerBundleWrapper()) << "the windows' bundle holds the clans' icons";
}

TEST_F(Clans, AJoinThePlayersLevelDoesNotOpenIsRefusedUnaskedAndASummaryChangeKeepsWhatItIsNotGiven) {
  Start();
  // Counts the join requests that really went out. The same number before and after the calls
  // proves that the refusal was decided in the game.
  const auto joins = [&] {
    return std::ranges::count_if(Http.Requests,
                                 [](const HttpRequest& r) { return r.Body.find("JOIN_GROUP") != std::string::npos; });
  };
  const std::string id = OpenClans().at(0)->GroupId;
  const auto row = Store().QueryRow("SELECT summary FROM bc_groups WHERE group_id = ?", {id});
  ASSERT_TRUE(row);
  JsonValue summary = ParseJson((*row)[0].Text());
  // 500 is far above what two wins open. The row is changed behind the controller's back, so the
  // clan must be read again; otherwise JoinClan would judge by its old copy and let the player in.
  summary["minLevel"] = 500;
  Store().Execute("UPDATE bc_groups SET summary = ? WHERE group_id = ?", {DumpJson(summary), id});
  Wait(Clan().ReadClanInfo(id));
  const auto before = joins();
  // A clan above the player's level and a clan that was never read are refused alike, with one
  // message. IsRejected is read without running a frame, so the refusal is immediate.
  for (const std::string& clan : {id, std::string("nowhere")}) {
    const auto join = Clan().JoinClan(clan);
    ASSERT_TRUE(join.IsRejected()) << clan;
    EXPECT_EQ(join.Error().Message(), "Can't join clan");
  }
  EXPECT_EQ(joins(), before) << "nothing was sent";

  // Without a level of its own the change keeps the clan's, and the country is never the changer's to set.
  Wait(Clan().CreateClan("Night Owls", false, Paris(0, 1), "English", "icon_2"));
  const std::string own = Clan().CurrentPlayerClanId();
  const auto created = Store().QueryRow("SELECT summary FROM bc_groups WHERE group_id = ?", {own});
  ASSERT_TRUE(created);
  const JsonValue original = ParseJson((*created)[0].Text());
  // A level of -1 stands for "not given": the clan was created with level 1 and keeps it, while
  // the language and the icon are replaced.
  Wait(Clan().UpdateGroupSummary(own, -1, "German", "icon_5", true));
  const auto changed = Store().QueryRow("SELECT summary FROM bc_groups WHERE group_id = ?", {own});
  const JsonValue now = ParseJson((*changed)[0].Text());
  EXPECT_EQ(now["minLevel"], original["minLevel"]);
  // The comparison with the original would also pass if both summaries lacked the field; the plain
  // number rules that out.
  EXPECT_EQ(now["minLevel"], 1);
  EXPECT_EQ(now["countryCode"], original["countryCode"]);
  EXPECT_EQ(now["language"], "German");
  EXPECT_EQ(now["iconId"], "icon_5");
}

TEST_F(Clans, ARequestToAClosedClanIsRecordedAndClearedWhenTheClanRejectsIt) {
  Start();
  Wait(Clan().RequestAvailableClans("", "", false, 1, 20, true));
  const auto closed = Clan().GetCachedAvailableClans("", "", false, 1, 20, true);
  ASSERT_FALSE(closed.empty());
  const std::string id = closed[0]->GroupId;
  // The join of a closed clan resolves although the player is not in: the result says that the
  // request is pending. The test then records the request, which is what later reads of the clan
  // are measured against.
  EXPECT_EQ(Wait(Clan().JoinClan(id)).joinResult, Controller_Clans::PendingRequestResult);
  Clan().SetLastClanRequest(id);
  Wait(Clan().ReadClanInfo(id));
  EXPECT_EQ(Clan().LastClanRequest(), id) << "still waiting";

  int declined = 0;
  const ListenerToken token = EventManager::Subscribe<Clans_Join_Request_Declined>(
      &Http, [&](const Clans_Join_Request_Declined&) { ++declined; });
  // With neither a pending row nor a member row left, the next read can only mean a refusal. An
  // acceptance also removes the pending row but adds a member row, as another test below does.
  Store().Execute("DELETE FROM bc_pending WHERE group_id = ?", {id});  // The clan's owner says no.
  Wait(Clan().ReadClanInfo(id));
  EventManager::Unsubscribe<Clans_Join_Request_Declined>(token);
  EXPECT_EQ(declined, 1);
  EXPECT_EQ(Clan().LastClanRequest(), "");
  EXPECT_EQ(Clan().CurrentPlayerClanId(), "");
}

/// Writes down the name of each event of its kind while it lives.
template <class E>
struct Hear {
  // The callback keeps a reference to the list, so the list must be declared before this object
  // and outlive it. Several of them may share one list, which then holds the names in the order
  // the events came.
  Hear(std::vector<std::string>& heard, const char* name)
      : Token(EventManager::Subscribe<E>(&heard, [&heard, name](const E&) { heard.push_back(name); })) {}
  ~Hear() { EventManager::Unsubscribe<E>(Token); }
  ListenerToken Token;
};

TEST_F(Clans, EachMembershipCheckSaysAtMostOneThingAndAnOpenJoinIsNoAcceptance) {
  Start();
  std::vector<std::string> heard;
  const Hear<Clans_Join> join(heard, "join");
  const Hear<Clans_Join_Request_Accepted> accepted(heard, "accepted");
  const Hear<Clans_Join_Request_Declined> declined(heard, "declined");
  const Hear<Clans_Current_Player_Kicked> kicked(heard, "kicked");
  const std::string open = OpenClans()[0]->GroupId;
  Wait(Clan().JoinClan(open));
  RunSeconds(1);
  Wait(Clan().ReadClanInfo(open));
  EXPECT_EQ(heard, std::vector<std::string>{"join"}) << "no request was asked of an open clan";

  const std::string profile = Controller_Brain_Cloud::Instance()->Connector().UserId();
  // The player's row vanishes without a leave having been asked for, and the forced listing no
  // longer names the clan. That difference is what gets told as a kick.
  Store().Execute("DELETE FROM bc_members WHERE group_id = ? AND profile_id = ?", {open, profile});
  Wait(Clan().RequestPlayerClans(true));
  EXPECT_EQ(heard.back(), "kicked");
  EXPECT_EQ(Clan().CurrentPlayerClanId(), "");

  Wait(Clan().RequestAvailableClans("", "", false, 1, 20, true));
  const std::string closed = Clan().GetCachedAvailableClans("", "", false, 1, 20, true)[0]->GroupId;
  Wait(Clan().JoinClan(closed));
  Clan().SetLastClanRequest(closed);
  // Forgets the join and the kick, so that the list compared below holds nothing but what the
  // acceptance caused.
  heard.clear();
  Store().Execute("DELETE FROM bc_pending WHERE group_id = ?", {closed});  // The owner lets the player in.
  Store().Execute("INSERT INTO bc_members VALUES (?, ?, 'MEMBER', 0)", {closed, profile});
  // Both ways of noticing the change are used in turn, the player's list and the clan itself.
  // Together they may tell one event, and the stored request has to be empty afterwards.
  Wait(Clan().RequestPlayerClans(true));
  Wait(Clan().ReadClanInfo(closed));
  EXPECT_EQ(heard, std::vector<std::string>{"accepted"}) << "no longer pending, but in: accepted, not declined";
  EXPECT_EQ(Clan().CurrentPlayerClanId(), closed);
  EXPECT_EQ(Clan().LastClanRequest(), "");
}

// The player starts with the clans' starting stickers, and a reward's stickers are added once each, in their order,
// and kept.
TEST_F(Clans, StickersComeWithTheStartAndWithRewardsOnceEach) {
  Start();
  EXPECT_EQ(Clan().SavedState().UserStickers, std::vector<std::string>{"wave"});
  EXPECT_FALSE(Clan().CanSendSticker("cat"));
  // Of the three, "wave" is held since the start and is skipped, so "cat" and "dog" are put behind
  // it in the order the reward names them.
  Controller_Progress::Instance()->ApplyReward(RewardInfo{.Stickers = {"cat", "wave", "dog"}}, 0, "test");
  EXPECT_EQ(Clan().SavedState().UserStickers, (std::vector<std::string>{"wave", "cat", "dog"}));
  EXPECT_TRUE(Clan().CanSendSticker("cat"));
  // An empty list is allowed and changes nothing, as the comparison after the restart shows.
  Clan().TryAddStickers({});
  RestartCooking();
  RunFrames(2);
  EXPECT_EQ(Clan().SavedState().UserStickers, (std::vector<std::string>{"wave", "cat", "dog"})) << "kept";
}

TEST_F(Clans, MembersAnswerAHelpRequestAndCollectingAddsCappedLivesOnce) {
  Start();
  const std::string id = OpenClans()[0]->GroupId;
  // Starts the four-hour cooldown. The limit is a question for the caller to ask, not a bar in the
  // sending: the request sent further down still goes out.
  Clan().UpdateLastAskedHelp();
  EXPECT_FALSE(Clan().CanAskHelpByTimeLimit());
  const std::string helpId = AskAndLetTheMembersAnswer(id);
  ASSERT_FALSE(helpId.empty());
  // Five is the max_lives_help of ClansDefs, and the list of helpers read below holds the same
  // number of different entries.
  EXPECT_EQ(Clan().GetHelpCountForMessage(helpId), 5);
  EXPECT_FALSE(Clan().IsPlayerAlreadySentHelp(helpId));
  // Each member who answered counts one help given; the player, who gave none, counts none.
  const std::vector<std::string> helpers = Clan().GetHelpData().at(helpId);
  ASSERT_EQ(helpers.size(), 5u);
  for (const std::string& helper : helpers) EXPECT_EQ(Clan().GetUserHelpCounter(helper, nullptr), 1) << helper;
  EXPECT_EQ(Clan().GetUserHelpCounter(Controller_Brain_Cloud::Instance()->Connector().UserId(), nullptr), 0);

  Controller_Lives& lives = *Controller_Lives::Instance();
  while (lives.Lives() > Controller_Lives::MaxLives() - 2) lives.DropLive();
  // At two below the maximum, three more lives would be one too many, so the cap has to cut in.
  // Afterwards the current request is empty and its count is 0, which leaves nothing to collect a
  // second time.
  Wait(Clan().ClaimClanHelp(id, helpId));
  RunSeconds(1);
  EXPECT_EQ(lives.Lives(), Controller_Lives::MaxLives()) << "three lives, capped at the most";
  EXPECT_EQ(Clan().CurHelpRequest(), "");
  EXPECT_EQ(Clan().GetHelpCountForMessage(helpId), 0);
}

/// The server closes the request before the lives come. Restarted from what a kill after any write left, with the
/// server as it may then have been, the player ends with the lives given once: by the start's replay, or by
/// collecting again where the request still shows as full.
TEST_F(Clans, AKillAtAnyPointOfACollectionLeavesItsLivesGivenOnce) {
  Start();
  const std::string id = OpenClans()[0]->GroupId;
  const std::string helpId = AskAndLetTheMembersAnswer(id);
  ASSERT_FALSE(helpId.empty());
  ASSERT_EQ(Clan().GetHelpCountForMessage(helpId), Clan().GetMaxHelpLivesCount());
  const int owed = LivesOwedByAHelp();
  ASSERT_LT(owed, Controller_Lives::MaxLives()) << "a second payment would show";

  // Taken before the collection, so that the server can be put back to a state in which the
  // request is still open.
  const std::string openData = (*Store().QueryRow("SELECT data FROM bc_groups WHERE group_id = ?", {id}))[0].Text();
  const auto isOpen = [&] {
    const auto row = Store().QueryRow("SELECT data FROM bc_groups WHERE group_id = ?", {id});
    return ParseJson((*row)[0].Text())["help_requests"].contains(helpId);
  };
  // Holds whether the request was open on the server at each step: first before any write, then at
  // each write of the profile, and at the end once more. With two writes there are three saved
  // states, 0 to 2, and four entries, so entry k belongs to state k and entry k + 1 to the moment
  // after it.
  std::vector<bool> openAtWrite{true};
  // Added before the collection begins; a write missed here would shift the entries against the
  // states, which the comparison of sizes would show.
  const ListenerToken watching =
      UserProfileSaveController::Written().Add([&](const std::string&) { openAtWrite.push_back(isOpen()); });
  const std::vector<std::string> states = KillStates([&] {
    Wait(Clan().ClaimClanHelp(id, helpId));
    RunSeconds(1);
  });
  UserProfileSaveController::Written().Remove(watching);
  openAtWrite.push_back(isOpen());
  EXPECT_EQ(Controller_Lives::Instance()->Lives(), owed);
  ASSERT_EQ(openAtWrite.size(), states.size() + 1);
  JsonValue closed = ParseJson(openData);
  // Made from the open data by removing this one request, so the two server states differ in
  // nothing else.
  closed["help_requests"].erase(helpId);

  for (size_t k = 0; k < states.size(); ++k) {
    // Killed between write k and the next, the server had or had not closed the request yet.
    for (const bool open : {true, false}) {
      // Skips a pairing that could not have happened. Open at write k and closed at k + 1 allows
      // both; open at both allows only "open"; closed at both allows only "closed".
      if (open ? !openAtWrite[k] : openAtWrite[k + 1]) continue;
      Store().Execute("UPDATE bc_groups SET data = ? WHERE group_id = ?", {open ? openData : DumpJson(closed), id});
      RestartFrom(states[k]);
      // The login after a restart may take several seconds, so this waits up to ten for it, and
      // one more second follows for whatever the start itself makes good.
      for (int i = 0; i < 10 && !Controller_Brain_Cloud::Instance()->Connector().AnonymousConnector->IsConnected(); ++i)
        RunSeconds(1);
      RunSeconds(1);
      // The chat, opened, reads the clan and offers its own full request for collection.
      Wait(Clan().ReadClanInfo(id));
      // Does what the open chat would do: collects if the request is still full. If the server has
      // closed it, the count is below the maximum and the start's replay must already have paid.
      if (Clan().GetHelpCountForMessage(helpId) >= Clan().GetMaxHelpLivesCount())
        Wait(Clan().ClaimClanHelp(id, helpId));
      RunSeconds(1);
      EXPECT_EQ(Controller_Lives::Instance()->Lives(), owed)
          << "after write " << k << " of " << states.size() - 1 << (open ? ", still open" : ", closed");
    }
  }
}

/// A collection whose answer was lost keeps its mark while the player asks again and collects the new request: the
/// next start gives the first one's lives, and neither request pays twice.
TEST_F(Clans, EachCollectionLeftUnansweredIsOwedOnItsOwn) {
  Start();
  const std::string id = OpenClans()[0]->GroupId;
  const std::string first = AskAndLetTheMembersAnswer(id);
  ASSERT_FALSE(first.empty());
  Controller_Lives& lives = *Controller_Lives::Instance();
  const int owed = LivesOwedByAHelp();
  ASSERT_LT(owed, Controller_Lives::MaxLives()) << "a second payment would show";

  // The server closes the request, but its answer never comes.
  const std::string row = (*Store().QueryRow("SELECT data FROM bc_groups WHERE group_id = ?", {id}))[0].Text();
  // The failing answer makes the claim reject, which Wait turns into the expected exception. The
  // errors it logs are taken out so that they do not count against the rest.
  Http.Answer("", {.Status = 503});
  EXPECT_THROW(Wait(Clan().ClaimClanHelp(id, first)), std::runtime_error);
  TakeErrors();
  Http.ClearAnswers();
  JsonValue closed = ParseJson(row);
  closed["help_requests"].erase(first);
  // Now the server has the request closed while the player has seen only a failure. The lives
  // stand at 1 as before: the payment is still owed.
  Store().Execute("UPDATE bc_groups SET data = ? WHERE group_id = ?", {DumpJson(closed), id});
  ASSERT_EQ(lives.Lives(), 1);

  // The cooldown of four hours has to pass before help may be asked for again. Lives grow back in
  // that time, so they are brought down to one again before the second collection.
  Skip(TimeSpan::FromHours(4));
  std::string second;
  const ListenerToken token = EventManager::Subscribe<NewChatMessage>(&Http, [&](const NewChatMessage& e) {
    if (Controller_Clans::GetContent_MessageType(*e.Message) == Content_MessageType::Help) second = e.Message->msgId;
  });
  Wait(Clan().SendClanChannelMessage(id, Controller_Clans::HelpRequestId, Content_MessageType::Help));
  RunSeconds(2);
  EventManager::Unsubscribe<NewChatMessage>(token);
  ASSERT_FALSE(second.empty());
  ASSERT_NE(second, first);
  Clan().SetCurHelpRequest(second);
  Skip(TimeSpan::FromMinutes(30));
  Wait(Clan().ReadClanInfo(id));
  ASSERT_EQ(Clan().GetHelpCountForMessage(second), Clan().GetMaxHelpLivesCount());
  while (lives.Lives() > 1) lives.DropLive();  // the hours gave some back
  // Pays for the second request alone: from one life to the owed total and no further, so the
  // first one's mark is neither paid here nor lost.
  Wait(Clan().ClaimClanHelp(id, second));
  RunSeconds(1);
  EXPECT_EQ(lives.Lives(), owed);

  while (lives.Lives() > 1) lives.DropLive();
  // The start finds the mark of the first request and pays it. From one life the total is reached
  // again, which shows that the second request was not paid along with it.
  RestartCooking();
  for (int i = 0; i < 10 && !Controller_Brain_Cloud::Instance()->Connector().AnonymousConnector->IsConnected(); ++i)
    RunSeconds(1);
  RunSeconds(1);
  EXPECT_EQ(Controller_Lives::Instance()->Lives(), owed) << "the first request's lives, at the start";

  // A view of the clan from before either was collected pays neither again, nor does a later start.
  Wait(Clan().ClaimClanHelp(id, first));
  Wait(Clan().ClaimClanHelp(id, second));
  RestartCooking();
  RunSeconds(3);
  EXPECT_EQ(Controller_Lives::Instance()->Lives(), owed);
}

TEST_F(Clans, ANoticeMayOnlyNameItsSenderAndARenameKeepsTheNameLimit) {
  Start();
  Wait(Clan().CreateClan("Short", true, Paris(0, 0), "English", "icon_1"));
  const std::string id = Clan().CurrentPlayerClanId();
  const std::string me = Controller_Clans::PlayerId();
  // In a membership notice the player named comes first and the key second; in a pass notice, as
  // below, the player named comes third. The check on the sender has to look in the right place
  // for each.
  Wait(Clan().SendClanChannelMessage(id, "", Content_MessageType::Notice,
                                     std::vector<std::string>{me, Controller_Clans::PlayerJoinMessageKey}));
  const Promise<> forged = Clan().SendClanChannelMessage(
      id, "", Content_MessageType::Notice, std::vector<std::string>{"BattlePassPremium", "crown", "npc-0-3"});
  // Runs the frames by hand, because Wait would throw on the rejection that is expected here.
  for (int frame = 0; frame < 60 && forged.IsPending(); ++frame) RunFrames();
  EXPECT_TRUE(forged.IsRejected());
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("A notice may only name its sender")));

  // One character past the limit is refused before anything is sent.
  const size_t sent = Http.Requests.size();
  // Blanks and signs count: 9 + 1 + 7 makes 17, one over the limit of ClansDefs, while the name
  // accepted below has 7 + 1 + 7 + 1 = 16.
  const Promise<> tooLong = Clan().RenameClan(id, "Seventeen letters");
  EXPECT_TRUE(tooLong.IsRejected());
  EXPECT_EQ(Http.Requests.size(), sent);
  Wait(Clan().RenameClan(id, "Sixteen letters!"));
  EXPECT_EQ(Clan().TryGetCachedClan(id)->Name, "Sixteen letters!");
}

TEST_F(Clans, AJoinCopiesTheClansScoresAndAFinishedCupAddsToItsBoards) {
  Start();
  const auto found = OpenClans();
  const std::string id = found[0]->GroupId;
  Wait(Clan().JoinClan(id));
  RunSeconds(1);
  // The expected score is read from the server's own table, so the test does not depend on what
  // the made-up world gives this clan.
  const auto overall = Store().QueryRow(
      "SELECT score FROM bc_group_scores WHERE board = 'Clan_WorldWide_Overall' AND group_id = ?", {id});
  ASSERT_TRUE(overall);
  EXPECT_EQ(Clan().OverallScore(), (*overall)[0].Integer());
  EXPECT_GT(Clan().WeeklyScore(), 0);

  const auto before = Wait(Clan().RequestCompositeLeaderboard(LeaderboardType::WorldClanThisWeek));
  // Returns nothing to wait for, hence the second that follows. The cache must then be cleared, or
  // the next request would show the page from before the points.
  Clan().PostPlayerTournamentScores(5000);
  RunSeconds(1);
  Clan().ClearLeaderboardsCache();
  const auto after = Wait(Clan().RequestCompositeLeaderboard(LeaderboardType::WorldClanThisWeek));
  ASSERT_EQ(after.size(), before.size()) << "the clan was on the page, and stays there once";
  EXPECT_EQ(after[0].groupId, id) << "5000 points lead the week";
  EXPECT_EQ(Clan().TryGetPlayerClanCountryLeaderboardId(LeaderboardType::MyCountryClan),
            "Clan_Country_Overall_" + *Clan().CountryCode());
}

// A login that names no country leaves the country's boards under "null"; the world's boards name none.
TEST_F(Clans, ABoardOfTheCountryWithoutACountryIsTheNullCountrys) {
  Start();
  // Fired by hand with an empty user record, which replaces the country known from the real login
  // by none.
  EventManager::Fire(BrainCloudLoginSuccess{std::make_shared<Dto::UserInfo>(), ConnectorType::Anonymous});
  ASSERT_FALSE(Clan().CountryCode());
  EXPECT_EQ(Clan().TryGetPlayerClanCountryLeaderboardId(LeaderboardType::MyCountryClan), "Clan_Country_Overall_null");
  EXPECT_EQ(Clan().TryGetPlayerClanCountryLeaderboardId(LeaderboardType::MyCountryClanThisWeek),
            "Clan_Country_Rotation_null");
  EXPECT_EQ(Clan().TryGetPlayerClanCountryLeaderboardId(LeaderboardType::WorldClanThisWeek), "Clan_WorldWide_Rotation");
  // A kind of board that is no clan board of the country or the world has no id, and gives an
  // empty text instead of an error value.
  EXPECT_EQ(Clan().TryGetPlayerClanCountryLeaderboardId(LeaderboardType::CompetitiveClan), "");
  TakeErrors();
}

TEST_F(Clans, TheWorldsBoardsHoldClansOfOtherCountriesBesideTheCountrysOwn) {
  Start();
  const auto found = OpenClans();
  Wait(Clan().JoinClan(found[0]->GroupId));
  RunSeconds(1);
  for (const auto& [country, world] : {std::pair{LeaderboardType::MyCountryClan, LeaderboardType::WorldClan},
                                       {LeaderboardType::MyCountryClanThisWeek, LeaderboardType::WorldClanThisWeek}}) {
    std::set<std::string> countryIds, worldIds;
    for (const auto& entry : Wait(Clan().RequestCompositeLeaderboard(country))) countryIds.insert(entry.groupId);
    for (const auto& entry : Wait(Clan().RequestCompositeLeaderboard(world))) worldIds.insert(entry.groupId);
    // std::ranges::includes needs both sides sorted, which the two sets guarantee; they also drop
    // a clan that is listed twice.
    EXPECT_TRUE(std::ranges::includes(worldIds, countryIds)) << "the country's clans are of the world too";
    // Asks for at least four clans from elsewhere, so that one or two strays would not pass for a
    // world's board.
    EXPECT_GT(worldIds.size(), countryIds.size() + 3) << "and the world has more";
  }
}

}  // namespace

namespace {

TEST_F(Clans, ThePlayersClansStayFreshForAnHourAndSearchPagesAreKeptByTheirCriteria) {
  Start();
  const auto listings = [&] {
    return Http.Count("/dispatcherv2")
               ? static_cast<int>(std::ranges::count_if(
                     Http.Requests,
                     [](const HttpRequest& r) { return r.Body.find("LIST_GROUPS_WITH_MEMBER") != std::string::npos; }))
               : 0;
  };
  // Only sets the starting point: whether this call sends anything depends on what Start has
  // already loaded, so the count is taken after it.
  Wait(Clan().RequestPlayerClans(false));
  const int first = listings();
  Wait(Clan().RequestPlayerClans(false));
  EXPECT_EQ(listings(), first) << "fresh within the hour";
  Wait(Clan().RequestPlayerClans(true));
  EXPECT_EQ(listings(), first + 1);

  // An unforced ask while a listing is on its way waits for it rather than answering with the old list.
  const std::string id = OpenClans().at(0)->GroupId;
  Wait(Clan().JoinClan(id));
  RunFrames(30);
  // With the old list gone, the unforced call cannot answer from the cache. Waiting for it alone
  // must be enough for the player's clan to be known again.
  Clan().ResetCachedPlayerClans();
  const auto forced = Clan().RequestPlayerClans(true);
  const auto unforced = Clan().RequestPlayerClans(false);
  EXPECT_TRUE(unforced.IsPending());
  Wait(unforced);
  ASSERT_TRUE(Clan().GetCurrentPlayerClan());
  EXPECT_EQ(Clan().GetCurrentPlayerClan()->GroupId, id);

  // A search that is rebuilt for the next call still finds its page.
  OpenClans();
  EXPECT_FALSE(Clan().GetCachedAvailableClans("", "", true, 1, 20, true).empty());
  // Page 2, and the closed clans, were never asked for. The cache says so with an empty list and
  // does not fall back on the page it has.
  EXPECT_TRUE(Clan().GetCachedAvailableClans("", "", true, 2, 20, true).empty());
  EXPECT_TRUE(Clan().GetCachedAvailableClans("", "", false, 1, 20, true).empty());
  Clan().ResetCachedAvailableClans();
  EXPECT_TRUE(Clan().GetCachedAvailableClans("", "", true, 1, 20, true).empty());
}

// The list offers only clans with room for the joiner and one more, and none that asks for a higher level.
TEST_F(Clans, TheJoinListAsksOnlyForClansWithRoomThatThePlayersLevelOpens) {
  Start();
  OpenClans();
  // Searched from the end, so the latest listing is found and not one from an earlier request.
  // That is also why "not found" is compared with rend().
  const auto listing = std::ranges::find_if(Http.Requests | std::views::reverse, [](const HttpRequest& r) {
    return r.Body.find("LIST_GROUPS_PAGE") != std::string::npos;
  });
  ASSERT_NE(listing, Http.Requests.rend());
  const JsonValue criteria = ParseJson(listing->Body)["messages"][0]["data"]["context"]["searchCriteria"];
  // The bound is strict. With thirty members at most the value is 29, so clans of up to 28 are
  // offered; one with 29 would have room for the joiner and nobody else.
  EXPECT_EQ(criteria["memberCount"]["$lt"], Clan().GetMaxMembersCount() - 1);
  EXPECT_EQ(criteria["summaryData.minLevel"]["$lt"], Controller_Progress::Instance()->MaxLevelGlobalIndex());
  EXPECT_EQ(criteria["isOpenGroup"], true);
}

// A help request outlives its cooldown only in the chat's history: past it the window may hide it.
TEST_F(Clans, OnlyAHelpRequestOlderThanTheHelpCooldownMayBeHidden) {
  Start();
  const TimeSpan cooldown = TimeSpan::FromSeconds(Clan().ClansSettings()->HoursToNextLiveHelp.Sec());
  // Pins the setting to four hours, so the ages used below are known to lie on the intended side
  // of it.
  ASSERT_EQ(cooldown, TimeSpan::FromHours(4));
  const DateTime now = Controller_Time::Instance()->ServerTime();
  // Builds a message as old as wanted by counting back from the server's time. The date is in Unix
  // milliseconds, and the kind is given by its name as in a real message.
  const auto message = [&](Content_MessageType type, TimeSpan age) {
    Dto::ChannelMessage sent;
    sent.date = static_cast<uint64_t>((now - age).ToUnixMilliseconds());
    sent.content = Dto::Content_Message{.content_type = std::string(EnumName(type))};
    return sent;
  };
  const TimeSpan minute = TimeSpan::FromMinutes(1);
  EXPECT_FALSE(Clan().CanHideHelpRequestMessage(message(Content_MessageType::Help, cooldown - minute)));
  EXPECT_TRUE(Clan().CanHideHelpRequestMessage(message(Content_MessageType::Help, cooldown + minute)));
  EXPECT_FALSE(Clan().CanHideHelpRequestMessage(message(Content_MessageType::Message, cooldown + minute)));
  // The comparison is strict: four hours exactly is not yet older, four hours and one second is.
  // No frame runs after the time was read, so the age stays exact.
  EXPECT_FALSE(Clan().CanHideHelpRequestMessage(message(Content_MessageType::Help, cooldown))) << "exactly that old";
  EXPECT_TRUE(
      Clan().CanHideHelpRequestMessage(message(Content_MessageType::Help, cooldown + TimeSpan::FromSeconds(1))));
}

TEST_F(Clans, MessageKindsReadInAnyCaseAndAnUnknownOneIsAPlainMessage) {
  const std::pair<const char*, Content_MessageType> cases[] = {
      {"Help", Content_MessageType::Help},
      {"hElP", Content_MessageType::Help},
      {"BattlePassNotice", Content_MessageType::BattlePassNotice},
      {"sticker", Content_MessageType::Sticker},
  };
  for (const auto& [text, kind] : cases) EXPECT_EQ(Content_MessageTypeFactory::Parse(text), kind) << text;
  // The known words must have logged nothing. Taking the errors here also means that the check
  // after "Shout" sees that one error and no other.
  EXPECT_TRUE(TakeErrors().empty());
  EXPECT_EQ(Content_MessageTypeFactory::Parse("Shout"), Content_MessageType::Message);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Shout")));
  EXPECT_EQ(Content_MessageTypeFactoryExtensions::ConvertToString(Content_MessageType::BattlePassNotice),
            "BattlePassNotice");
  EXPECT_EQ(Content_MessageTypeFactoryExtensions::ConvertToString(static_cast<Content_MessageType>(9)), "9");

  // A clan whose block lacks the counters reads with empty ones.
  const auto block = FromJson<Container_Cooking_Group_Data>(R"({"help_requests": {"m1": ["p1", "p2"]}})");
  EXPECT_EQ(block.help_requests.at("m1").size(), 2u);
  EXPECT_EQ(block.help_requests_counters.total_count, 0);
  EXPECT_TRUE(block.help_requests_counters.user_help_count_days_split.empty());
  const auto counted = FromJson<Container_Cooking_Group_Data>(
      R"({"help_requests_counters": {"total_count": 3, "user_help_count": {"p1": 3},)"
      R"("total_count_days_split": {"d1": 2, "d2": 1}, "user_help_count_days_split": {"p1": {"d1": 2, "d2": 1}}}})");
  const Counters_Help& counters = counted.help_requests_counters;
  EXPECT_EQ(counters.total_count, 3);
  EXPECT_EQ(counters.user_help_count.at("p1"), 3);
  // One function adds up the days of the clan's split and of a single player's: 2 + 1 gives 3 for
  // both. A missing split, passed as null, counts as 0.
  EXPECT_EQ(Controller_Clans::GetTotalCountInCounterSplit(&counters.total_count_days_split), 3);
  EXPECT_EQ(Controller_Clans::GetTotalCountInCounterSplit(&counters.user_help_count_days_split.at("p1")), 3);
  EXPECT_EQ(Controller_Clans::GetTotalCountInCounterSplit(nullptr), 0);
}

// A sign-in change drops the session until the next login; a look at the clans in between is refused. That is no
// error, and the next login asks for the member's clan again.
TEST_F(Clans, AListRefusedForWantOfASessionIsAskedAgainAtTheNextLogin) {
  Start();
  const std::string id = OpenClans().at(0)->GroupId;
  Wait(Clan().JoinClan(id));
  RunSeconds(1);
  ASSERT_EQ(Clan().CurrentPlayerClanId(), id);
  const auto listings = [&] {
    return std::ranges::count_if(Http.Requests, [](const HttpRequest& r) {
      return r.Body.find("LIST_GROUPS_WITH_MEMBER") != std::string::npos;
    });
  };

  // Ends the session at once, which the next line confirms. The new login has to wait for the
  // spacing between login calls, and the listing below falls into that gap.
  EventManager::Fire(Social_LoggedInChange{});
  ASSERT_FALSE(Controller_Brain_Cloud::Instance()->Connector().AnonymousConnector->IsConnected());
  const auto refused = Clan().RequestPlayerClans(true);
  refused.Catch([](const Failure&) {});
  RunFrames();
  EXPECT_TRUE(refused.IsRejected());
  EXPECT_TRUE(TakeErrors().empty());
  // Counted after the refused call, so that only listings caused by the new login can raise it.
  const auto before = listings();

  // Longer than the ten seconds that login calls are kept apart, with time left for the login and
  // the listing after it.
  RunSeconds(15);
  ASSERT_TRUE(Controller_Brain_Cloud::Instance()->Connector().AnonymousConnector->IsConnected());
  EXPECT_GT(listings(), before) << "asked again after the login";
  ASSERT_TRUE(Clan().GetCurrentPlayerClan());
  EXPECT_EQ(Clan().GetCurrentPlayerClan()->GroupId, id);
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(Clans, TheHelpCooldownIsToldEveryFrameAndIsZeroOnceOver) {
  Start();
  std::vector<TimeDelta> heard;
  const ListenerToken token = EventManager::Subscribe<Clans_ClansAskHelpTimerChange>(
      this, [&](const Clans_ClansAskHelpTimerChange& e) { heard.push_back(e.Timer); });
  RunFrames(3);
  // Three frames must give exactly three events, each with a zero time; silence while there is
  // nothing to wait for would fail here.
  EXPECT_EQ(heard, std::vector<TimeDelta>(3, TimeDelta())) << "never asked: nothing to wait for, told all the same";

  Clan().UpdateLastAskedHelp();
  heard.clear();
  RunFrames();
  ASSERT_EQ(heard.size(), 1u);
  // Just under four hours, since a frame has passed since the request. The tolerance of 0.01 hours
  // is 36 seconds.
  EXPECT_NEAR(heard[0].Span.TotalHours(), 4, 0.01);

  // One hour past the end, so plain subtraction would give minus one hour; the events must say
  // zero instead.
  Skip(TimeSpan::FromHours(5));
  heard.clear();
  RunFrames(2);
  EventManager::Unsubscribe<Clans_ClansAskHelpTimerChange>(token);
  EXPECT_EQ(heard, std::vector<TimeDelta>(2, TimeDelta())) << "never below zero";
}

// The back end's "feature disabled" turns clans off for this run; it is told as out of reach twice, once for the
// switch and once for the failed list, and each time the controller asks for the player's clans again.
TEST_F(Clans, AClanFeatureSwitchedOffByTheBackEndIsToldAsOutOfReachTwice) {
  Start();
  ASSERT_TRUE(Clan().IsAvailable());
  int told = 0;
  const ListenerToken token =
      EventManager::Subscribe<Clans_NotAvailable>(this, [&](const Clans_NotAvailable&) { ++told; });
  // This answer stays in place while the controller asks again, so the repeated listings are
  // refused as well. Even so only two notices are told in the three frames.
  Http.Answer("dispatcherv2", HttpResponse{.Status = 200, .Body = R"({"responses":[{"status":403,"reason_code":900001,
      "status_message":"disabled"}]})"});
  const int before = Http.Count("dispatcherv2");
  const auto refused = Clan().RequestPlayerClans(true);
  refused.Catch([](const Failure&) {});
  RunFrames(3);
  EventManager::Unsubscribe<Clans_NotAvailable>(token);
  Http.ClearAnswers();
  EXPECT_TRUE(refused.IsRejected());
  EXPECT_EQ(told, 2);
  EXPECT_FALSE(Clan().IsAvailable()) << "off for the player until the game starts again";
  // A minimum of three: the listing made by the test, and one more for each of the two notices.
  EXPECT_GE(Http.Count("dispatcherv2") - before, 3) << "the list, then once more for each notice";
  TakeErrors();
}

TEST_F(Clans, AfterTheChannelDropsTheReconnectionDeliversWhatWasMissedOnce) {
  Start();
  const std::string id = OpenClans()[0]->GroupId;
  Wait(Clan().JoinClan(id));
  Wait(Clan().ConnectToClanChatChannel(id));
  std::vector<std::string> seen;
  const ListenerToken token = EventManager::Subscribe<NewChatMessage>(
      &Http, [&](const NewChatMessage& e) { seen.push_back(e.Message->msgId); });
  Wait(Clan().SendClanChannelMessage(id, "one", Content_MessageType::Message));
  RunSeconds(1);
  ASSERT_EQ(seen.size(), 1u);

  // The channel drops: polls fail until the network comes back.
  Http.Answer("POLL_IN_PROCESS", HttpResponse::Failed(HttpFailure::Connection, "down"));
  Http.Answer("dispatcherv2", HttpResponse::Failed(HttpFailure::Connection, "down"));
  RunSeconds(1);
  Http.ClearAnswers();
  Wait(Clan().SendClanChannelMessage(id, "two", Content_MessageType::Message));
  // The line "two" is stored on the server but cannot be pushed. Two seconds are less than the
  // five a reconnection waits, so nothing new may have been seen; five more seconds then pass that
  // limit.
  RunSeconds(2);
  EXPECT_EQ(seen.size(), 1u) << "no channel, no push";
  RunSeconds(5);
  EventManager::Unsubscribe<NewChatMessage>(token);
  // At least two, since members may have spoken as well. The history brought by the reconnection
  // also holds the first line, which must be recognised and left out.
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(std::ranges::count(seen, seen[0]), 1) << "the first line is not delivered again";
  TakeErrors();
}

// What the chat sends: a post kept in the channel's history with its text, kind and parameters, a connection asking
// for as many recent lines as the caller wants, and the subscribed channels of the kind asked for.
TEST_F(Clans, TheChatAsksForWhatItNeedsInTheBackEndsOwnNames) {
  Start();
  const std::string id = OpenClans()[0]->GroupId;
  Wait(Clan().JoinClan(id));
  // Goes through all the requests and keeps the data of the last message with this operation, as
  // one packet can carry several. The text search comes first, so that only bodies that mention
  // the operation are parsed.
  const auto sent = [&](const char* operation) {
    JsonValue data;
    for (const HttpRequest& request : Http.Requests) {
      if (request.Body.find(operation) == std::string::npos) continue;
      const JsonValue packet = ParseJson(request.Body);
      for (const JsonValue& message : packet["messages"])
        if (message["operation"] == operation) data = message["data"];
    }
    return data;
  };
  // A chat service beside the controller's own, so that the arguments seen in the requests are the
  // test's: 7 lines here, whatever number the controller asks for.
  ChatService chat(BrainCloudWrapperHolder::Instance());
  const std::string channel = Controller_Clans::GetClanChatChannelId(id);
  Wait(chat.ConnectToChannel(channel, 7));
  Wait(chat.SendMessage(channel, "Hi", "Sticker", std::vector<std::string>{"wave"}));
  Wait(chat.GetSubscribedChannels("gr"));
  EXPECT_EQ(sent("CHANNEL_CONNECT"), (JsonValue{{"channelId", channel}, {"maxReturn", 7}}));
  const JsonValue post = sent("POST_CHAT_MESSAGE");
  EXPECT_EQ(post["channelId"], channel);
  EXPECT_EQ(post["recordInHistory"], true);
  EXPECT_EQ(post["content"],
            (JsonValue{{"content_type", "Sticker"}, {"custom_params", JsonValue::array({"wave"})}, {"text", "Hi"}}));
  EXPECT_EQ(sent("GET_SUBSCRIBED_CHANNELS"), (JsonValue{{"channelType", "gr"}}));
  // The shared back-end instance lives on after this local service, so the chat is closed before
  // it goes out of scope.
  chat.Reset();
}

// A channel whose real-time connection never came up fails its connection and is not tried again: only a drop of a
// connection that stood brings a reconnection.
TEST_F(Clans, AChannelWhoseConnectionNeverCameUpFailsAndIsNotTriedAgain) {
  Start();
  const std::string id = OpenClans()[0]->GroupId;
  Wait(Clan().JoinClan(id));
  ChatService chat(BrainCloudWrapperHolder::Instance());
  // Set before the connection is asked for, so the channel has never stood when it fails.
  Http.Answer("dispatcherv2", HttpResponse::Failed(HttpFailure::Connection, "down"));
  const auto connected = chat.ConnectToChannel(Controller_Clans::GetClanChatChannelId(id), 100);
  connected.Catch([](const Failure&) {});
  // The test drives its own service by hand, with one Update after each frame; its timers and
  // retries would not move without it.
  for (int i = 0; i < 120 && connected.IsPending(); ++i) {
    RunFrames(1);
    chat.Update();
  }
  Http.ClearAnswers();
  EXPECT_TRUE(connected.IsRejected());
  ASSERT_TRUE(chat.State());
  // The state is left as "in progress" with no wish to reconnect. Together the two flags keep
  // later updates from starting another attempt.
  EXPECT_TRUE(chat.State()->IsConnectionInProgress);
  EXPECT_FALSE(chat.State()->ShouldReconnect);
  const auto asked = Http.Requests.size();
  // As many frames as another test here allows for a reconnection to show up, so an attempt would
  // have had its chance to happen.
  for (int i = 0; i < 600; ++i) {
    RunFrames(1);
    chat.Update();
  }
  // Looks only at the requests sent after the failure; the first attempt is itself a
  // CHANNEL_CONNECT and must not be counted.
  EXPECT_TRUE(std::none_of(
      Http.Requests.begin() + static_cast<std::ptrdiff_t>(asked), Http.Requests.end(),
      [](const HttpRequest& request) { return request.Body.find("CHANNEL_CONNECT") != std::string::npos; }));
  chat.Reset();
  TakeErrors();
}

// A dropped channel is asked for again only over a network, after five seconds of it, and never once it is left.
TEST_F(Clans, AReconnectionWaitsForTheNetworkAndALeftChannelIsNotAskedForAgain) {
  // A device whose network can be switched by a flag. Install takes ownership and hands back a
  // reference, through which the test flips the flag later.
  struct SwitchedDevice final : Device {
    bool IsNetworkReachable() const override { return IsOnline; }
    bool IsOnline = true;
  };
  SwitchedDevice& device = Device::Install(std::make_unique<SwitchedDevice>());
  Start();
  const std::string id = OpenClans()[0]->GroupId;
  Wait(Clan().JoinClan(id));
  Wait(Clan().ConnectToClanChatChannel(id));
  const auto connects = [&] {
    return std::ranges::count_if(Http.Requests, [](const HttpRequest& request) {
      return request.Body.find("CHANNEL_CONNECT") != std::string::npos;
    });
  };
  // Makes the channel drop and leaves the services working again, so whatever happens next depends
  // on the network flag and the waiting time and not on failing answers.
  const auto drop = [&] {
    Http.Answer("POLL_IN_PROCESS", HttpResponse::Failed(HttpFailure::Connection, "down"));
    Http.Answer("dispatcherv2", HttpResponse::Failed(HttpFailure::Connection, "down"));
    RunSeconds(1);
    Http.ClearAnswers();
  };

  // The network goes first, then the channel. In the twenty seconds that follow, four times the
  // usual wait, no reconnection may be tried.
  device.IsOnline = false;
  drop();
  const auto asked = connects();
  RunSeconds(20);
  EXPECT_EQ(connects(), asked) << "no network, no reconnection";
  device.IsOnline = true;
  // The five seconds are counted from the network's return and not from the drop: after 4.5
  // nothing has been sent, after 5.5 exactly one connection.
  RunSeconds(4.5);
  EXPECT_EQ(connects(), asked) << "the network's first five seconds go first";
  RunSeconds(1);
  EXPECT_EQ(connects(), asked + 1);
  RunSeconds(1);

  drop();
  // Leaves while a reconnection is due, so the waiting attempt has to be called off along with the
  // channel.
  Wait(Clan().DisconnectFromClanChatChannel(id));
  const auto left = connects();
  RunSeconds(20);
  EXPECT_EQ(connects(), left) << "a channel left is not asked for again";
  TakeErrors();
}

// A line missed during a drop can come by the new channel's push while the reconnection's history, which holds it
// too, is still on its way: it shows once.
TEST_F(Clans, ALineMissedDuringADropShowsOnceThoughItComesByPushBeforeTheHistory) {
  Start();
  const std::string id = OpenClans()[0]->GroupId;
  Wait(Clan().JoinClan(id));
  ChatService chat(BrainCloudWrapperHolder::Instance());
  const auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      RunFrames(1);
      chat.Update();
    }
  };
  Wait(chat.ConnectToChannel(Controller_Clans::GetClanChatChannelId(id), 100));
  Http.Answer("POLL_IN_PROCESS", HttpResponse::Failed(HttpFailure::Connection, "down"));
  Http.Answer("dispatcherv2", HttpResponse::Failed(HttpFailure::Connection, "down"));
  // Runs with both kinds of traffic failing until the service itself wants to reconnect, which is
  // checked before the test goes on.
  frames(60);
  Http.ClearAnswers();
  ASSERT_TRUE(chat.State() && chat.State()->ShouldReconnect);
  Wait(chat.SendMessage(Controller_Clans::GetClanChatChannelId(id), "missed", "Message", std::nullopt));
  // The sending gives the test no id to work with, so the newest row of the message table supplies
  // it.
  const auto row = Store().QueryRow("SELECT msg_id FROM bc_messages ORDER BY seq DESC LIMIT 1");
  ASSERT_TRUE(row);
  const std::string missed = (*row)[0].Text();

  std::vector<std::string> seen;
  const ListenerToken token = EventManager::Subscribe<NewChatMessage>(
      &Http, [&](const NewChatMessage& e) { seen.push_back(e.Message->msgId); });
  // The channel is back and the history asked for, not yet answered.
  const auto historyPending = [&] {
    const ChatService::ChatChannelState* state = chat.State();
    return state && !state->ShouldReconnect && !state->IsConnectionInProgress && state->RecordedMessages.empty();
  };
  for (int i = 0; i < 600 && !historyPending(); ++i) frames(1);
  ASSERT_TRUE(historyPending());
  // The push carries nothing but the id, so it is by the id alone that the copy in the history is
  // known to be the same line.
  chat.OnChatMessage(
      DumpJson(JsonValue{{"service", "chat"}, {"operation", "INCOMING"}, {"data", {{"msgId", missed}}}}));
  frames(120);
  EventManager::Unsubscribe<NewChatMessage>(token);
  // Without the history the count of one below would prove nothing, as there would have been no
  // second copy to leave out.
  EXPECT_FALSE(chat.State()->RecordedMessages.empty()) << "the history came";
  EXPECT_EQ(std::ranges::count(seen, missed), 1);
  chat.Reset();
  TakeErrors();
}

TEST_F(Clans, TheSavedRecordKeepsItsFieldsAndANewPlayersJoinDateIsTheEarliest) {
  Start();
  const XmlDocument document = XmlDocument::Parse("<root/>");
  Clan().Save(document.Root());
  // A player who never joined still gets a date written, the earliest there is, so the attribute
  // is never simply absent.
  EXPECT_EQ(document.Root().GetAttrValue("clan_join_date_time", ""), "-62135596800");
  Clan().SetLastClanRequest("clan-3");
  // The stickers of a cooking reward.
  Controller_Progress::Instance()->ApplyReward({.Stickers = {"heart", "wave"}}, 0, "test");
  const XmlDocument again = XmlDocument::Parse("<root/>");
  Clan().Save(again.Root());
  // Changed between saving and loading, so the value found afterwards can only have come from the
  // saved node.
  Clan().SetLastClanRequest("");
  Clan().Load(again.Root());
  EXPECT_EQ(Clan().LastClanRequest(), "clan-3");
  EXPECT_EQ(Clan().SavedState().UserStickers, (std::vector<std::string>{"wave", "heart"}));

  // A save that kept one help mark at most, in attributes.
  Clan().Load(XmlDocument::Parse(R"(<root claiming_help="m9" claiming_help_group="g1" collected_help="m8"/>)").Root());
  EXPECT_EQ(Clan().SavedState().ClaimingHelp, (std::map<std::string, std::string>{{"m9", "g1"}}));
  EXPECT_EQ(Clan().SavedState().CollectedHelp, std::vector<std::string>{"m8"});
}

}  // namespace

namespace {

// A well-formed notice of a bought pass: the sender and the third parameter name the same buyer.
// Tests that need a forged one change the sender and leave the parameters alone.
Dto::ChannelMessage PassNotice(const std::string& id, const std::string& buyer) {
  Dto::ChannelMessage message;
  message.msgId = id;
  message.from.id = buyer;
  message.content = Dto::Content_Message{"Notice", std::vector<std::string>{"BattlePassPremium", "crown", buyer}, ""};
  return message;
}

TEST_F(Clans, AnOldRequestThatCannotBeClosedIsForgotten) {
  Start();
  Clan().SetCurHelpRequest("m-old");
  int outOfReach = 0;
  const ListenerToken token =
      EventManager::Subscribe<Clans_NotAvailable>(&Http, [&](const Clans_NotAvailable&) { ++outOfReach; });
  const auto closed = Clan().RemoveHelpMessage("clan-nowhere", "m-old");
  for (int frame = 0; frame < 600 && closed.IsPending(); ++frame) RunFrames();
  EventManager::Unsubscribe<Clans_NotAvailable>(token);
  EXPECT_TRUE(closed.IsRejected());
  // The stored request goes although closing it was rejected; if it stayed, the player would be
  // tied to a request that nobody can close.
  EXPECT_EQ(Clan().CurHelpRequest(), "") << "a new request may be asked for";
  EXPECT_GE(outOfReach, 1);
  TakeErrors();
}

TEST_F(Clans, ABoughtPremiumPassIsToldToThePlayersClanOnceARun) {
  // The art and the event's configuration have to be there before the campaign starts and reads
  // them. Start is not used because this test needs the battle_pass switch as well.
  AddPackagedBundle("pass_art");
  AddFile("Configs/Events/BattlePassConfig.xml", R"xml(<root>
    <common unlock_level="(Paris,0,0)"/>
    <event cfg_ver="2" name="Pass" start="2027-01-03 10-00" duration="4320" main_bundle="pass_art" decorations="Harvest">
      <reward_point value="10"><reward_type><reward real="2"/></reward_type></reward_point>
    </event>
  </root>)xml");
  StartCampaign(ClansDefs, {}, "cfg_ver='7' braincloud='true' braincloud_clans='true' battle_pass='true'");
  Win(Paris(0, 0));
  Win(Paris(0, 1));
  RunSeconds(2);
  const auto told = [&] {
    std::vector<JsonValue> notices;
    for (const HttpRequest& request : Http.Requests) {
      if (request.Body.find("BattlePassPremium") == std::string::npos) continue;
      const JsonValue sent = ParseJson(request.Body)["messages"][0]["data"];
      // The content may be sent as an object or as a text that holds JSON; both are brought to the
      // same form before they are compared.
      notices.push_back(sent["content"].is_string() ? ParseJson(sent["content"].get<std::string>()) : sent["content"]);
    }
    return notices;
  };
  // Fired with no clan to tell. It must not use up the one notice a run allows, since the first
  // event after the join is still expected to send one.
  EventManager::Fire(BattlePass_PremiumActivated{});
  RunSeconds(1);
  EXPECT_TRUE(told().empty()) << "nobody to tell outside a clan";

  const std::string id = OpenClans().at(0)->GroupId;
  Wait(Clan().JoinClan(id));
  RunSeconds(1);
  EventManager::Fire(BattlePass_PremiumActivated{});
  RunSeconds(1);
  EventManager::Fire(BattlePass_PremiumActivated{});
  RunSeconds(1);
  const std::vector<JsonValue> notices = told();
  ASSERT_EQ(notices.size(), 1u) << "once a run";
  EXPECT_EQ(notices[0]["content_type"], "Notice");
  // The middle parameter comes from the event's decorations attribute, here "Harvest", and the
  // last one names the player who bought the pass.
  EXPECT_EQ(notices[0]["custom_params"],
            JsonValue::array({"BattlePassPremium", "Harvest", Controller_Clans::PlayerId()}));
  EXPECT_EQ(notices[0]["text"], "");
}

TEST_F(Clans, APassNoticePaysEachMemberOncePerBuyer) {
  Start();
  const auto first = PassNotice("m1", "npc-0-2"), again = PassNotice("m2", "npc-0-2"),
             other = PassNotice("m3", "npc-0-5");
  EXPECT_TRUE(Clan().CanClaimBattlePassNoticeReward(first));
  Clan().ChangeToClaimedBattlePassNoticeReward(first);
  EXPECT_FALSE(Clan().CanClaimBattlePassNoticeReward(first));
  // The second notice has an id of its own but the same buyer, so the claim is remembered by the
  // buyer and not by the message.
  EXPECT_FALSE(Clan().CanClaimBattlePassNoticeReward(again)) << "the same purchase told twice";
  EXPECT_TRUE(Clan().CanClaimBattlePassNoticeReward(other));
  // Cleans up as if the chat now showed the third notice alone, with the first one gone from its
  // history.
  Clan().CleanupNonExistingBattlePassNoticeReward({other});
  EXPECT_FALSE(Clan().CanClaimBattlePassNoticeReward(again)) << "the buyer's claim outlives the scrolled-away notice";
  EXPECT_TRUE(Controller_Clans::IsTrustedNotice(first, "npc-0-0"));
  auto forged = PassNotice("m4", "npc-0-2");
  // The parameters still name npc-0-2, so the sender and the buyer no longer agree. That the
  // sender is also the leader, as the second argument says, does not help.
  forged.from.id = "npc-0-7";
  EXPECT_FALSE(Controller_Clans::IsTrustedNotice(forged, "npc-0-7")) << "a pass notice must name its sender";
}

// A handover is told by the leader who went, after the clan changed hands: it is believed while it names the leader.
TEST(ClanNotices, AHandoverIsBelievedFromTheLeaderWhoWentWhileItNamesTheNewOne) {
  // The second argument of the check is the clan's present leader. A handover names that leader
  // while its sender is the former one, an exception to the rule that a notice names its sender.
  Dto::ChannelMessage handover;
  handover.from.id = "old-owner";
  handover.content = Dto::Content_Message{
      "Notice", std::vector<std::string>{"new-owner", Controller_Clans::BecameLeaderMessageKey}, ""};
  EXPECT_TRUE(Controller_Clans::IsTrustedNotice(handover, "new-owner"));
  EXPECT_FALSE(Controller_Clans::IsTrustedNotice(handover, "someone-else")) << "it names someone who does not lead";
  handover.content->custom_params = std::vector<std::string>{"new-owner", Controller_Clans::PlayerJoinMessageKey};
  EXPECT_FALSE(Controller_Clans::IsTrustedNotice(handover, "new-owner")) << "only a handover may name another";
  // The older form, its parts in the text, is held to the same rule.
  handover.content = Dto::Content_Message{"Notice", std::nullopt, "old-owner|playerJoinNotice"};
  EXPECT_TRUE(Controller_Clans::IsTrustedNotice(handover, "someone-else"));
  handover.content->text = "new-owner|playerJoinNotice";
  EXPECT_FALSE(Controller_Clans::IsTrustedNotice(handover, "someone-else"));
}

/// The notice's reward and its mark reach the disk in one write, before anything shows it: the mark alone would lose
/// the reward, the reward alone would pay it again at the next look.
TEST_F(Clans, APassNoticesRewardIsSavedWithItsMark) {
  Start();
  const auto notice = PassNotice("m1", "npc-0-2");
  const int gems = Balance().GetReal();
  std::optional<RewardInfo> paid;
  // Collects the saved profile as it stood at each point where the game could have been killed
  // during the claim.
  const std::vector<std::string> states = KillStates([&] { paid = Clan().ClaimBattlePassNoticeReward(notice); });
  ASSERT_TRUE(paid);
  EXPECT_EQ(paid->Price.Real, 5);
  EXPECT_EQ(Balance().GetReal(), gems + 5);
  EXPECT_FALSE(Clan().ClaimBattlePassNoticeReward(notice)) << "a second tap pays nothing";
  EXPECT_EQ(Balance().GetReal(), gems + 5);
  // At least one write must have happened during the claim; with a single state the loop below
  // would test nothing but the start.
  ASSERT_GT(states.size(), 1u);
  for (size_t k = 0; k < states.size(); ++k) {
    RestartFrom(states[k]);
    RunFrames(2);
    // Ties the mark to the gems: a state with the mark must have all five, and one without it must
    // have none, so neither can have been written alone.
    const bool claimed = !Clan().CanClaimBattlePassNoticeReward(notice);
    EXPECT_EQ(Balance().GetReal(), claimed ? gems + 5 : gems) << "after write " << k << " of " << states.size() - 1;
  }
}

}  // namespace

namespace {

/// An answer of the back end that refuses the one operation it carries.
const HttpResponse Refused{.Status = 200,
                           .Body = R"({"responses":[{"status":500,"reason_code":40001,"status_message":"down"}]})"};

// The quotes are part of the search, so "READ_GROUP" does not match a longer operation that begins
// with the same letters. A request counts once even if it names the operation twice.
int Sent(const FakeHttp& http, std::string_view operation) {
  return static_cast<int>(std::ranges::count_if(http.Requests, [&](const HttpRequest& r) {
    return r.Body.find(Format("\"{0}\"", operation)) != std::string::npos;
  }));
}

// The owner's tools change the clan on the back end and read it again, so the windows see the change at once. A member
// removed is told to the chat; a clan deleted leaves its owner without one.
TEST_F(Clans, AnOwnersChangesAreReadBackAndARemovalIsToldToTheChat) {
  Start();
  Wait(Clan().CreateClan("Night Owls", false, Paris(0, 0), "English", "icon_1"));
  const std::string id = Clan().CurrentPlayerClanId();
  ASSERT_FALSE(id.empty());
  const auto& stats = *Controller_Statistics::Instance();
  const auto created = std::ranges::find(stats.RecentEvents(), std::string("create_disband"),
                                         &Controller_Statistics::EmittedEvent::Details2);
  ASSERT_NE(created, stats.RecentEvents().end()) << "a creation is reported";
  EXPECT_EQ(created->Name, id);

  // A profile from the made-up world is put straight into the member table, as if it had joined.
  // The controller learns of it with the next read.
  const std::string mate =
      Store().Query("SELECT profile_id FROM bc_profiles WHERE generated = 1 LIMIT 1").at(0)[0].Text();
  Store().Execute("INSERT INTO bc_members (group_id, profile_id, role, joined) VALUES (?, ?, 'MEMBER', 0)", {id, mate});
  std::vector<std::string> heard;
  {
    // Lives only within these braces, so the reads that follow the owner's later changes are not
    // added to the list.
    const Hear<Clans_FullInfoAvailable> read(heard, "read");
    Wait(Clan().ReadClanInfo(id));
  }
  EXPECT_EQ(heard, std::vector<std::string>{"read"}) << "the windows are told the clan was read";
  ASSERT_FALSE(Clan().TryGetCachedClan(id)->IsOpenGroup);
  ASSERT_TRUE(Clan().TryGetCachedClan(id)->Members.contains(mate));

  Wait(Clan().SetClanOpen(id, true));
  EXPECT_TRUE(Clan().TryGetCachedClan(id)->IsOpenGroup);
  Wait(Clan().RemoveClanMember(id, mate));
  EXPECT_FALSE(Clan().TryGetCachedClan(id)->Members.contains(mate));
  RunSeconds(1);
  // Both patterns must match the same row: the notice has to carry the key for a leave and the id
  // of the member who went.
  EXPECT_TRUE(Store().QueryRow("SELECT seq FROM bc_messages WHERE content LIKE ? AND content LIKE ?",
                               {"%playerLeaveNotice%", "%" + mate + "%"}))
      << "the chat is told who went";

  ASSERT_TRUE(Clan().IsPlayerJoinedAnyClan());
  Wait(Clan().DeleteClan(id));
  EXPECT_FALSE(Store().QueryRow("SELECT 1 FROM bc_groups WHERE group_id = ?", {id}));
  EXPECT_FALSE(Clan().IsPlayerJoinedAnyClan()) << "the player's clans are asked for again";
}

// A change to a clan not read yet is refused before anything is sent, and a hand-over to no one changes nothing.
TEST_F(Clans, AChangeToAClanNotReadYetIsRefusedUnsentAndAHandOverToNoOneIsNoChange) {
  Start();
  Wait(Clan().CreateClan("Night Owls", true, Paris(0, 0), "English", "icon_1"));
  const std::string id = Clan().CurrentPlayerClanId();
  // Taken after the clan exists, so that none of the three calls below may add a request, not even
  // in the second that runs at the end.
  const size_t sent = Http.Requests.size();
  const Promise<> summary = Clan().UpdateGroupSummary("nowhere", 3, "German", "icon_1", true);
  ASSERT_TRUE(summary.IsRejected());
  EXPECT_EQ(summary.Error().Message(), "No cached group 'nowhere' found");
  const Promise<> handOver = Clan().TryTransferOwnership("nowhere", Controller_Clans::PlayerId());
  ASSERT_TRUE(handOver.IsRejected());
  EXPECT_EQ(handOver.Error().Message(), "Group 'nowhere' is not found");
  // Handing over to an empty id is answered at once as done and not refused, and the player still
  // owns the clan afterwards.
  EXPECT_TRUE(Clan().TryTransferOwnership(id, "").IsResolved());
  RunSeconds(1);
  EXPECT_EQ(Http.Requests.size(), sent);
  EXPECT_TRUE(Clan().IsPlayerOwnClan(id));
}

// A leave reads the clan first: when that fails the player stays. Once it is read, the player leaves whatever becomes
// of the notice to the chat, and a leave is never taken for a kick.
TEST_F(Clans, ALeaveStopsOnlyWhenTheClanCannotBeReadAndIsNoKick) {
  Start();
  const std::string id = OpenClans().at(0)->GroupId;
  Wait(Clan().JoinClan(id));
  RunSeconds(1);
  std::vector<std::string> heard;
  const Hear<Clans_Current_Player_Kicked> kicked(heard, "kicked");
  const Hear<Clans_NotAvailable> outOfReach(heard, "out of reach");
  const std::string me = Controller_Clans::PlayerId();
  const auto member = [&] {
    return Store().QueryRow("SELECT 1 FROM bc_members WHERE group_id = ? AND profile_id = ?", {id, me}).has_value();
  };

  // Makes the first step of the leave fail. LEAVE_GROUP must then never be sent, and both the
  // server's row and the controller keep the player in the clan.
  Http.AnswerBody("\"READ_GROUP\"", Refused);
  const Promise<> unread = Clan().LeaveClan(id);
  unread.Catch([](const Failure&) {});
  RunFrames(30);
  Http.ClearAnswers();
  EXPECT_TRUE(unread.IsRejected());
  EXPECT_EQ(Sent(Http, "LEAVE_GROUP"), 0);
  EXPECT_TRUE(member());
  EXPECT_EQ(Clan().CurrentPlayerClanId(), id);
  EXPECT_EQ(heard, std::vector<std::string>{"out of reach"});
  TakeErrors();

  heard.clear();
  // Now only the notice to the chat fails. The leave still goes out, and since the first attempt
  // sent none, the total for the whole test is one.
  Http.AnswerBody("\"POST_CHAT_MESSAGE\"", Refused);
  Wait(Clan().LeaveClan(id));
  RunSeconds(1);
  Http.ClearAnswers();
  EXPECT_EQ(Sent(Http, "LEAVE_GROUP"), 1);
  EXPECT_FALSE(member());
  EXPECT_EQ(Clan().CurrentPlayerClanId(), "");
  // The fresh listing no longer names the clan, which is how a kick looks too; having left by
  // choice, the player must not be told of one.
  Wait(Clan().RequestPlayerClans(true));
  EXPECT_EQ(std::ranges::count(heard, "kicked"), 0);
  TakeErrors();
}

// A request waits while its clan has not been read; a member's leftover request is cleared without a word.
TEST_F(Clans, ARequestToAClanNotReadStaysAndAMembersOldRequestIsDropped) {
  Start();
  std::vector<std::string> heard;
  const Hear<Clans_Join_Request_Declined> declined(heard, "declined");
  const Hear<Clans_Join_Request_Accepted> accepted(heard, "accepted");
  Clan().SetLastClanRequest("clan-not-read");
  Wait(Clan().RequestPlayerClans(true));
  EXPECT_EQ(Clan().LastClanRequest(), "clan-not-read");

  // Removed by hand, so that the join below starts without a request left over from the first
  // half.
  Clan().SetLastClanRequest("");
  const std::string id = OpenClans().at(0)->GroupId;
  Wait(Clan().JoinClan(id));
  RunSeconds(1);
  // Set again once the player is a member. The next listing drops it, and neither event may be
  // heard, for no clan has accepted or declined anything.
  Clan().SetLastClanRequest("clan-not-read");
  Wait(Clan().RequestPlayerClans(true));
  EXPECT_EQ(Clan().LastClanRequest(), "");
  EXPECT_EQ(Clan().CurrentPlayerClanId(), id);
  EXPECT_TRUE(heard.empty()) << testing::PrintToString(heard);
}

}  // namespace

namespace {

// The name generator draws a first and a second word, any of the counted ones; with none counted it takes the first of
// each.
TEST_F(Clans, AGeneratedNameIsAnyFirstWordAndAnySecondWord) {
  std::string defs = ClansDefs;
  // Replacing zero characters is an insertion, so the two attributes land just before
  // max_members_count and the rest of the definitions stay as they are.
  defs.replace(defs.find("max_members_count"), 0, R"(first_clan_name_length="12" second_clan_name_length="12" )");
  Start(defs);
  const auto word = [](const char* key, int index) { return Controller_Locale::Trans(Format(key, index)); };
  // Lists all 144 possible names with the two indices they were made from, so that a drawn name
  // can be traced back to its words.
  std::map<std::string, std::pair<int, int>> names;
  for (int first = 0; first < 12; ++first) {
    for (int second = 0; second < 12; ++second) {
      names[word(Controller_Clans::FirstClanNameLocKey, first) + " " +
            word(Controller_Clans::SecondClanNameLocKey, second)] = {first, second};
    }
  }
  std::set<int> firsts, seconds;
  // With twelve words drawn evenly, a given one is missed 300 times in a row with a chance of
  // (11/12)^300, about 5 in 10^12, so the counts below do not fail by bad luck.
  for (int i = 0; i < 300; ++i) {
    const std::string name = Clan().GenerateClanName();
    const auto found = names.find(name);
    ASSERT_NE(found, names.end()) << name;
    firsts.insert(found->second.first);
    seconds.insert(found->second.second);
  }
  EXPECT_EQ(firsts.size(), 12u);
  EXPECT_EQ(seconds.size(), 12u);
}

TEST_F(Clans, AGeneratedNameWithoutCountedWordsIsTheFirstOfEach) {
  // The plain definitions give no number of words. The index is then 0 for both, and the name is
  // always the same.
  Start();
  EXPECT_EQ(Clan().GenerateClanName(), Controller_Locale::Trans(Format(Controller_Clans::FirstClanNameLocKey, 0)) +
                                           " " +
                                           Controller_Locale::Trans(Format(Controller_Clans::SecondClanNameLocKey, 0)));
}

// The chat refreshes its members' states at most once in the configured time.
TEST_F(Clans, TheMembersStatesAreRefreshedAtMostOnceATimeout) {
  Start();
  RunSeconds(61);
  // The question also starts the next wait: when it says yes it remembers the time, so asking
  // again at once says no. A caller has to use the answer it gets.
  EXPECT_TRUE(Clan().CanUpdatePlayersStatesInLocalSave());
  EXPECT_FALSE(Clan().CanUpdatePlayersStatesInLocalSave());
  // 58 seconds after the yes is still within the sixty of the definitions; three more make 61, and
  // the answer is yes again.
  RunSeconds(58);
  EXPECT_FALSE(Clan().CanUpdatePlayersStatesInLocalSave());
  RunSeconds(3);
  EXPECT_TRUE(Clan().CanUpdatePlayersStatesInLocalSave());
}

// The join list asks for the largest clans first, then the latest changed, in the player's language unless every
// language is asked for.
TEST_F(Clans, TheJoinListAsksForTheLargestClansFirstInThePlayersLanguage) {
  Start();
  const auto lastListing = [&] {
    const auto listing = std::ranges::find_if(Http.Requests | std::views::reverse, [](const HttpRequest& r) {
      return r.Body.find("LIST_GROUPS_PAGE") != std::string::npos;
    });
    // An EXPECT, since an ASSERT may only be used where the function returns nothing, and this
    // lambda returns the listing's context.
    EXPECT_NE(listing, Http.Requests.rend());
    return ParseJson(listing->Body)["messages"][0]["data"]["context"];
  };
  // An open flag of nullopt must leave the criterion out altogether, and the last argument, false,
  // limits the search to the player's language.
  Wait(Clan().RequestAvailableClans("", "", std::nullopt, 1, 20, false));
  const JsonValue mine = lastListing();
  EXPECT_EQ(mine["searchCriteria"].value("summaryData.language", std::string()),
            EnumName(Controller_Locale::Instance()->CurrentLocale()));
  EXPECT_FALSE(mine["searchCriteria"].contains("isOpenGroup")) << "open or not";
  // Compared as text because the order of the sort keys has a meaning: the size comes first and
  // the change date decides between equals. The -1 sorts downwards.
  EXPECT_EQ(DumpJson(mine["sortCriteria"]), R"({"memberCount":-1,"updatedAt":-1})");
  Wait(Clan().RequestAvailableClans("", "", false, 1, 20, true));
  const JsonValue all = lastListing();
  EXPECT_FALSE(all["searchCriteria"].contains("summaryData.language"));
  // The default is true, so a missing criterion fails here just as a wrong one does.
  EXPECT_EQ(all["searchCriteria"].value("isOpenGroup", true), false);
}

// A refusal of the player's clans by the back end is logged and tells the windows that clans are out of reach.
TEST_F(Clans, ARefusedListOfThePlayersClansIsLoggedAndToldAsOutOfReach) {
  Start();
  std::vector<std::string> heard;
  const Hear<Clans_NotAvailable> outOfReach(heard, "out of reach");
  // A refusal for another reason than a disabled feature. It is told and logged, but clans remain
  // available, unlike after the answer that switches them off.
  Http.AnswerBody("\"LIST_GROUPS_WITH_MEMBER\"", Refused);
  const Promise<> refused = Clan().RequestPlayerClans(true);
  refused.Catch([](const Failure&) {});
  RunFrames(5);
  Http.ClearAnswers();
  EXPECT_TRUE(refused.IsRejected());
  EXPECT_EQ(heard, std::vector<std::string>{"out of reach"});
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("down")));
  EXPECT_TRUE(Clan().IsAvailable()) << "only the back end's switch turns clans off";
}

}  // namespace

namespace {

// Each setter of the saved record writes it at once.
TEST_F(Clans, EachSetterOfTheSavedRecordWritesItAtOnce) {
  Start();
  // The quotes in the expected fragments carry backslashes because the record is stored as text
  // inside another text, where its quotes are escaped.
  const struct {
    std::function<void()> Set;
    const char* Saved;
  } setters[] = {
      {[] { Clan().SetLastClanRequest("g-77"); }, R"(last_clan_request=\"g-77\")"},
      {[] { Clan().SetLastClanMessage("m-77"); }, R"(last_channel_message_id=\"m-77\")"},
      {[] { Clan().SetCurHelpRequest("h-77"); }, R"(cur_help_request=\"h-77\")"},
      {[] { Clan().SetOverallScore(777); }, R"(overall_score=\"777\")"},
      {[] { Clan().SetWeeklyScore(778); }, R"(weekly_score=\"778\")"},
  };
  for (const auto& setter : setters) {
    // Made anew for each setter, so it holds nothing from the one before. No frame runs between
    // the call and the check, so a write put off until later would fail.
    ProfileWrites writes;
    setter.Set();
    ASSERT_FALSE(writes.Texts.empty()) << setter.Saved;
    EXPECT_THAT(writes.Texts.back(), HasSubstr(setter.Saved));
  }
}

}  // namespace

namespace {

// A board's top page and the clan's own entry are kept until the caches are cleared; the entry is asked again when a
// fresh one is wanted. Without a clan, or with nothing scored, nothing is asked.
TEST_F(Clans, TheBoardsAreKeptUntilClearedAndTheClansEntryIsAskedAgainWhenWantedFresh) {
  Start();
  // Without a clan the entry resolves as empty, and posting scores does nothing; the number of
  // requests must stay where it is.
  const size_t unjoined = Http.Requests.size();
  EXPECT_TRUE(Wait(Clan().RequestPlayerClanLeaderboard(LeaderboardType::WorldClan, true)).leaderboard.empty());
  Clan().PostPlayerTournamentScores(100);
  EXPECT_EQ(Http.Requests.size(), unjoined) << "no clan";

  Wait(Clan().JoinClan(OpenClans().at(0)->GroupId));
  RunSeconds(1);
  size_t sent = Http.Requests.size();
  // Gives the number of requests since it was last called: exchange returns the old count and
  // stores the present one. Each check below therefore covers only the calls made after the
  // previous check.
  const auto asked = [&] { return Http.Requests.size() - std::exchange(sent, Http.Requests.size()); };
  Wait(Clan().RequestLeaderboard(LeaderboardType::WorldClan));
  EXPECT_EQ(asked(), 1u);
  Wait(Clan().RequestLeaderboard(LeaderboardType::WorldClan));
  // The flag says whether a fresh entry is wanted. With false the entry kept since the join is
  // enough; with true, two lines further down, one request goes out although it is still kept.
  EXPECT_EQ(Wait(Clan().RequestPlayerClanLeaderboard(LeaderboardType::WorldClan, false)).leaderboard.size(), 1u);
  EXPECT_EQ(asked(), 0u) << "both kept, the entry since the join";
  Wait(Clan().RequestPlayerClanLeaderboard(LeaderboardType::WorldClan, true));
  EXPECT_EQ(asked(), 1u);
  Clan().ClearLeaderboardsCache();
  Wait(Clan().RequestLeaderboard(LeaderboardType::WorldClan));
  Wait(Clan().RequestPlayerClanLeaderboard(LeaderboardType::WorldClan, false));
  // One request for the top page and one for the clan's entry, since clearing drops both.
  EXPECT_EQ(asked(), 2u);
  Clan().PostPlayerTournamentScores(0);
  RunSeconds(1);
  EXPECT_EQ(asked(), 0u) << "nothing scored";
}

// Only the failures that leave a window's clan out of date tell the windows that clans are out of reach; a failed
// creation or search is logged and passed on.
TEST_F(Clans, AFailedChangeOfTheClanTellsTheWindowsButAFailedCreationOrSearchDoesNot) {
  Start();
  Wait(Clan().CreateClan("Night Owls", true, Paris(0, 0), "English", "icon_1"));
  const std::string id = Clan().CurrentPlayerClanId();
  // Each row pairs an operation that will be refused with the call that sends it, and says whether
  // the windows should hear of the failure.
  const struct {
    const char* Operation;
    std::function<Promise<>()> Call;
    bool OutOfReach;
  } cases[] = {
      {"CREATE_GROUP", [] { return Clan().CreateClan("Early Birds", true, Paris(0, 0), "English", "icon_1"); }, false},
      {"LIST_GROUPS_PAGE", [] { return Clan().RequestAvailableClans("", "", true, 1, 20, true); }, false},
      {"UPDATE_GROUP_NAME", [id] { return Clan().RenameClan(id, "Late Owls"); }, true},
      {"SET_GROUP_OPEN", [id] { return Clan().SetClanOpen(id, false); }, true},
  };
  for (const auto& c : cases) {
    std::vector<std::string> heard;
    const Hear<Clans_NotAvailable> outOfReach(heard, "out of reach");
    // Refuses this one operation while the rest of the traffic goes on, so what is heard and
    // logged comes from the call under test.
    Http.AnswerBody(Format("\"{0}\"", c.Operation), Refused);
    const Promise<> refused = c.Call();
    refused.Catch([](const Failure&) {});
    RunFrames(10);
    Http.ClearAnswers();
    EXPECT_TRUE(refused.IsRejected()) << c.Operation;
    // Asks whether the windows were told at all and not how often; a failure that makes the
    // controller tell it more than once would pass too.
    EXPECT_EQ(!heard.empty(), c.OutOfReach) << c.Operation;
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("down"))) << c.Operation;
  }
}

// A login reads a member's clan again, so the windows start from its latest state.
TEST_F(Clans, ALoginReadsAMembersClanAgain) {
  Start();
  Wait(Clan().JoinClan(OpenClans().at(0)->GroupId));
  RunSeconds(1);
  const int reads = Sent(Http, "READ_GROUP");
  // Fired by hand, so no real login runs beside it. Exactly one more read of the clan is expected,
  // not one for each thing that listens.
  EventManager::Fire(BrainCloudLoginSuccess{std::make_shared<Dto::UserInfo>(), ConnectorType::Anonymous});
  RunFrames(5);
  EXPECT_EQ(Sent(Http, "READ_GROUP"), reads + 1);
  TakeErrors();
}

}  // namespace

namespace {

// Clans open at the first level of their region, for a player who has just reached it.
TEST_F(Clans, ClansOpenForAPlayerStandingOnTheirFirstLevel) {
  // Started directly and not through Start, whose two wins would put the player past the first
  // level and hide a limit that is set one level too high.
  StartCampaign(ClansDefs, {}, "cfg_ver='7' braincloud='true' braincloud_clans='true'");
  ASSERT_EQ(Controller_Progress::Instance()->MaxLevelGlobalIndex(), Clan().FeatureLevelIndex());
  EXPECT_TRUE(Clan().IsFeatureAvailableByLevel());
}

}  // namespace
