/*
 * Drives the clan windows in a running game scene and checks what they show against what a fake
 * server holds. Most tests follow one path: a fixture loads a player profile, a window is opened
 * through MapStarter, its parts are found by path and clicked, simulated time runs on, and the
 * outcome is read from the window, from Clans() or from the server's database. The window, the
 * game's own copy of a clan and the server's rows are three separate states, and many tests change
 * one of them behind the others' backs. Requests finish only as frames or seconds are run, so a
 * check made right after a click sees the state before the answer. Errors logged on the way pile
 * up until TakeErrors hands them over, which is why it is called before a step whose log matters.
 */
#include <gmock/gmock.h>

#include "base/format.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/clans_info.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/social/controller_brain_cloud.h"
#include "cooking/state/social/controller_clans.h"
#include "cooking/state/social/controller_shared_state.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/tutorials/processor_map_tutorial.h"
#include "cooking/ui/clans/clan_chat.h"
#include "cooking/ui/clans/clan_rating.h"
#include "cooking/ui/clans/clan_windows.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/rewards/small_reward_windows.h"
#include "cooking/ui/windows/manager_window.h"
#include "cooking/utils/text_utils.h"
#include "engine/content/bundle.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "events/backend_events.h"
#include "events/clan_events.h"
#include "events/map_events.h"
#include "framework/context/service_settings.h"
#include "framework/delivery/bundles_holder.h"
#include "framework/events/event_manager.h"
#include "framework/time/time_delta.h"
#include "platform/compression.h"
#include "platform/database.h"
#include "support/clan_ui_test.h"
#include "support/fake_http.h"

namespace {

/// A level of the kitchens, by town, region and index.
struct KitchenPlace {
  // Only the pointer is kept, so the text must outlive the place; the callers here pass string
  // literals.
  const char* City;
  // Counted from zero within the town: region 1 is the second region.
  int Region;
  // Counted from zero within the region, so winning level 10 leaves level 11 as the next one to
  // play.
  int Level;
};

/// The profile of a player past the story's first lesson who plays `next`, has opened and started nothing beyond it,
/// and last won `won` (up to its sub-level `wonSub`); `more` adds to the progress record's attributes and `inside`
/// fills it.
std::string CookProfile(KitchenPlace next, KitchenPlace won, int wonSub, const std::string& more,
                        const std::string& inside) {
  // Writes the three attributes of a place, each name led by the prefix. With "finish_" and
  // {"NewYork", 1, 10} it gives finish_city, finish_region and finish_level with the values
  // NewYork, 1 and 10; with an empty prefix the names stand bare.
  const auto place = [](const std::string& prefix, const KitchenPlace& at) {
    // Each quote goes out as a backslash and a quote, because the XML sits inside a JSON string.
    // The space after each attribute lets the pieces be joined with nothing between them.
    return prefix + "city=\\\"" + at.City + "\\\" " + prefix + "region=\\\"" + std::to_string(at.Region) + "\\\" " +
           prefix + "level=\\\"" + std::to_string(at.Level) + "\\\" ";
  };
  // The raw strings keep their backslashes, so the JSON parser is what turns them into the plain
  // quotes of the XML. Text passed in `more` and `inside` must be escaped in the same way, or the
  // JSON string would end early. `next` is written three times: as the current place, the furthest
  // unlocked and the furthest started.
  return R"({"CookSaveData":"<root><tutorial><tutorial name=\"Story\" value=\"true\"/></tutorial><progress )" +
         place("", next) + place("finish_", won) + "finish_sublevel=\\\"" + std::to_string(wonSub) + "\\\" " +
         place("unlocked_max_", next) + place("started_max_", next) + more + ">" + inside + R"(</progress></root>"})";
}

using testing::HasSubstr;

// The rule covers symbols alone. An empty name passes it, so a blank name has to be stopped
// elsewhere: the create window does so by keeping its button locked. Letters outside ASCII take
// several bytes in UTF-8, so the check has to judge whole characters and not single bytes.
TEST(ClanNames, OnlyLettersOfAnyScriptDigitsAndSpacesPass) {
  // Nested braces give the compiler no type to deduce, so the list's type is spelled out. The
  // refused names each hold one offending symbol: a hyphen, an apostrophe, an exclamation mark and
  // an emoji.
  for (const auto& [name, valid] : std::initializer_list<std::pair<const char*, bool>>{
           {"Night Owls 7", true},
           {"", true},
           {"Пекари", true},
           {"パン屋", true},
           {"Crème Brûlée", true},
           {"Blue-Team", false},
           {"Chef's Pick", false},
           {"Hot!", false},
           {"Tea 🍵", false},
       }) {
    EXPECT_EQ(Item_Clans_Name_Generator::IsValidSymbols(name), valid) << name;
  }
}

// Stripping does not ask whether a tag is a known one. Whatever stands from an opening bracket to
// the next closing one is dropped, and the text around it is joined as it was.
TEST(ClanChatInput, TagsAreDroppedAndTheWordsKept) {
  EXPECT_EQ(Panel_Clans_Chat_Message::StripHtml("a <b>bold</b> word"), "a bold word");
  EXPECT_EQ(Panel_Clans_Chat_Message::StripHtml("<color=red>x</color><size=90>"), "x");
  // The part "< 4 >" goes and the spaces on either side of it stay, which leaves two spaces
  // between 3 and 2.
  EXPECT_EQ(Panel_Clans_Chat_Message::StripHtml("3 < 4 > 2"), "3  2") << "anything between brackets goes";
}

/// A player in Maple Harbour's second region, past the clans' first level, in the lobby.
class ClanWindowsTest : public ClanUiTest {
 protected:
  // Members are set before the constructor's body runs, so the fake is in place by the time
  // OpenGameScene starts the game and its first requests go out. The fixture holds a reference and
  // does not own the fake.
  FakeHttp& _http = FakeHttp::Install();

  ClanWindowsTest() {
    // The numbers of the record agree with each other: ten levels won in region 0 and eleven in
    // region 1, indices 0 to 10, make the 21 wins of total_winCount, the last win is level 10 and
    // the next level is 11. Keep them in step when the profile changes.
    OpenGameScene(
        CookProfile({"NewYork", 1, 11}, {"NewYork", 1, 10}, 0, R"(total_winCount=\"21\")",
                    R"(<city name=\"NewYork\"><region index=\"0\" )"
                    R"(progress=\"0,30,1|1,30,1|2,30,1|3,30,1|4,30,1|5,30,1|6,30,1|7,30,1|8,30,1|9,30,1|\"/>)"
                    R"(<region index=\"1\" progress=\"0,30,1|1,30,1|2,30,1|3,30,1|4,30,1|5,30,1|6,30,1|7,30,1|)"
                    R"(8,30,1|9,30,1|10,30,1|\"/></city>)"));
    // Lets what the scene starts on opening run its course, so that a test begins from a settled
    // lobby.
    RunSeconds(3);
  }

  // Gives null when the path leads nowhere, so a test can assert on the part it got. Callers that
  // use the result straight away rely on the path being there. Paths are relative to the component
  // passed in, which may be a window, a panel or a single row.
  template <class T>
  static Ref<T> Part(Component& window, std::string_view path) {
    const Ref<Transform> found = window.GetTransform().Find(path);
    return found ? found->GetObject().GetComponent<T>() : nullptr;
  }

  // Types into the face that the generator counts as current, not always the first: after one
  // accepted refresh the index is 1 and the text goes to Faces/Face1. The two frames afterwards
  // give the window time to judge the new name before a test looks at its button.
  static void Type(const Ref<Item_Clans_Name_Generator>& field, const std::string& name) {
    const Ref<InputField> face = Part<InputField>(*field, Format("Faces/Face{0}", field->Index()));
    face->SetText(name);
    RunFrames(2);
  }

  /// Joins the first open clan and opens its chat, set up by the time this returns.
  Ref<Window_Clans_Chat> OpenChat(std::string& id) {
    // The id goes back through the parameter because the window is the return value; tests need it
    // to read the clan or its channel afterwards. The result may be null, so each caller asserts
    // on it before going on.
    id = JoinOpenClan();
    // The join is followed by a fresh request for the player's clans, so that the game knows the
    // joined clan as the player's own before the chat opens for it.
    Wait(Clans().RequestPlayerClans(true));
    MapStarter::OpenWindow_Clans_Chat(false);
    const Ref<Window_Clans_Chat> chat = Shown<Window_Clans_Chat>();
    RunSeconds(2);
    return chat;
  }

  // The database behind the fake server. A row written here changes the server alone: the game
  // goes on with its own copy until it next reads, and the tests of refusals are built on that
  // gap.
  Database& Store() { return _http.Services.Store(); }

  // Joins by calls alone, without a window. The cached list is read with the very arguments of the
  // request before it; the third picks open clans here and closed ones in the tests that ask to
  // join. front() needs at least one open clan on the fake server.
  std::string JoinOpenClan() {
    Wait(Clans().RequestAvailableClans("", "", true, 1, 20, true));
    const std::string id = Clans().GetCachedAvailableClans("", "", true, 1, 20, true).front()->GroupId;
    Wait(Clans().JoinClan(id));
    return id;
  }

  // Connecting to the channel is also what returns its messages. They come with the newest last,
  // and the tests take back() as the latest post.
  static std::vector<Dto::ChannelMessage> History(const std::string& id) {
    return Wait(Clans().ConnectToClanChatChannel(id));
  }
};

TEST_F(ClanWindowsTest, TheClansLessonOpensTheStartWindowAtItsSecondStepAndEndsAsItShows) {
  // The processor carries out the lesson's steps, so it is set up before the lesson begins and has
  // to live until the last check.
  Processor_Map_Tutorial processor;
  processor.Init();
  Controller_Tutorial& lessons = *Controller_Tutorial::Instance();
  // Begins at step 0, which opens no window. Only the step after it does, so the check for an
  // empty screen below must come before the skip.
  ASSERT_TRUE(lessons.TryBeginTutorial(Processor_Map_Tutorial::ClansTutorialName, 0));
  RunFrames(30);
  EXPECT_FALSE(Manager_Window::Instance().CurrentWindow()) << "the first step only speaks";
  // Moves the lesson past its spoken step. The second step opens the start window, and the lesson
  // counts as finished by the time that window is seen, with no further event.
  lessons.EmitEvent("skip");
  EXPECT_TRUE(Shown<Window_Clans_Start>());
  EXPECT_TRUE(lessons.IsTutorialFinished(Processor_Map_Tutorial::ClansTutorialName));
}

// A clan's icon is found by its exact id; an id the set does not hold shows the first icon, and an empty set none.
TEST(ClanIconsTest, AnIconIsFoundByItsExactIdElseTheFirstShows) {
  Container_Clans_Icons set;
  EXPECT_EQ(set.TryGetStickerOrFirst("cup"), nullptr);
  // The order makes the cases tell apart. "Star" stands second, so getting it cannot be the
  // fallback, while the fallback is plainly "cup".
  set.Icons = {{"cup", Sprite::Get("icons/crown")}, {"Star", Sprite::Get("icons/star")}};
  EXPECT_EQ(set.TryGetStickerOrFirst("Star")->Id, "Star");
  EXPECT_EQ(set.TryGetStickerOrFirst("star")->Id, "cup") << "ids are matched as they are written";
  EXPECT_EQ(set.TryGetStickerOrFirst("")->Id, "cup");
}

// A wrong symbol and a wrong length are met differently. A name with a bad symbol raises the
// warning line when creating is tried and no confirmation follows; one over the limit, like an
// empty one, locks the button itself.
TEST_F(ClanWindowsTest, TheCreateWindowWarnsOfAWrongNameAndRefusesOneTooLong) {
  MapStarter::OpenWindow_Clans_Create();
  const Ref<Window_Clans_Create> window = Shown<Window_Clans_Create>();
  ASSERT_TRUE(window);
  const auto field = Part<Item_Clans_Name_Generator>(*window, "Page/Panel/Body/Rows/Name");
  const auto create = Part<Button>(*window, "Page/Panel/Body/Create");
  const Ref<Transform> wrong = window->GetTransform().Find("Page/Panel/Body/Rows/Wrong");
  ASSERT_TRUE(field && create && wrong);

  EXPECT_FALSE(create->Interactable()) << "no name yet";
  // A player of one town has no town to choose, and a player in no clan starts on an open one.
  const auto towns = Part<Dropdown>(*window, "Page/Panel/Body/Rows/City/Drop");
  ASSERT_TRUE(towns);
  // With a single town the list is there but cannot be changed, as a choice of one is none.
  EXPECT_EQ(towns->Options().size(), 1u);
  EXPECT_FALSE(towns->Interactable());
  EXPECT_FALSE(Part<Item_Clans_Private_Open>(*window, "Page/Panel/Body/Rows/Type/Switch")->IsPrivate());
  Type(field, "Blue-Team");
  // The handler is called directly instead of clicking, so this checks its own refusal, whatever
  // state the button is in.
  window->OnCreateButton();
  RunFrames(30);
  EXPECT_TRUE(wrong->GetObject().IsActiveSelf());
  EXPECT_TRUE(Manager_Window::Instance().CurrentWindow()->GetComponent<Window_Clans_Create>()) << "nothing asked";

  // The limit comes from the clans' settings rather than being written here, so the pair of checks
  // holds the boundary itself: exactly `max` letters pass and one more does not. Plain 'a' takes
  // one byte, so bytes and letters count alike.
  const int max = Clans().MaxClanNameSize();
  Type(field, std::string(max, 'a'));
  EXPECT_TRUE(create->Interactable());
  Type(field, std::string(max + 1, 'a'));
  EXPECT_FALSE(create->Interactable());

  // The dice draws a name of the game's own words onto the next face; taps within a fifth of a second count once.
  field->RefreshName();
  // These two taps follow the first with no time run between them, so they fall inside its fifth
  // of a second and are dropped.
  field->RefreshName();
  field->RefreshName();
  RunFrames(2);
  EXPECT_EQ(field->Index(), 1);
  // One quarter turn for three taps; had all three counted, the target would be -270. Index and
  // target change as soon as a refresh is accepted, while the front face follows the turning drum
  // and lags behind them.
  EXPECT_EQ(field->TargetDegree(), -90);
  EXPECT_EQ(field->FrontFace(), 0) << "the old face shows until the drum is half way round";
  RunSeconds(1);
  EXPECT_EQ(field->FrontFace(), 1);
  // One face is active at a time. Past half way the new face is switched on and the old one off,
  // so two names never show together.
  EXPECT_TRUE(Part<InputField>(*field, "Faces/Face1")->GetObject().IsActiveSelf());
  EXPECT_FALSE(Part<InputField>(*field, "Faces/Face0")->GetObject().IsActiveSelf());
  // A drawn name is two words of plain letters with one space between them. It therefore passes
  // the symbol rule, and the button below is open without any typing.
  EXPECT_THAT(field->CurrentName(), testing::MatchesRegex("[A-Za-z]+ [A-Za-z]+"));
  EXPECT_TRUE(create->Interactable());
}

// Each accepted refresh turns the drum a quarter on to the next face; as many as it has faces bring the first back.
TEST_F(ClanWindowsTest, AsManyRefreshesAsTheDrumHasFacesBringTheFirstFaceBack) {
  MapStarter::OpenWindow_Clans_Create();
  const Ref<Window_Clans_Create> window = Shown<Window_Clans_Create>();
  ASSERT_TRUE(window);
  const auto field = Part<Item_Clans_Name_Generator>(*window, "Page/Panel/Body/Rows/Name");
  ASSERT_TRUE(field);
  // The faces that are turned away are inactive, so they must be asked for explicitly; otherwise
  // only the front one would be counted.
  const int faces = static_cast<int>(
      field->GetTransform().Find("Faces")->GetObject().GetComponentsInChildren<InputField>(Inactive::Include).size());
  // With a single face, i % faces would be 0 on every turn and the loop would prove nothing.
  ASSERT_GT(faces, 1);
  for (int i = 1; i <= faces; ++i) {
    field->RefreshName();
    // Longer than the fifth of a second in which repeated taps are dropped, so each refresh of the
    // loop is accepted.
    RunSeconds(0.3);
    // The index wraps round: with four faces it would run 1, 2, 3, 0.
    EXPECT_EQ(field->Index(), i % faces);
  }
  // The angle does not wrap as the index does. It goes on adding up, to -360 for four faces, so
  // the drum keeps turning the same way instead of spinning back at the last face.
  EXPECT_FLOAT_EQ(field->TargetDegree(), -90.f * faces);
}

// The crest picker fades in over a quarter of a second with a choice for each crest; a choice becomes the window's
// crest and the picker fades out and goes.
TEST_F(ClanWindowsTest, TheCrestPickerFadesInOffersEachCrestAndAChoiceBecomesTheCrest) {
  MapStarter::OpenWindow_Clans_Create();
  const Ref<Window_Clans_Create> window = Shown<Window_Clans_Create>();
  ASSERT_TRUE(window);
  const Ref<Transform> picker = window->GetTransform().Find("Page/Panel/Body/IconsPanel");
  ASSERT_TRUE(picker);
  const Ref<CanvasGroup> fade = picker->GetObject().GetComponent<CanvasGroup>();
  Part<Button>(*window, "Page/Panel/Body/Rows/Crest/Edit")->Click();
  // Part of the way into a quarter-second fade. The bounds are wide, so the check asks only that
  // the fade is under way and does not rest on the exact curve.
  RunSeconds(0.1);
  EXPECT_TRUE(picker->GetObject().IsActiveSelf());
  EXPECT_GT(fade->Alpha(), 0.1f);
  EXPECT_LT(fade->Alpha(), 0.9f) << "on its way in";
  // Four tenths of a second have now passed since the click, which is beyond the fade's length.
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(fade->Alpha(), 1);
  std::vector<Ref<Item_Clans_Icons>> choices;
  // Inactive objects are not asked for here, so the hidden template from which the choices are
  // copied does not enter the count.
  for (const Ref<Item_Clans_Icons>& choice : picker->GetObject().GetComponentsInChildren<Item_Clans_Icons>())
    choices.push_back(choice);
  const auto set = Container_Clans_Icons::Load(Container_Clans_Icons::IconsName);
  ASSERT_TRUE(set);
  // An ASSERT, because the lines below pair the last choice with the last crest, and that holds
  // only when the two lists are equally long.
  ASSERT_EQ(choices.size(), set->Icons.size()) << "one for each crest, the template kept hidden";
  // The last crest is picked rather than the first, as the first is what the window starts with
  // and choosing it would show no change.
  choices.back()->GetComponent<Button>()->Click();
  EXPECT_EQ(Part<Image>(*window, "Page/Panel/Body/Rows/Crest/Preview")->GetSprite(), set->Icons.back().Sprite);
  RunSeconds(0.5);
  EXPECT_FALSE(picker->GetObject().IsActiveSelf()) << "faded out and gone";
  // Takes whatever has been logged by now; the test makes no claim about it.
  TakeErrors();
}

TEST_F(ClanWindowsTest, PausingTheGameTakesDownTheKeyboardOfTheNameBeingTyped) {
  MapStarter::OpenWindow_Clans_Create();
  const Ref<Window_Clans_Create> window = Shown<Window_Clans_Create>();
  ASSERT_TRUE(window);
  const auto field = Part<Item_Clans_Name_Generator>(*window, "Page/Panel/Body/Rows/Name");
  const Ref<InputField> face = Part<InputField>(*field, "Faces/Face0");
  // The focus is given in code and asserted at once, since a field that never had it would pass
  // the last check for nothing.
  face->Focus();
  ASSERT_TRUE(face->IsFocused());
  // Coming back is tried before going away. After a pause the focus would already be lost and this
  // check would have nothing to show.
  GameState::Instance()->OnAppPause(false);
  EXPECT_TRUE(face->IsFocused()) << "coming back leaves the typing alone";
  GameState::Instance()->OnAppPause(true);
  EXPECT_FALSE(face->IsFocused());
}

// Creating runs in stages: the window's button only asks for confirmation, accepting it sends the
// request, and the answer records the clan in the game and its save before the chat opens.
TEST_F(ClanWindowsTest, CreatingFromTheWindowRecordsTheClanAndOpensItsChat) {
  int created = 0;
  // The listener writes to a local counter by reference, so it has to be unsubscribed before the
  // test ends. The token is what identifies it then.
  const ListenerToken token = EventManager::Subscribe<Clans_Create>(this, [&](const Clans_Create&) { ++created; });
  MapStarter::OpenWindow_Clans_Create();
  const Ref<Window_Clans_Create> window = Shown<Window_Clans_Create>();
  ASSERT_TRUE(window);
  Type(Part<Item_Clans_Name_Generator>(*window, "Page/Panel/Body/Rows/Name"), "Night Owls");
  window->OnCreateButton();
  const Ref<Window_Clans_Notice> notice = Shown<Window_Clans_Notice>();
  ASSERT_TRUE(notice);
  // The same notice window serves many questions, so its header and description are what tell that
  // this is the one about creating a clan.
  EXPECT_EQ(Part<Text>(*notice, "Page/Panel/Body/Header")->GetText(),
            ClanViews::Trans("MapUI.Clans.Window_NoticeDescriptions.HeaderCreateClan"));
  EXPECT_EQ(Part<Text>(*notice, "Page/Panel/Body/Description")->GetText(),
            ClanViews::Trans("MapUI.Clans.Window_NoticeDescriptions.DescriptionCreateClan"));
  Part<Button>(*notice, "Page/Panel/Body/Buttons/Accept")->Click();
  // Covers the request, its answer and the change of windows, which run only as time passes.
  RunSeconds(3);
  const auto clan = Clans().GetCurrentPlayerClan();
  ASSERT_TRUE(clan);
  EXPECT_EQ(clan->Name, "Night Owls");
  EXPECT_TRUE(Clans().IsPlayerOwnClan(clan->GroupId));
  EXPECT_EQ(Clans().CurrentPlayerClanId(), clan->GroupId) << "in the cooking save";
  // The country is never chosen in this window; it has to be filled in on the way to the server.
  EXPECT_TRUE(clan->SummaryData && clan->SummaryData->countryCode);
  EXPECT_EQ(clan->SummaryData->iconId, "clan_icon_1") << "the first crest unless another is chosen";
  EventManager::Unsubscribe<Clans_Create>(token);
  EXPECT_EQ(created, 1) << "one creation is one step of a daily task";
  EXPECT_TRUE(Shown<Window_Clans_Chat>());
}

// A player in a clan has to leave it before founding another, and the two steps go in that order.
// When the leave fails the creation must not be sent, or the player would end up in both.
TEST_F(ClanWindowsTest, AClanThatCannotBeLeftIsNoPlaceToStartAnother) {
  // Kept so that the membership can be removed from exactly this clan on the server further down.
  const std::string old = JoinOpenClan();
  Wait(Clans().RequestPlayerClans(true));
  // Out of it on the server before the game has heard: leaving it is refused.
  Store().Execute("DELETE FROM bc_members WHERE group_id = ? AND profile_id = ?", {old, Controller_Clans::PlayerId()});
  MapStarter::OpenWindow_Clans_Create();
  const Ref<Window_Clans_Create> window = Shown<Window_Clans_Create>();
  ASSERT_TRUE(window);
  Type(Part<Item_Clans_Name_Generator>(*window, "Page/Panel/Body/Rows/Name"), "Night Owls");
  window->OnCreateButton();
  const Ref<Window_Clans_Notice> sure = Shown<Window_Clans_Notice>();
  ASSERT_TRUE(sure);
  Part<Button>(*sure, "Page/Panel/Body/Buttons/Accept")->Click();
  RunSeconds(3);
  // Asks the server and not the game: no row by that name means the request to create never took
  // effect there.
  EXPECT_FALSE(Store().QueryRow("SELECT group_id FROM bc_groups WHERE name = ?", {"Night Owls"}))
      << "a member of two clans";
  // Taking the errors empties the log, so they are kept in a variable for the two checks that
  // follow.
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors.back(), HasSubstr("Not a member of the group"));
  // The confirmation was closed by its accept button, so a notice on screen now is a second one;
  // its description tells the retry message from the first question.
  const Ref<Window_Clans_Notice> again = Shown<Window_Clans_Notice>();
  ASSERT_TRUE(again) << "the player is told to try again";
  EXPECT_EQ(Part<Text>(*again, "Page/Panel/Body/Description")->GetText(),
            ClanViews::Trans(Window_Clans_Create::NoticeTryAgainDescriptionLocKey));
}

TEST_F(ClanWindowsTest, TheOwnersPanelKeepsTheNameLimitWhenSaving) {
  // Founds the clan by a call, with no window: name, whether it is open, lowest level, language
  // and crest. As its founder the player owns it, and the card then offers the Edit button used
  // below.
  Wait(Clans().CreateClan("Short", true, LevelId("NewYork", 0, 0), "English", "clan_icon_2"));
  const auto clan = Clans().GetCurrentPlayerClan();
  MapStarter::OpenWindow_Clans_Info(clan, WindowType::None);
  const Ref<Window_Clans_Info> window = Shown<Window_Clans_Info>();
  ASSERT_TRUE(window);
  Part<Button>(*window, "Page/Panel/Body/Edit")->Click();
  RunFrames(5);
  const auto admin = Part<Panel_Clans_Info_Admin>(*window, "Page/Panel/Body/Admin");
  ASSERT_TRUE(admin && admin->GetObject().IsActiveInHierarchy());
  const auto save = Part<Button>(*admin, "Save");
  // One letter over the limit. The button locks, and the next call goes past the button to show
  // that the handler holds the limit as well.
  Type(admin->NameGenerator(), std::string(Clans().MaxClanNameSize() + 1, 'b'));
  EXPECT_FALSE(save->Interactable());
  admin->OnSaveClanButton();
  RunSeconds(2);
  // Read again from the server, since the panel's own text would show the long name whether or not
  // it had been saved.
  EXPECT_EQ(Wait(Clans().ReadClanInfo(clan->GroupId))->Name, "Short") << "no rename past the limit";

  // The refusal leaves the panel usable: a fitting name typed afterwards unlocks the same button
  // and is saved.
  Type(admin->NameGenerator(), "Tall Order");
  EXPECT_TRUE(save->Interactable());
  admin->OnSaveClanButton();
  RunSeconds(3);
  EXPECT_EQ(Wait(Clans().ReadClanInfo(clan->GroupId))->Name, "Tall Order");
}

// The owner sees who asks to join under the members: an answered request's row goes, and with it the section once no
// request is left.
TEST_F(ClanWindowsTest, TheRequestsToJoinGoWithTheLastAnsweredOne) {
  // A closed clan, because an open one is joined directly and would have no requests to answer.
  Wait(Clans().CreateClan("Closed", false, LevelId("NewYork", 0, 0), "English", "clan_icon_2"));
  const auto own = Clans().GetCurrentPlayerClan();
  ASSERT_TRUE(own);
  // Some member of another clan will do: a profile that the server knows and that is not yet in
  // this clan.
  const std::string asking =
      Store().QueryRow("SELECT profile_id FROM bc_members WHERE group_id <> ?", {own->GroupId}).value()[0].Text();
  Store().Execute("INSERT INTO bc_pending VALUES (?, ?, 0)", {own->GroupId, asking});
  // The request was written to the server only, so the clan is read again; the window is built
  // from the object it is given and would show no request from the older one.
  const auto clan = Wait(Clans().ReadClanInfo(own->GroupId));
  ASSERT_EQ(clan->PendingMembers.size(), 1u);
  MapStarter::OpenWindow_Clans_Members(clan);
  const Ref<Window_Clans_Members> window = Shown<Window_Clans_Members>();
  ASSERT_TRUE(window);
  RunSeconds(1);
  // The section holds its rows under a child named Rows, so hiding the section takes its heading
  // away together with the list.
  const Ref<Transform> requests = Part<Transform>(*window, "Page/Panel/Body/Lists/List/Scroll/Content/Requests");
  ASSERT_TRUE(requests);
  EXPECT_TRUE(requests->GetObject().IsActiveSelf());
  const Ref<Member_Clans_Player_Item> row =
      requests->Find("Rows")->GetChild(0)->GetObject().GetComponent<Member_Clans_Player_Item>();
  ASSERT_TRUE(row);
  Part<Button>(*row, "Accept")->Click();
  RunSeconds(2);
  // The answered row is switched off and not destroyed, so it can still be asked for its state.
  EXPECT_FALSE(row->GetObject().IsActiveSelf());
  EXPECT_FALSE(requests->GetObject().IsActiveSelf()) << "no request is left";
  // Members is keyed by profile id, so a count of 1 means that accepting has moved the asker from
  // the pending list to the members on the server.
  EXPECT_EQ(Wait(Clans().ReadClanInfo(own->GroupId))->Members.count(asking), 1u);
}

// The owner's panel offers the twelve languages in caption order with the clan's own chosen, a single first town
// that cannot be changed, and the open flag as it stands: saving unchanged keeps the clan open, a flip closes it.
TEST_F(ClanWindowsTest, TheOwnersPanelShowsTheClansSettingsAndSavesTheOpenFlagAsSwitched) {
  Wait(Clans().CreateClan("Open Door", true, LevelId("NewYork", 0, 0), "French", "clan_icon_2"));
  const std::string id = Clans().GetCurrentPlayerClan()->GroupId;
  // Opens the card anew and returns its panel. The checks stay with the caller, since gtest's
  // ASSERT macros return nothing and cannot be used in a lambda that returns a value.
  const auto edit = [] {
    MapStarter::OpenWindow_Clans_Info(Clans().GetCurrentPlayerClan(), WindowType::None);
    const Ref<Window_Clans_Info> window = Shown<Window_Clans_Info>();
    Part<Button>(*window, "Page/Panel/Body/Edit")->Click();
    RunFrames(5);
    return Part<Panel_Clans_Info_Admin>(*window, "Page/Panel/Body/Admin");
  };
  Ref<Panel_Clans_Info_Admin> admin = edit();
  ASSERT_TRUE(admin && admin->GetObject().IsActiveInHierarchy());
  const Ref<Dropdown> languages = Part<Dropdown>(*admin, "Rows/Language/Drop");
  EXPECT_EQ(languages->Options().size(), 12u);
  // Sorted by the captions as shown, in the language of the game, not by the internal language
  // names that the clan stores.
  EXPECT_TRUE(std::ranges::is_sorted(languages->Options()));
  EXPECT_EQ(languages->CaptionText(), Controller_Locale::Trans("MapUI.Window_Languages.French.Name"));
  const Ref<Dropdown> cities = Part<Dropdown>(*admin, "Rows/City/Drop");
  EXPECT_EQ(cities->Options().size(), 1u) << "the player has reached only the first town";
  EXPECT_FALSE(cities->Interactable());

  // Saved with nothing touched. This catches a panel that opens with its own defaults in place of
  // the clan's values and then writes them over the clan.
  admin->OnSaveClanButton();
  RunSeconds(3);
  auto clan = Wait(Clans().ReadClanInfo(id));
  EXPECT_TRUE(clan->IsOpenGroup) << "saved unchanged";
  EXPECT_EQ(clan->SummaryData->language, "French");
  // The first level of the first town has the global index 0, so the town given at creation came
  // back through the panel unchanged.
  EXPECT_EQ(clan->SummaryData->minLevel, 0);

  // The panel is fetched again for the second round, because the card is opened afresh and the
  // earlier reference belongs to the opening before.
  admin = edit();
  Part<Button>(*admin, "Rows/Type/Switch/Right")->Click();
  // The caption follows the switch at once, before anything is saved.
  EXPECT_EQ(Part<Text>(*admin, "Rows/Type/Switch/Well/Caption")->GetText(),
            Controller_Locale::Trans(Item_Clans_Private_Open::ClosedKey));
  admin->OnSaveClanButton();
  RunSeconds(3);
  clan = Wait(Clans().ReadClanInfo(id));
  EXPECT_FALSE(clan->IsOpenGroup);

  // A language that no caption names leaves the list with nothing chosen.
  Clans().GetCurrentPlayerClan()->SummaryData->language = "Klingon";
  // The card is given the game's own copy of the clan, so changing the language in that copy is
  // enough for the panel to meet a value it does not know.
  admin = edit();
  // No entry of the list has the index -1; the owner sees an empty choice instead of a language
  // the clan does not have.
  EXPECT_EQ(Part<Dropdown>(*admin, "Rows/Language/Drop")->Value(), -1);
  TakeErrors();
}

// A save that the server refuses stops where it failed: the card closes, locked, and nothing later in the chain is
// sent.
TEST_F(ClanWindowsTest, AnOwnersSaveThatTheServerRefusesClosesTheCardAndSendsNothingMore) {
  Wait(Clans().CreateClan("Open Door", true, LevelId("NewYork", 0, 0), "French", "clan_icon_2"));
  const std::string id = Clans().GetCurrentPlayerClan()->GroupId;
  MapStarter::OpenWindow_Clans_Info(Clans().GetCurrentPlayerClan(), WindowType::None);
  const Ref<Window_Clans_Info> window = Shown<Window_Clans_Info>();
  ASSERT_TRUE(window);
  Part<Button>(*window, "Page/Panel/Body/Edit")->Click();
  RunFrames(5);
  const auto admin = Part<Panel_Clans_Info_Admin>(*window, "Page/Panel/Body/Admin");
  ASSERT_TRUE(admin && admin->GetObject().IsActiveInHierarchy());
  // Switches the clan to closed in the panel, so that the chain has a last step whose absence can
  // be seen on the server afterwards.
  Part<Button>(*admin, "Rows/Type/Switch/Right")->Click();
  // Made a plain member on the server behind the game's back.
  Store().Execute("UPDATE bc_members SET role = 'MEMBER' WHERE group_id = ? AND profile_id = ?",
                  {id, Controller_Clans::PlayerId()});
  int unavailable = 0;
  // Counts the failures as the rest of the game hears of them; each refused request fires this
  // event once.
  const ListenerToken token = EventManager::Subscribe<Clans_NotAvailable>(this, [&] { ++unavailable; });
  admin->OnSaveClanButton();
  const Ref<SceneObject> circle = &admin->GetTransform().Find("Loading")->GetObject();
  // Looked at before any time is run, so the circle and the lock are in place from the call
  // itself. A second tap while the answer is awaited finds the panel locked.
  EXPECT_TRUE(circle->IsActiveSelf());
  EXPECT_FALSE(admin->GetComponent<CanvasGroup>()->Interactable());
  RunSeconds(3);
  EXPECT_EQ(unavailable, 2) << "the rename, sent beside the summary, fails too";
  EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("No right"))) << "the refusal is logged";
  EXPECT_FALSE(Shown<Window_Clans_Info>()) << "the card closes, locked as it was";
  const auto clan = Wait(Clans().ReadClanInfo(id));
  // The switch was flipped to closed, yet the server still has the clan open.
  EXPECT_TRUE(clan->IsOpenGroup) << "the open flag comes only after the summary";
  EventManager::Unsubscribe<Clans_NotAvailable>(token);
}

// With an empty crest set the picker is not built, and the emptiness is logged.
TEST_F(ClanWindowsTest, AnEmptyCrestSetIsLoggedAndOffersNoChoice) {
  // The game's real crest set is kept aside and put back at the end, so that the empty one does
  // not stay with the clans' controller.
  const auto crests = Clans().IconsContainerBundleWrapper();
  // Packs a bundle in memory whose crest container is present but lists no icon. This is a
  // different case from a bundle that has no container at all, which the chat's header test
  // covers.
  const std::string archive =
      Zip::Pack({{"test/crestless/bundle.xml", R"(<Bundle name="crestless"/>)"},
                 {"test/crestless/Container_Clans_Icons.asset.xml", "<Container_Clans_Icons/>"}});
  Clans().SetIconsContainerBundleWrapper(std::make_shared<BundleWrapper>("crestless", Bundle::OpenArchive(archive)));
  // Empties the log, so that the error found below can only come from opening the window.
  TakeErrors();
  MapStarter::OpenWindow_Clans_Create();
  const Ref<Window_Clans_Create> window = Shown<Window_Clans_Create>();
  ASSERT_TRUE(window);
  EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("Container.Icons.Count <= 0")));
  // The picker's object belongs to the window's layout and is there even without crests; what is
  // left out is the row of choices in it.
  const Ref<Transform> picker = window->GetTransform().Find("Page/Panel/Body/IconsPanel");
  for (const Ref<Item_Clans_Icons>& choice : picker->GetObject().GetComponentsInChildren<Item_Clans_Icons>())
    EXPECT_FALSE(choice->GetObject().IsActiveInHierarchy()) << "only the hidden template";
  Clans().SetIconsContainerBundleWrapper(crests);
}

// Asking a closed clan leaves the player waiting there; asking a second one first asks whether to drop the first
// request: declining keeps it, accepting withdraws it and asks the second.
TEST_F(ClanWindowsTest, ASecondRequestAsksFirstAndWithdrawsTheOneWaiting) {
  Wait(Clans().RequestAvailableClans("", "", false, 1, 20, true));
  const auto closed = Clans().GetCachedAvailableClans("", "", false, 1, 20, true);
  ASSERT_GE(closed.size(), 2u);
  // Asks the server's table of waiting requests. The game keeps its own note in LastClanRequest,
  // and the test follows both, because withdrawing has to change the two together.
  const auto pending = [this](const std::string& id) {
    return Store()
        .QueryRow("SELECT 1 FROM bc_pending WHERE group_id = ? AND profile_id = ?", {id, Controller_Clans::PlayerId()})
        .has_value();
  };
  // Opens a clan's card, presses Request and gives the card back. With no request waiting
  // elsewhere the asking goes straight through; otherwise the two seconds end with the notice on
  // screen.
  const auto ask = [](const ClanViews::Clan& clan) {
    MapStarter::OpenWindow_Clans_Info(clan, WindowType::None);
    const Ref<Window_Clans_Info> card = Shown<Window_Clans_Info>();
    const Ref<Button> request = Part<Button>(*card, "Page/Panel/Body/Request");
    EXPECT_TRUE(request->GetObject().IsActiveSelf()) << "a closed clan is asked, not joined";
    request->Click();
    RunSeconds(2);
    return card;
  };
  const std::string first = closed[0]->GroupId, second = closed[1]->GroupId;
  const Ref<Window_Clans_Info> card = ask(closed[0]);
  EXPECT_EQ(Clans().LastClanRequest(), first);
  EXPECT_TRUE(pending(first));
  // The same card now offers no second request and shows the waiting mark in the button's place.
  EXPECT_FALSE(Part<Button>(*card, "Page/Panel/Body/Request")->GetObject().IsActiveSelf());
  EXPECT_TRUE(Part<Transform>(*card, "Page/Panel/Body/Summary/Pending")->GetObject().IsActiveSelf());
  EXPECT_EQ(Part<Text>(*card, "Page/Panel/Body/Summary/Facts/Type/Value")->GetText(),
            Controller_Locale::Trans(Panel_Clans_Info_Summary::LocKeyClosedGroup));
  // The card is put away first, so that the next opening shows the second clan on a card of its
  // own.
  card->Controller().Hide();
  RunSeconds(1);

  // A request already waits at the first clan, so this press sends nothing yet and raises the
  // question instead.
  ask(closed[1]);
  Ref<Window_Clans_Notice> notice = Shown<Window_Clans_Notice>();
  ASSERT_TRUE(notice) << "a request waits elsewhere";
  Part<Button>(*notice, "Page/Panel/Body/Buttons/Decline")->Click();
  RunSeconds(1);
  EXPECT_EQ(Clans().LastClanRequest(), first) << "declining keeps the first request";
  EXPECT_FALSE(pending(second));
  // With the notice declined, the second clan's card is the current window again; it is closed
  // before the same clan is asked once more.
  Manager_Window::Instance().CurrentWindow()->Hide();
  RunSeconds(1);

  ask(closed[1]);
  notice = Shown<Window_Clans_Notice>();
  ASSERT_TRUE(notice);
  Part<Button>(*notice, "Page/Panel/Body/Buttons/Accept")->Click();
  RunSeconds(3);
  // Both tables of truth are checked after accepting: the first request has left the server, the
  // second is there, and the game's note points to the second.
  EXPECT_FALSE(pending(first)) << "withdrawn";
  EXPECT_TRUE(pending(second));
  EXPECT_EQ(Clans().LastClanRequest(), second);
  TakeErrors();
}

// A withdrawal that fails forgets the request it could not withdraw, and the second clan is still asked, though the
// failure closes the card.
TEST_F(ClanWindowsTest, AWithdrawalThatFailsStillAsksTheSecondClan) {
  Wait(Clans().RequestAvailableClans("", "", false, 1, 20, true));
  const auto closed = Clans().GetCachedAvailableClans("", "", false, 1, 20, true);
  ASSERT_FALSE(closed.empty());
  // An id that no clan on the server has, so the withdrawal is bound to fail while the game still
  // believes that a request is waiting and raises its question.
  Clans().SetLastClanRequest("a-clan-since-gone");
  MapStarter::OpenWindow_Clans_Info(closed[0], WindowType::None);
  const Ref<Window_Clans_Info> card = Shown<Window_Clans_Info>();
  ASSERT_TRUE(card);
  Part<Button>(*card, "Page/Panel/Body/Request")->Click();
  const Ref<Window_Clans_Notice> notice = Shown<Window_Clans_Notice>();
  ASSERT_TRUE(notice);
  Part<Button>(*notice, "Page/Panel/Body/Buttons/Accept")->Click();
  RunSeconds(3);
  EXPECT_FALSE(Shown<Window_Clans_Info>());
  // The new request reached the server in spite of the failed withdrawal; the two steps do not
  // depend on each other's success.
  EXPECT_TRUE(Store().QueryRow("SELECT 1 FROM bc_pending WHERE group_id = ? AND profile_id = ?",
                               {closed[0]->GroupId, Controller_Clans::PlayerId()}));
  // The note is overwritten with the clan just asked. Had the old id stayed, the player would be
  // asked about a dead request each time.
  EXPECT_EQ(Clans().LastClanRequest(), closed[0]->GroupId);
  TakeErrors();
}

TEST_F(ClanWindowsTest, ALeaderAloneLeavesWithoutChoosingANewOneAndIsOfferedAnotherClan) {
  // From the clan's chat the player lands on the clans' start page; from anywhere else on the list of clans.
  for (const WindowType previous : {WindowType::None, WindowType::Window_Clans_Chat}) {
    SCOPED_TRACE(static_cast<int>(previous));
    // A new clan for each pass, since the pass before ended with the player leaving theirs. The
    // founder is its sole member, which is why no new leader has to be chosen.
    Wait(Clans().CreateClan("Solo", true, LevelId("NewYork", 0, 0), "English", "clan_icon_3"));
    MapStarter::OpenWindow_Clans_Info(Clans().GetCurrentPlayerClan(), previous);
    const Ref<Window_Clans_Info> card = Shown<Window_Clans_Info>();
    ASSERT_TRUE(card);
    EXPECT_EQ(Part<Text>(*card, "Page/Panel/Body/Summary/Facts/Help/Value")->GetText(), "0");
    EXPECT_FALSE(Part<Text>(*card, "Page/Panel/Body/Summary/NotAvailable")->GetObject().IsActiveSelf());
    const Ref<Button> leave = Part<Button>(*card, "Page/Panel/Body/Summary/Leave");
    leave->Click();
    const Ref<Window_Clans_Notice> notice = Shown<Window_Clans_Notice>();
    ASSERT_TRUE(notice);
    Part<Button>(*notice, "Page/Panel/Body/Buttons/Accept")->Click();
    // Checked before any time runs, while the leave is still on its way to the server; the lock
    // must not wait for the answer.
    EXPECT_FALSE(leave->IsInteractable()) << "a second tap sends no second leave";
    RunSeconds(3);
    EXPECT_FALSE(Shown<Window_Clans_Choose_New_Leader>());
    EXPECT_FALSE(Clans().IsPlayerJoinedAnyClan());
    // The id in the save is emptied too, not just the controller's list of clans.
    EXPECT_EQ(Clans().CurrentPlayerClanId(), "");
    EXPECT_FALSE(Shown<Window_Clans_Info>());
    // The two checks mirror each other, so exactly one of the two windows may come. From the chat
    // it is the start page, from elsewhere the list to join.
    EXPECT_EQ(bool(Shown<Window_Clans_Start>()), previous == WindowType::Window_Clans_Chat);
    EXPECT_EQ(bool(Shown<Window_Clans_Join>()), previous != WindowType::Window_Clans_Chat);
    // Clears the screen between the passes; a window left over from the first would be found by
    // the checks of the second.
    Manager_Window::Instance().TryToHideAllWindows();
    RunSeconds(1);
  }
}

TEST_F(ClanWindowsTest, AChatRowShowsItsSendersPremiumMarkWhenTheirRecordArrivesLater) {
  std::string id;
  const Ref<Window_Clans_Chat> chat = OpenChat(id);
  ASSERT_TRUE(chat);
  Ref<Item_Clans_Player> sender;
  Ref<Transform> gold;
  // Looks for a row with a typed message from someone else. The row list can hold empty entries
  // and notices as well, so those are skipped, and so are the player's own messages.
  for (const auto& row : chat->Rows()) {
    if (!row || !row->GetObject().GetComponent<Item_Clans_Chat_Message>()) continue;
    const auto player = row->GetObject().GetComponentInChildren<Item_Clans_Player>();
    if (!player || player->BrainCloudId() == Controller_Clans::PlayerId()) continue;
    sender = player;
    gold = row->GetTransform().Find("Player/Gold");
    break;
  }
  ASSERT_TRUE(sender && gold) << "another member's message";
  // Plays the late arrival of a player's shared record by firing its event directly. The row
  // reacts to the event, so nothing has to be asked of the server.
  const auto arrive = [&](const std::string& brainCloudId, bool premium) {
    auto record = std::make_shared<Data_Player_Shared_State>();
    record->BrainCloudId = brainCloudId;
    record->BattlePassPremium = premium;
    EventManager::Fire(SharedState_Data_Player_Shared_StateAdded{record, brainCloudId});
  };
  arrive(sender->BrainCloudId(), true);
  EXPECT_TRUE(gold->GetObject().IsActiveSelf());
  // The record says no premium but belongs to someone else. A row that did not compare ids would
  // lose its mark here.
  arrive("someone-else", false);
  EXPECT_TRUE(gold->GetObject().IsActiveSelf()) << "another player's record leaves the row alone";
  arrive(sender->BrainCloudId(), false);
  EXPECT_FALSE(gold->GetObject().IsActiveSelf());
}

TEST_F(ClanWindowsTest, AClanBeyondThePlayersProgressShowsWhyAndNoWayToJoin) {
  Wait(Clans().RequestAvailableClans("", "", true, 1, 20, true));
  // The list gives a clan in short; the card is opened with the fuller one read by id, whose
  // summary the test then alters.
  const auto open = Clans().GetCachedAvailableClans("", "", true, 1, 20, true).front();
  const auto clan = Wait(Clans().ReadClanInfo(open->GroupId));
  ASSERT_TRUE(clan && clan->SummaryData && clan->IsOpenGroup);
  // Levels are compared by their global index, one running number over towns and regions, so a
  // single step past it is the nearest level out of reach.
  const int reached = Controller_Progress::Instance()->UnlockedMaxLevelId().GlobalIndex();
  // At the player's own furthest level the clan takes them; one level past it, it does not.
  for (const int minLevel : {reached, reached + 1}) {
    SCOPED_TRACE(minLevel);
    // Only the test's own object is changed, not the server, and the card goes by the object it is
    // given. That lets one clan serve for both levels.
    clan->SummaryData->minLevel = minLevel;
    MapStarter::OpenWindow_Clans_Info(clan, WindowType::None);
    const Ref<Window_Clans_Info> card = Shown<Window_Clans_Info>();
    ASSERT_TRUE(card);
    const bool tooHigh = minLevel > reached;
    EXPECT_EQ(Part<Text>(*card, "Page/Panel/Body/Summary/NotAvailable")->GetObject().IsActiveSelf(), tooHigh);
    // The clan is open, so within reach it offers Join, and out of reach it offers neither Join
    // nor Request: the reason is shown in place of both.
    EXPECT_EQ(Part<Button>(*card, "Page/Panel/Body/Join")->GetObject().IsActiveSelf(), !tooHigh);
    EXPECT_FALSE(Part<Button>(*card, "Page/Panel/Body/Request")->GetObject().IsActiveSelf());
    Manager_Window::Instance().TryToHideAllWindows();
    RunSeconds(1);
  }
}

// A clan's card names its language in the languages' own words; the simplified Chinese of the system shows as the
// one Chinese the game has words for.
TEST_F(ClanWindowsTest, AClansCardNamesItsLanguage) {
  Wait(Clans().RequestAvailableClans("", "", true, 1, 20, true));
  const auto open = Clans().GetCachedAvailableClans("", "", true, 1, 20, true).front();
  const auto clan = Wait(Clans().ReadClanInfo(open->GroupId));
  ASSERT_TRUE(clan && clan->SummaryData);
  // The first pair is the exception, stored under one name and shown under another. French stands
  // for the ordinary case, where the stored name goes into the text key as it is.
  for (const auto& [language, shown] : {std::pair{"ChineseSimplified", "Chinese"}, {"French", "French"}}) {
    clan->SummaryData->language = std::string(language);
    MapStarter::OpenWindow_Clans_Info(clan, WindowType::None);
    const Ref<Window_Clans_Info> card = Shown<Window_Clans_Info>();
    ASSERT_TRUE(card);
    EXPECT_EQ(Part<Text>(*card, "Page/Panel/Body/Summary/Facts/Language/Value")->GetText(),
              Controller_Locale::Trans(Format("MapUI.Window_Languages.{0}.Name", shown)))
        << language;
    Manager_Window::Instance().TryToHideAllWindows();
    RunSeconds(1);
  }
}

TEST_F(ClanWindowsTest, JoiningFromTheCardPostsOneJoinNoticeAndTheChatShowsEachMessageOnce) {
  Wait(Clans().RequestAvailableClans("", "", true, 1, 20, true));
  const auto open = Clans().GetCachedAvailableClans("", "", true, 1, 20, true).front();
  MapStarter::OpenWindow_Clans_Info(Wait(Clans().ReadClanInfo(open->GroupId)), WindowType::None);
  const Ref<Window_Clans_Info> card = Shown<Window_Clans_Info>();
  ASSERT_TRUE(card);
  // One call sets off the whole chain: the join, the notice to the clan's channel and the opening
  // of the chat. The four seconds after it cover all of these.
  card->OnJoin();
  RunSeconds(4);
  const Ref<Window_Clans_Chat> chat = Shown<Window_Clans_Chat>();
  ASSERT_TRUE(chat);
  EXPECT_EQ(Clans().CurrentPlayerClanId(), open->GroupId);
  EXPECT_GT(Clans().ClanJoinDateTime(), DateTime::MinValue());

  const std::string me = Controller_Clans::PlayerId();
  const auto history = History(open->GroupId);
  // A join notice has no words of its own; its parts are the player's id and a key that says what
  // happened. Content and parts are optional, so both are tested before the parts are compared.
  const auto isMyJoin = [&](const Dto::ChannelMessage& m) {
    return m.content && m.content->custom_params &&
           *m.content->custom_params == std::vector<std::string>{me, Controller_Clans::PlayerJoinMessageKey};
  };
  // Exactly one: neither a join without its notice nor a notice posted both by the card and by the
  // opening chat.
  EXPECT_EQ(std::ranges::count_if(history, isMyJoin), 1);
  const size_t rows = chat->Rows().size();
  EXPECT_GT(rows, 1u);

  // The history comes again, as after a reconnect, and a push repeats its newest message.
  chat->SetupReceivedMessages(static_cast<int>(history.size()), true, true, history);
  // The second argument is true for a batch of history and false for a single message pushed to
  // the open chat. Both calls bring messages whose ids already have rows, so neither may add one.
  chat->SetupReceivedMessages(1, false, true, {history.back()});
  RunFrames(5);
  EXPECT_EQ(chat->Rows().size(), rows);

  // A notice in another player's name is not believed.
  Dto::ChannelMessage forged = history.back();
  // A fresh id, so that the message cannot be dropped merely as a repeat. What is left to refuse
  // it is the sender, who is not the player named in the notice's first part.
  forged.msgId = "forged";
  forged.from.id = "npc-9-9";
  forged.content = Dto::Content_Message{"Notice", std::vector<std::string>{me, "playerLeaveNotice"}, ""};
  chat->SetupReceivedMessages(1, false, true, {forged});
  EXPECT_EQ(chat->Rows().size(), rows);
}

// Join and Request are locked before the join goes out, so that a second tap sends nothing; a join the server refuses
// leaves them locked.
TEST_F(ClanWindowsTest, AJoinTheServerRefusesLeavesJoinAndRequestLocked) {
  Wait(Clans().RequestAvailableClans("", "", true, 1, 20, true));
  const auto open = Clans().GetCachedAvailableClans("", "", true, 1, 20, true).front();
  MapStarter::OpenWindow_Clans_Info(Wait(Clans().ReadClanInfo(open->GroupId)), WindowType::None);
  const Ref<Window_Clans_Info> card = Shown<Window_Clans_Info>();
  ASSERT_TRUE(card);
  const Ref<Button> join = Part<Button>(*card, "Page/Panel/Body/Join");
  // Both buttons are locked at the end, so the starting state is asserted here: Join was open and
  // on screen before the attempt.
  ASSERT_TRUE(join->GetObject().IsActiveSelf() && join->Interactable());
  // A member already on the server, which the game has not heard of: the server refuses the join.
  Store().Execute("INSERT INTO bc_members (group_id, profile_id, role, joined) VALUES (?, ?, 'MEMBER', 0)",
                  {open->GroupId, Controller_Clans::PlayerId()});
  // The game believes the player is in no clan and sends the join; the server finds the row added
  // above and refuses.
  card->OnJoin();
  RunSeconds(2);
  EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("Already a member")));
  ASSERT_TRUE(card) << "the card stays";
  EXPECT_FALSE(join->Interactable());
  // The Request button is locked as well, though an open clan does not show it: the lock covers
  // both ways in.
  EXPECT_FALSE(Part<Button>(*card, "Page/Panel/Body/Request")->Interactable());
  EXPECT_FALSE(Shown<Window_Clans_Chat>());
}

// The card counts the lives that the clan's members have sent each other over the days, and none without its data.
TEST_F(ClanWindowsTest, AClansCardCountsTheLivesItsMembersSent) {
  Wait(Clans().RequestAvailableClans("", "", true, 1, 20, true));
  const auto clan =
      Wait(Clans().ReadClanInfo(Clans().GetCachedAvailableClans("", "", true, 1, 20, true).front()->GroupId));
  // Returns the text on the card and puts the card away again, so that it can be called once for
  // each state of the clan. Without a card the text is empty and the caller's comparison fails.
  const auto helpSent = [](const ClanViews::Clan& shown) {
    MapStarter::OpenWindow_Clans_Info(shown, WindowType::None);
    const Ref<Window_Clans_Info> card = Shown<Window_Clans_Info>();
    const std::string text = card ? Part<Text>(*card, "Page/Panel/Body/Summary/Facts/Help/Value")->GetText() : "";
    if (card) card->Controller().Hide();
    RunSeconds(1);
    return text;
  };
  clan->HasInfo = true;
  // The sum runs over days: 2 on one and 3 on the next make the 5 expected below.
  clan->Data.help_requests_counters.total_count_days_split = {{"20270101", 2}, {"20270102", 3}};
  EXPECT_EQ(helpSent(clan), "5");
  // The counters are still filled in, but the clan is marked as having no data. The card must go
  // by the mark and show 0, not the old sum.
  clan->HasInfo = false;
  EXPECT_EQ(helpSent(clan), "0");
  TakeErrors();
}

// Clans out of reach take down the chat and a clan's card, which would otherwise go on showing what is no longer so.
TEST_F(ClanWindowsTest, ClansOutOfReachCloseTheChatAndTheClansCard) {
  std::string id;
  ASSERT_TRUE(OpenChat(id));
  // The event is fired by hand; no request has to fail for it. The chat listens for it and closes
  // itself.
  EventManager::Fire(Clans_NotAvailable{});
  EXPECT_FALSE(Shown<Window_Clans_Chat>());

  // The card is tried by itself after the chat has gone, so each window is shown to close on its
  // own account.
  MapStarter::OpenWindow_Clans_Info(Wait(Clans().ReadClanInfo(id)), WindowType::None);
  ASSERT_TRUE(Shown<Window_Clans_Info>());
  EventManager::Fire(Clans_NotAvailable{});
  EXPECT_FALSE(Shown<Window_Clans_Info>());
  TakeErrors();
}

// Follows one request for lives through the button's states: asking, counting what was given,
// collecting, the wait for the next request, and asking again. Each state is reached by the step
// before it, so the order of the sections cannot be changed.
TEST_F(ClanWindowsTest, TheHelpButtonAsksThenCountsThenCollectsCappedLives) {
  std::string id;
  const Ref<Window_Clans_Chat> chat = OpenChat(id);
  ASSERT_TRUE(chat);
  const auto help = Part<Button_Clans_Chat_Help_Request>(*chat, "Page/Panel/Body/Bottom/Help");
  ASSERT_TRUE(help);
  // The button works from the clan's data, which is read here before the button is told to refresh
  // itself.
  Wait(Clans().ReadClanInfo(id));
  help->UpdateView();
  EXPECT_EQ(help->GetHelpProgress(), Button_Clans_Chat_Help_Request::ProgressType::Request);

  help->OnLiveRequestButton();
  RunSeconds(3);
  EXPECT_FALSE(Clans().CurHelpRequest().empty()) << "the request's id comes back with its push";
  // The wait for the next request starts when one is posted, not when it is collected, which is
  // why the timer state still comes up after collecting.
  EXPECT_FALSE(Clans().CanAskHelpByTimeLimit());
  EXPECT_EQ(help->GetHelpProgress(), Button_Clans_Chat_Help_Request::ProgressType::DrawLivesProgress);

  // Half an hour on, the fake server has enough lives given for the request to be collected. The
  // clan is read again because the button learns of the gifts only from its data.
  Skip(TimeSpan::FromMinutes(30));
  Wait(Clans().ReadClanInfo(id));
  EXPECT_EQ(help->GetHelpProgress(), Button_Clans_Chat_Help_Request::ProgressType::Collect);

  // Lives are first brought down to two below the maximum. At the maximum the check after
  // collecting would pass without a single life having been added.
  Controller_Lives& lives = *Controller_Lives::Instance();
  while (lives.Lives() > Controller_Lives::MaxLives() - 2) lives.DropLive();
  help->UpdateView();
  Part<Button>(*help, "Collect")->Click();
  RunSeconds(3);
  EXPECT_EQ(lives.Lives(), Controller_Lives::MaxLives()) << "capped";
  // The request's id is cleared with the collecting, so the same request cannot be collected a
  // second time.
  EXPECT_EQ(Clans().CurHelpRequest(), "");
  // By now the window may be gone altogether or only hidden, and either counts as closed.
  EXPECT_FALSE(chat && chat->Controller().IsVisible()) << "collecting closes the chat";
  // Collected, with the cooldown still running: the time to the next request, then the request again.
  ASSERT_FALSE(Clans().CanAskHelpByTimeLimit());
  // The button of the closed chat is of no more use, so a new chat is opened and its own button is
  // looked up.
  MapStarter::OpenWindow_Clans_Chat(false);
  const Ref<Window_Clans_Chat> again = Shown<Window_Clans_Chat>();
  RunSeconds(2);
  ASSERT_TRUE(again);
  const auto next = Part<Button_Clans_Chat_Help_Request>(*again, "Page/Panel/Body/Bottom/Help");
  EXPECT_EQ(next->GetHelpProgress(), Button_Clans_Chat_Help_Request::ProgressType::DrawNextRequestTimer);
  // A whole day passes, which outlasts the wait between requests, and the cycle is back at its
  // first state.
  Skip(TimeSpan::FromHours(24));
  RunSeconds(2);
  EXPECT_EQ(next->GetHelpProgress(), Button_Clans_Chat_Help_Request::ProgressType::Request);
}

// Five lives at most for one request: a mate may give while there is room and they have not given yet.
TEST_F(ClanWindowsTest, ALivesRequestRowCountsTheLivesGivenAndLetsAMateGiveWhileThereIsRoom) {
  const std::string id = JoinOpenClan();
  Wait(Clans().RequestPlayerClans(true));
  // The cases below are written out for a limit of five; another setting should stop the test here
  // and not in a heap of wrong counts.
  ASSERT_EQ(Clans().GetMaxHelpLivesCount(), 5);
  // Builds one chat row by itself under a canvas, without a chat window. The lives part may be
  // switched off in it, so the lookup below includes inactive objects.
  const Ref<SceneObject> row = Spawn(R"(<Object><Canvas/><Object use="cooking/windows/map/clans_chat_row"/></Object>)");
  const Ref<Lives_Clans_Chat_Message_Item> lives =
      row->GetComponentInChildren<Lives_Clans_Chat_Message_Item>(Inactive::Include);
  ASSERT_TRUE(lives);
  struct Case {
    // Ids of those who have given to this request already; the player's own id among them means
    // that they may not give again.
    std::vector<std::string> Givers;
    // Whether the player posted the request. It decides which of the two buttons the row can show
    // at all.
    bool FromMe;
    // What the row should allow: CanGive opens the help button, Collect shows the button for
    // taking the lives.
    bool CanGive, Collect;
    std::string Count;
  };
  const std::string me = Controller_Clans::PlayerId();
  // The cases in turn: three gave and there is room; the player is among the three; five gave and
  // it is full; the player's own request at three, not ready yet; and the player's own with six
  // givers, which counts as five and can be collected.
  for (const Case& c :
       {Case{{"a", "b", "c"}, false, true, false, "3/5"}, Case{{"a", "b", me}, false, false, false, "3/5"},
        Case{{"a", "b", "c", "d", "e"}, false, false, false, "5/5"}, Case{{"a", "b", "c"}, true, false, false, "3/5"},
        Case{{"a", "b", "c", "d", "e", "f"}, true, false, true, "5/5"}}) {
    JsonValue data = ParseJson(Store().QueryRow("SELECT data FROM bc_groups WHERE group_id = ?", {id})->at(0).Text());
    // The group's data maps a request's message id to the list of its givers. The key has to be
    // the id of the message that is handed to the row below.
    data["help_requests"] = {{"m1", c.Givers}};
    // The version goes up together with the data, and the clan is then read again, because the row
    // takes its count from the game's copy of the clan.
    Store().Execute("UPDATE bc_groups SET data = ?, version = version + 1 WHERE group_id = ?", {DumpJson(data), id});
    Wait(Clans().ReadClanInfo(id));
    Dto::ChannelMessage message;
    message.msgId = "m1";
    message.from.id = c.FromMe ? me : "mate";
    lives->Setup(message);
    const auto shown = [&lives](std::string_view path) {
      return lives->GetTransform().Find(path)->GetObject().IsActiveSelf();
    };
    const Ref<CanvasGroup> give = lives->GetTransform().Find("Help")->GetObject().GetComponent<CanvasGroup>();
    const std::string at = Format("{0} givers, from me {1}", c.Givers.size(), c.FromMe);
    // Nobody helps themselves: on the player's own request the help button is not merely locked
    // but hidden.
    EXPECT_EQ(shown("Help"), !c.FromMe) << at;
    EXPECT_EQ(give->Interactable(), c.CanGive) << at;
    // A gift that is not possible leaves the button in view at half strength, so alpha and lock
    // have to change together.
    EXPECT_FLOAT_EQ(give->Alpha(), c.CanGive ? 1.f : 0.5f) << at;
    EXPECT_EQ(shown("Collect"), c.Collect) << at;
    EXPECT_EQ(lives->GetTransform().Find("Bar/Count")->GetObject().GetComponent<Text>()->GetText(), c.Count) << at;
    // Capped like the bar: three givers fill 3/5 of it, and six count as five and fill it exactly.
    const float given = std::min<float>(static_cast<float>(c.Givers.size()), 5.f);
    EXPECT_FLOAT_EQ(lives->GetTransform().Find("Bar/Fill")->GetObject().GetComponent<Image>()->FillAmount(), given / 5)
        << at << ": the bar fills with the lives given, and no further than full";
  }
}

TEST_F(ClanWindowsTest, TheMapButtonMarksAChatMessageUntilTheChatHasShownIt) {
  Spawn(R"(<Object><Canvas/><Object use="cooking/citymap_ui_icons/clans"/></Object>)");
  RunFrames(2);
  const Ref<Button_Clans> button = FindComponent<Button_Clans>();
  ASSERT_TRUE(button);
  const Ref<Transform> mark = button->GetTransform().Find("Unread");
  // Sends a message past the server by firing the event that a push would cause. Only the id
  // matters to the mark.
  const auto message = [](const std::string& id) {
    auto m = std::make_shared<Dto::ChannelMessage>();
    m->msgId = id;
    EventManager::Fire(NewChatMessage{m});
  };
  // The last message that the chat is known to have shown. A message with this very id is old news
  // and leaves the mark off; a different one turns it on.
  Clans().SetLastClanMessage("seen");
  message("seen");
  EXPECT_FALSE(mark->GetObject().IsActiveSelf());
  message("new");
  EXPECT_TRUE(mark->GetObject().IsActiveSelf());
  // The chat fires this when its rows have been made. The button needs no other sign that the
  // message was seen.
  EventManager::Fire(Window_Clans_Chat_MessagesCreated{});
  EXPECT_FALSE(mark->GetObject().IsActiveSelf()) << "the chat showed the newest";
}

// The button tells the map when it has moved by more than a tenth, once for each move.
TEST_F(ClanWindowsTest, TheMapButtonReportsOnlyAMoveOfMoreThanATenth) {
  const Ref<SceneObject> icon = Spawn(R"(<Object><Canvas/><Object use="cooking/citymap_ui_icons/clans"/></Object>)");
  RunFrames(2);
  const Ref<Button_Clans> button = FindComponent<Button_Clans>();
  ASSERT_TRUE(button);
  int reports = 0;
  const ListenerToken token = EventManager::Subscribe<Map_UI_Update>(this, [&] { ++reports; });
  Transform& at = button->GetTransform();
  // Both moves are made from this one position, so that the small step is not added to the large
  // one.
  const Vector3 start = at.Position();
  at.SetPosition(start + Vector3{0.05f, 0, 0});
  RunFrames(2);
  EXPECT_EQ(reports, 0) << "a twentieth is no move";
  at.SetPosition(start + Vector3{30, 0, 0});
  // More frames than the report needs, so that a button which reported on each frame would be
  // caught by the count.
  RunFrames(3);
  EXPECT_EQ(reports, 1) << "once, and not again while it stands";
  // The button is switched off before it is put back. A jump of thirty made while it is hidden
  // must not be reported on its return, so it has to take its position anew when it is shown.
  button->GetObject().SetActive(false);
  at.SetPosition(start);
  button->GetObject().SetActive(true);
  RunFrames(2);
  EXPECT_EQ(reports, 1) << "shown again, it starts from where it stands";
  // The listener holds the counter by reference, so it goes before the counter does.
  EventManager::Unsubscribe<Map_UI_Update>(token);
}

// The clans are the towns' own: the bar of an event's map leaves their button out.
TEST_F(ClanWindowsTest, TheClansButtonStaysAwayFromAnEventsMap) {
  // Shows that clans as such are available; otherwise the button could be missing from the event's
  // map for a different reason.
  ASSERT_TRUE(Clans().IsAvailable());
  EXPECT_TRUE(CityMapIconEntry::IsShown(UIIconType::Clans));
  AddFile("ExtraMap_Test.scene.xml", "<Scene/>");
  // The scene is empty. What sets it apart from a town's map is its name, as nothing else about it
  // is set up here.
  Scenes::LoadNow("ExtraMap_Test");
  EXPECT_FALSE(CityMapIconEntry::IsShown(UIIconType::Clans));
  TakeErrors();
}

TEST(ClanRating, ThePeriodTurnsTheCountryAndWorldBoardsAndLeavesOthers) {
  using enum LeaderboardType;
  // The boards of country and world come in pairs, one for all time and one for this week, and the
  // period picks the one of the pair. Asking for the period already open gives the same board, and
  // a type outside the pairs comes back as it went in.
  for (const auto& [type, thisWeek, expected] :
       std::initializer_list<std::tuple<LeaderboardType, bool, LeaderboardType>>{
           {MyCountryClan, true, MyCountryClanThisWeek},
           {MyCountryClanThisWeek, false, MyCountryClan},
           {MyCountryClanThisWeek, true, MyCountryClanThisWeek},
           {WorldClan, true, WorldClanThisWeek},
           {WorldClanThisWeek, false, WorldClan},
           {WorldClan, false, WorldClan},
           {CompetitiveClan, true, CompetitiveClan},
       }) {
    EXPECT_EQ(Window_Clans_Rating::ForPeriod(type, thisWeek), expected) << EnumName(type) << " " << thisWeek;
  }
}

TEST_F(ClanWindowsTest, TheRatingShowsTheChosenBoardWithTheOwnClanLastWhenItHasNoScore) {
  // A clan founded just now has no score, so no board lists it and the window has to add its row
  // itself.
  Wait(Clans().CreateClan("Fresh Bakers", true, LevelId("NewYork", 0, 0), "English", "clan_icon_4"));
  Wait(Clans().RequestPlayerClans(true));
  MapStarter::OpenWindow_Clans_Rating(WindowType::Window_Clans_Chat);
  const Ref<Window_Clans_Rating> window = Shown<Window_Clans_Rating>();
  ASSERT_TRUE(window);
  RunSeconds(2);
  EXPECT_EQ(window->CurrentType(), LeaderboardType::MyCountryClan);

  // Each combination of scope and period has its own panel under Boards, and one is shown at a
  // time.
  const auto board = [&](std::string_view name) {
    return Part<Panel_Clans_Rating_Leaderboard>(*window, Format("Page/Panel/Body/Boards/{0}", name));
  };
  const auto text = [](const Ref<Leaderboard_Clan_Item>& row, std::string_view path) {
    return Part<Text>(*row, path)->GetText();
  };
  const auto tap = [&](std::string_view path) {
    Part<Button>(*window, Format("Page/Panel/Body/{0}", path))->Click();
    RunSeconds(2);
  };

  tap("Scope/World");
  EXPECT_EQ(window->CurrentType(), LeaderboardType::WorldClan);
  const auto world = board("World");
  ASSERT_TRUE(world && world->GetObject().IsActiveSelf());
  EXPECT_FALSE(board("Country")->GetObject().IsActiveSelf());
  // A reference into the panel, not a copy. It is read only up to the point where RequestComplete
  // refills the panel below; from there on the rows are fetched anew.
  const auto& rows = world->Rows();
  ASSERT_GE(rows.size(), 3u) << "the made-up clans have scores";
  EXPECT_EQ(text(rows[0], "Place/Number"), "1");
  EXPECT_TRUE(rows[0]->GetTransform().Find("Place/First")->GetObject().IsActiveSelf());
  EXPECT_TRUE(rows[1]->GetTransform().Find("Place/Second")->GetObject().IsActiveSelf());
  EXPECT_GE(rows[0]->Entry().score, rows[1]->Entry().score);
  // The own clan comes last, with a dash for its place and 0 for its score, since it has no rank
  // to show.
  const auto& own = rows.back();
  EXPECT_EQ(text(own, "Name"), "Fresh Bakers");
  EXPECT_EQ(text(own, "Place/Number"), "-");
  EXPECT_EQ(text(own, "Score/Count"), "0");
  EXPECT_TRUE(own->GetTransform().Find("Own")->GetObject().IsActiveSelf());
  EXPECT_TRUE(own->GetTransform().Find("Place/Other")->GetObject().IsActiveSelf());
  EXPECT_FALSE(rows[0]->GetTransform().Find("Own")->GetObject().IsActiveSelf());
  EXPECT_FALSE(world->GetTransform().Find("Reset")->GetObject().IsActiveSelf()) << "all time never resets";
  const auto listed = Wait(Clans().RequestCompositeLeaderboard(LeaderboardType::WorldClan));
  // The board as the server gives it, plus the one row added for the own clan. Fewer rows would
  // mean that the own row had pushed a ranked clan out.
  EXPECT_EQ(rows.size(), listed.size() + 1) << "every clan of the board keeps its row above the own one";

  // A clan below the top rows comes last with the board's rank, not its row's number.
  std::vector<Dto::GroupLeaderboardScore> far(20);
  // Twenty clans on places 1 to 20 with scores falling from 1000 to 981. The index counts from
  // zero and the rank from one, as the first row's place must read 1.
  for (int i = 0; i < 20; ++i) {
    far[i].groupId = Format("top-{0}", i);
    far[i].groupName = Format("Top {0}", i);
    far[i].index = i;
    far[i].rank = i + 1;
    far[i].score = 1000 - i;
  }
  // Copied from the last of the twenty and then given the own clan's id and name; the id is what
  // marks it as the player's. Its rank of 35 is far from its position in the list, so the two
  // cannot be mixed up.
  Dto::GroupLeaderboardScore ownFar = far.back();
  ownFar.groupId = Clans().GetCurrentPlayerClan()->GroupId;
  ownFar.groupName = "Fresh Bakers";
  ownFar.index = ownFar.rank = 35;
  far.push_back(ownFar);
  // Hands the panel an answer directly, as if the server had sent it, because the own clan cannot
  // easily be brought to place 35 there.
  world->RequestComplete(far);
  EXPECT_EQ(text(world->Rows()[0], "Place/Number"), "1");
  EXPECT_EQ(text(world->Rows()[19], "Place/Number"), "20");
  EXPECT_EQ(text(world->Rows()[20], "Name"), "Fresh Bakers");
  // The row is the twenty-first in the list but shows 35, the rank that came with the entry.
  EXPECT_EQ(text(world->Rows()[20], "Place/Number"), "35");
  EXPECT_TRUE(world->Rows()[20]->GetTransform().Find("Place/Other")->GetObject().IsActiveSelf());

  tap("Period/ThisWeek");
  EXPECT_EQ(window->CurrentType(), LeaderboardType::WorldClanThisWeek);
  const auto weekly = board("WorldWeek");
  ASSERT_TRUE(weekly->GetObject().IsActiveSelf());
  EXPECT_FALSE(world->GetObject().IsActiveSelf());
  // The weekly boards start over, so this one shows the time left until then. The all-time board
  // keeps the same part hidden.
  EXPECT_TRUE(weekly->GetTransform().Find("Reset")->GetObject().IsActiveSelf());
  EXPECT_FALSE(Part<Text>(*weekly, "Reset/Time")->GetText().empty());

  tap("Scope/Country");
  EXPECT_EQ(window->CurrentType(), LeaderboardType::MyCountryClanThisWeek) << "the period holds across scopes";
  tap("Period/AllTime");
  EXPECT_EQ(window->CurrentType(), LeaderboardType::MyCountryClan);

  // Leaving the rating goes back to the chat it came from.
  window->Controller().Hide();
  // The rating was opened with the chat as the window it came from, and closing it leads back
  // there.
  EXPECT_TRUE(Shown<Window_Clans_Chat>());
}

// A period with no board for the open scope says so in the log and leaves every board hidden.
TEST_F(ClanWindowsTest, TheRatingLogsAPeriodWithoutItsBoard) {
  MapStarter::OpenWindow_Clans_Rating(WindowType::None);
  const Ref<Window_Clans_Rating> window = Shown<Window_Clans_Rating>();
  ASSERT_TRUE(window);
  RunSeconds(2);
  // Moves to the world scope while its boards are still in order, so that the error below comes
  // from the change of period alone.
  Part<Button>(*window, "Page/Panel/Body/Scope/World")->Click();
  RunSeconds(1);
  TakeErrors();
  const auto weekly = Part<Panel_Clans_Rating_Leaderboard>(*window, "Page/Panel/Body/Boards/WorldWeek");
  // The weekly world panel is given another type, so no panel is left that answers to the board
  // which the next click asks for.
  weekly->Type = LeaderboardType::CompetitiveClan;
  Part<Button>(*window, "Page/Panel/Body/Period/ThisWeek")->Click();
  RunSeconds(1);
  // ElementsAre also demands that this is the sole error, so the missing board is logged once and
  // nothing else goes wrong over it.
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("Can't find leaderboard panel")));
  for (const Ref<Transform>& board : window->GetTransform().Find("Page/Panel/Body/Boards")->Children()) {
    EXPECT_FALSE(board->GetObject().IsActiveSelf()) << board->GetObject().Name();
  }
  // Puts the panel's own type back.
  weekly->Type = LeaderboardType::WorldClanThisWeek;
}

// The rating's help has its own window, and its join button puts every window away for the join list.
TEST_F(ClanWindowsTest, TheRatingsHelpOpensAndItsJoinPutsTheWindowsAwayForTheJoinList) {
  MapStarter::OpenWindow_Clans_Rating(WindowType::None);
  const Ref<Window_Clans_Rating> rating = Shown<Window_Clans_Rating>();
  ASSERT_TRUE(rating);
  Part<Button>(*rating, "Page/Panel/Body/Help")->Click();
  EXPECT_TRUE(Shown<Window_Clans_Rating_Help>());
  // Closes the help window, which lies over the rating. The rating underneath has to be reachable
  // again for its join button.
  Manager_Window::Instance().CurrentWindow()->Hide();
  RunSeconds(1);
  Part<Button>(*rating, "Page/Panel/Body/Bottom/Join")->Click();
  EXPECT_TRUE(Shown<Window_Clans_Join>());
  // Asks about the type, as the rating could still be open beneath the join list without being the
  // current window.
  EXPECT_FALSE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Clans_Rating));
  TakeErrors();
}

TEST_F(ClanWindowsTest, TheRatingOfAMemberEndsBelowItsBoardsWhereTheJoinButtonWas) {
  // The band from the boards' foot to the frame's, and whether the join button stands in it.
  const auto open = [&] {
    MapStarter::OpenWindow_Clans_Rating(WindowType::None);
    RunSeconds(1);
    const Ref<Window_Clans_Rating> window = Shown<Window_Clans_Rating>();
    // A rating that did not open gives a band of zero, which the checks below refuse. An ASSERT
    // cannot be used here because the lambda returns a value.
    if (!window) return std::pair{0.0F, true};
    const Rect boards = window->GetTransform().Find("Page/Panel/Body/Boards")->WorldRect();
    const Rect panel = window->GetTransform().Find("Page/Panel")->WorldRect();
    const bool join = window->GetTransform().Find("Page/Panel/Body/Bottom/Join")->GetObject().IsActiveInHierarchy();
    // Closed again before the lambda returns, so each call measures a fresh opening.
    window->Controller().Hide();
    RunSeconds(1);
    return std::pair{boards.y - panel.y, join};
  };
  const auto [looking, joinShown] = open();
  ASSERT_GT(looking, 0) << "the rating opens";
  EXPECT_TRUE(joinShown);
  // From here on the player is a member, so the rating has no use for its join button.
  Wait(Clans().CreateClan("Fresh Bakers", true, LevelId("NewYork", 0, 0), "English", "clan_icon_4"));
  Wait(Clans().RequestPlayerClans(true));
  const auto [member, joinStays] = open();
  EXPECT_FALSE(joinStays);
  EXPECT_GT(member, 0) << "the boards stay inside the frame";
  // Less than half of the former band, so hiding the button is not enough: the frame itself has to
  // come up by the room the button took.
  EXPECT_LT(member, looking / 2) << "the frame shrinks by the join button's band";
  // A third opening catches a frame that is shortened from its current size each time instead of
  // from its original one.
  const auto [again, joinBack] = open();
  EXPECT_FLOAT_EQ(again, member) << "opening again does not shrink it further";
}

TEST_F(ClanWindowsTest, APassNoticeWearsTheCardOfThePassLookWhenOneShips) {
  std::string id;
  const Ref<Window_Clans_Chat> chat = OpenChat(id);
  ASSERT_TRUE(chat);
  // A real message from the channel serves as the pattern, so the fields that the test does not
  // care about hold plausible values.
  const Dto::ChannelMessage last = History(id).back();
  const auto cardFor = [&](const std::string& look) {
    Dto::ChannelMessage notice = last;
    // A different id for each look; with the same one the second notice would be taken for a
    // repeat and get no row.
    notice.msgId = "pass-" + look;
    // The buyer is both the sender and the last part of the notice. The two must agree, as a
    // notice in another player's name is not believed.
    notice.from.id = "buyer-" + look;
    notice.content =
        Dto::Content_Message{"Notice", std::vector<std::string>{"BattlePassPremium", look, notice.from.id}, ""};
    chat->SetupReceivedMessages(1, false, true, {notice});
    RunFrames(5);
    const auto pass = Part<Pass_Clans_Chat_Notice_Battle>(*chat->Rows().back(), "Pass");
    // The name of the card that is really on screen, or an empty text when the row has no pass
    // block or its card is hidden, so each such failure shows up in the comparison.
    return pass && pass->Card() && pass->Card()->GetObject().IsActiveInHierarchy() ? pass->Card()->GetObject().Name()
                                                                                   : std::string();
  };
  EXPECT_EQ(cardFor("Harvest"), "ClansBattlePassNotice_Harvest");
  EXPECT_EQ(cardFor("Moonlight"), "Card") << "a look without its own card keeps the default one";
}

// A pass notice's reward is taken from its card once: paid at the tap, shown in the small reward window, and the card
// closes up where its button stood; the notice seen again offers nothing.
TEST_F(ClanWindowsTest, APassNoticesRewardIsTakenFromItsCardOnce) {
  std::string id;
  const Ref<Window_Clans_Chat> chat = OpenChat(id);
  ASSERT_TRUE(chat);
  Dto::ChannelMessage notice = History(id).back();
  notice.msgId = "pass-1";
  notice.from.id = "buyer-1";
  notice.content =
      Dto::Content_Message{"Notice", std::vector<std::string>{"BattlePassPremium", "Plain", "buyer-1"}, ""};
  // Hands the chat one and the same notice and returns the card of the last row. The second call
  // comes after the reward has been taken and shows the notice as it then appears.
  const auto card = [&] {
    chat->SetupReceivedMessages(1, false, true, {notice});
    RunFrames(5);
    return Part<Pass_Clans_Chat_Notice_Battle>(*chat->Rows().back(), "Pass")->Card();
  };
  const Ref<Content_Clans_Chat_Notice_Battle_Pass> first = card();
  ASSERT_TRUE(first && first->CollectRewardButton);
  ASSERT_TRUE(first->CollectRewardButton->GetObject().IsActiveSelf());
  const RewardInfo reward = Clans().ClansSettings()->ClansChatNoticeReward;
  // A reward of nothing would let the balance checks below pass without any payment.
  ASSERT_GT(reward.Price.Gold + reward.Price.Real, 0);
  // Both currencies are noted before the tap, since the reward may hold either or both and the
  // checks compare the difference.
  const int gold = Controller_Balance::Instance()->GetCurCityGold();
  const int spoons = Controller_Balance::Instance()->GetReal();
  first->CollectRewardButton->Click();
  RunFrames(30);
  EXPECT_EQ(Controller_Balance::Instance()->GetCurCityGold(), gold + reward.Price.Gold);
  EXPECT_EQ(Controller_Balance::Instance()->GetReal(), spoons + reward.Price.Real);
  EXPECT_TRUE(Shown<Window_Small_Reward>()) << "shown once paid";
  EXPECT_FALSE(first->CollectRewardButton->GetObject().IsActiveSelf());
  // Not each card has this part. Where it is there, it moves and shrinks to the values set for a
  // card without a button, so no gap stays behind.
  if (first->ButtonRoot) {
    EXPECT_EQ(first->ButtonRoot->AnchoredPosition(), first->NoButtonPos);
    EXPECT_FLOAT_EQ(first->ButtonRoot->SizeDelta().y, first->NoButtonHeight);
  }
  // A click on the button that is now hidden. The balance compared below is the one after a single
  // payment, so a second one would show.
  first->CollectRewardButton->Click();
  RunFrames(5);
  EXPECT_EQ(Controller_Balance::Instance()->GetCurCityGold(), gold + reward.Price.Gold) << "paid once";
  Shown<Window_Small_Reward>()->Controller().Hide();
  RunSeconds(1);
  const Ref<Content_Clans_Chat_Notice_Battle_Pass> again = card();
  EXPECT_FALSE(again->CollectRewardButton->GetObject().IsActiveSelf()) << "taken already";
  TakeErrors();
}

TEST_F(ClanWindowsTest, TheLivesHelpPageButtonShowsOnlyWhenThePageIsNamed) {
  JoinOpenClan();
  Wait(Clans().RequestPlayerClans(true));
  // Opens a new chat, notes whether the button is there and closes the chat again. The page's
  // address is looked up as the chat is built, so the setting must be changed between two
  // openings.
  const auto shown = [&] {
    MapStarter::OpenWindow_Clans_Chat(false);
    const Ref<Window_Clans_Chat> chat = Shown<Window_Clans_Chat>();
    RunSeconds(2);
    // A chat that did not open counts as no button, so the second call cannot pass by accident.
    const bool visible = chat && Part<Button>(*chat, "Page/Panel/Body/Bottom/LivesHelp")->GetObject().IsActiveSelf();
    if (chat) chat->Hide();
    RunSeconds(1);
    return visible;
  };
  EXPECT_FALSE(shown()) << "none ships";
  ServiceSettings::Current().Override(R"({"clans_lives_help_url": "https://help.example/clans-lives"})");
  EXPECT_TRUE(shown());
  EXPECT_EQ(Window_Clans_Chat::LivesHelpPage(), "https://help.example/clans-lives");
}

TEST_F(ClanWindowsTest, AnEmptyLineAndANoticeWithoutPartsPostNothing) {
  std::string id;
  const Ref<Window_Clans_Chat> chat = OpenChat(id);
  ASSERT_TRUE(chat);
  // The newest message before the attempts. If it is still the newest afterwards, nothing has been
  // posted.
  const std::string last = History(id).back().msgId;
  // An empty line, a notice without its parts and a sticker without its name. The promises are
  // kept because their state is part of the check.
  const Promise<> refused[] = {chat->SendChatMessage(Content_MessageType::Message, "", std::nullopt),
                               chat->SendChatMessage(Content_MessageType::Notice, "", std::nullopt),
                               chat->SendChatMessage(Content_MessageType::Sticker, "", std::nullopt)};
  RunSeconds(2);
  EXPECT_EQ(History(id).back().msgId, last);
  // Nothing that waits on a post, such as the help request's statistic, runs for one that never went.
  for (const Promise<>& post : refused) EXPECT_TRUE(post.IsPending());
  // A proper message by the same route goes through and can be waited for, so the refusals are due
  // to the contents and not to the channel.
  Wait(chat->SendChatMessage(Content_MessageType::Message, "Hi all", std::nullopt));
  const auto after = History(id);
  ASSERT_TRUE(after.back().content);
  EXPECT_EQ(after.back().content->text, "Hi all");
}

TEST_F(ClanWindowsTest, BehindTheDebugGateTheJoinListFillsWithMarkedMadeUpClansThatOpenNothing) {
  Configs::Current().EnableDebugGUI = true;
  // Closes the gate from its destructor. A failing ASSERT leaves the test at once, and the setting
  // is shared, so a plain line at the end would not be reached.
  struct CloseGate {
    ~CloseGate() { Configs::Current().EnableDebugGUI = false; }
  } closeGate;
  MapStarter::OpenWindow_Clans_Join(WindowType::None);
  const Ref<Window_Clans_Join> window = Shown<Window_Clans_Join>();
  ASSERT_TRUE(window);
  RunSeconds(2);
  const Ref<ClansPanel> panel = window->GetComponentInChildren<ClansPanel>();
  ASSERT_TRUE(panel);
  ASSERT_FALSE(panel->Items().empty()) << "the real first list comes first";
  // A real clan has an id. The made-up ones are marked by having none, which the loop below
  // checks.
  const std::string realId = panel->Items().front()->Group()->GroupId;
  EXPECT_FALSE(realId.empty());

  // Filled twice on purpose: the numbering must go on from the first fill and not begin at 1
  // again.
  panel->DebugRequest();
  panel->DebugRequest();
  const auto& rows = panel->Items();
  ASSERT_GE(rows.size(), 2u * ClansPanel::DebugClanCount);
  for (int i = 0; i < 2 * ClansPanel::DebugClanCount; ++i) {
    // Looks at the last two fills only, since the real clans stand before them. The row at i = 0
    // is the first one made up and must bear the number 1.
    const auto& clan = rows[rows.size() - 2 * ClansPanel::DebugClanCount + i]->Group();
    EXPECT_EQ(clan->Name, ClansPanel::DebugClanNamePrefix + std::to_string(i + 1)) << "numbered on across fills";
    EXPECT_GE(clan->MemberCount, 1);
    EXPECT_LE(clan->MemberCount, 29);
    EXPECT_TRUE(clan->GroupId.empty());
  }

  // Without an id there is nothing to read from the server, so the click must leave the join
  // window where it is.
  rows.back()->GetObject().GetComponentInChildren<Button>()->Click();
  RunSeconds(2);
  EXPECT_TRUE(Shown<Window_Clans_Join>()) << "a made-up clan is not read from the server nor opened";
}

// Search pages are appended under the rows while the player is near the bottom and put first near the top; the
// third page of twenty sends the twenty rows added earliest back to the pool; an empty page changes nothing.
TEST_F(ClanWindowsTest, TheJoinListPlacesEachPageWhereThePlayerLooksAndKeepsAtMostThreePagesLessOne) {
  MapStarter::OpenWindow_Clans_Join(WindowType::None);
  const Ref<Window_Clans_Join> window = Shown<Window_Clans_Join>();
  ASSERT_TRUE(window);
  RunSeconds(2);
  const Ref<ClansPanel> panel = window->GetComponentInChildren<ClansPanel>();
  const Ref<ScrollView> scroll = panel->GetComponentInChildren<ScrollView>();
  ASSERT_TRUE(panel && scroll);
  // Brings in one page as if the search had answered. The fourth argument says that the list
  // starts afresh, true for page 1, and the last one that the rows come from a search. The list is
  // scrolled first because the page is placed by where the player is at that moment: 1 is the top
  // and 0 the bottom.
  const auto page = [&](int number, float scrolled) {
    scroll->SetVerticalPosition(scrolled);
    panel->Setup(panel->CreateRandomClanList(), window.Get(), number, number == 1, true);
    RunFrames(2);
  };
  // Reads the rows in the order in which they lie on screen, from the parent's children. Items()
  // would not do, as it need not follow that order, and rows returned to the pool are switched off
  // but still there.
  const auto shown = [&] {
    std::vector<std::string> names;
    for (const Ref<Transform>& row : panel->Items().front()->GetTransform().Parent()->Children()) {
      if (const auto item = row->GetComponent<ClansItem>(); item && row->GetObject().IsActiveSelf())
        names.push_back(item->Group()->Name);
    }
    return names;
  };
  const auto name = [](int n) { return ClansPanel::DebugClanNamePrefix + std::to_string(n); };
  page(1, 1);
  page(2, 0);
  std::vector<std::string> names = shown();
  ASSERT_EQ(names.size(), 40u);
  // Two pages of twenty fill places 0 to 39, so place 20 is the first row of the second page.
  EXPECT_EQ(names[20], name(21)) << "near the bottom the page goes under the rows";
  page(3, 1);
  names = shown();
  ASSERT_EQ(names.size(), 40u) << "the first page went back to the pool";
  // The third page, clans 41 to 60, lies on top in its own order, followed by clans 21 to 40.
  // Clans 1 to 20 were added earliest and made room, although the player was looking at the top.
  EXPECT_EQ(names.front(), name(41)) << "near the top the page goes first, in its order";
  EXPECT_EQ(names[1], name(42));
  EXPECT_EQ(names[20], name(21));
  EXPECT_NEAR(scroll->VerticalPosition(), 0.463f, 0.001f);
  // A page without clans: no row comes or goes, and the page counter stays at 3, so the next pull
  // asks for page 4 once more.
  panel->Setup({}, window.Get(), 4, false, true);
  EXPECT_EQ(shown().size(), 40u);
  EXPECT_EQ(panel->LastRequestedPage(), 3) << "an empty page is asked for again";
}

// A row names its clan and counts its members against the most a clan may have; a closed clan wears a lock.
TEST_F(ClanWindowsTest, AJoinRowCountsItsMembersAndLocksAClosedClan) {
  MapStarter::OpenWindow_Clans_Join(WindowType::None);
  const Ref<Window_Clans_Join> window = Shown<Window_Clans_Join>();
  ASSERT_TRUE(window);
  RunSeconds(2);
  const Ref<ClansPanel> panel = window->GetComponentInChildren<ClansPanel>();
  ASSERT_TRUE(panel);
  auto clans = panel->CreateRandomClanList();
  ASSERT_GE(clans.size(), 2u);
  // The two made-up clans are set one open and one closed, as the random list promises neither.
  clans[0]->IsOpenGroup = true;
  clans[1]->IsOpenGroup = false;
  panel->Setup(clans, window.Get(), 1, true, false);
  RunFrames(2);
  for (size_t i = 0; i < 2; ++i) {
    const Ref<ClansItem> row = panel->Items()[i];
    // The row holds the very clan it was given. An ASSERT, because the texts below are compared
    // with that clan.
    ASSERT_EQ(row->Group(), clans[i]);
    EXPECT_EQ(row->GetTransform().Find("Name")->GetObject().GetComponent<Text>()->GetText(), clans[i]->Name);
    EXPECT_EQ(row->GetTransform().Find("Members/Count")->GetObject().GetComponent<Text>()->GetText(),
              Format("{0}/{1}", clans[i]->MemberCount, Clans().GetMaxMembersCount()));
    EXPECT_EQ(row->GetTransform().Find("Lock")->GetObject().IsActiveSelf(), !clans[i]->IsOpenGroup) << i;
  }
  TakeErrors();
}

// The first list is not paged: a pull past its end asks for nothing. A search's list asks for its next page once it is
// pulled further than the circle's reach, then spins and covers the list until the page comes; a short pull asks
// nothing.
TEST_F(ClanWindowsTest, OnlyASearchsListIsPulledForItsNextPageAndOnlyFarEnough) {
  MapStarter::OpenWindow_Clans_Join(WindowType::None);
  const Ref<Window_Clans_Join> window = Shown<Window_Clans_Join>();
  ASSERT_TRUE(window);
  RunSeconds(2);
  const Ref<ClansPanel> panel = window->GetComponentInChildren<ClansPanel>();
  const Ref<ScrollView> scroll = panel->GetComponentInChildren<ScrollView>();
  Ref<Loading_Clans_Join_Window_Under_List> bottom;
  // The list has one such circle at each end, and they may be inactive until used. The flag tells
  // which of them is the lower one.
  for (const auto& each : panel->GetComponentsInChildren<Loading_Clans_Join_Window_Under_List>(Inactive::Include))
    if (each->IsBottom) bottom = each;
  ASSERT_TRUE(panel && scroll && bottom);
  int asked = 0;
  // Plays a whole drag: fill the list, stand at its end, begin the drag, pull past the end, let
  // go. The circle measures the pull from where the drag began, so the scrolling has to come
  // between the two calls.
  const auto pull = [&](float past, bool search) {
    panel->Setup(panel->CreateRandomClanList(), window.Get(), 1, true, search);
    RunFrames(2);
    scroll->SetVerticalPosition(0);
    bottom->OnBeginDrag();
    // A distance becomes a share of the scrollable length, and a negative share lies past the end:
    // 100 beyond a length of 400 is -0.25. The lower limit of 1 avoids a division by zero when the
    // list does not scroll at all.
    scroll->SetVerticalPosition(-past / std::max(scroll->Travel(Axis::Vertical), 1.f));
    RunFrames(1);
    bottom->OnEndDrag({this, [&asked] { ++asked; }});
    return bottom->IsRequesting();
  };
  // Twice the needed distance, so the pull is long enough and the kind of list is the one reason
  // to refuse it.
  EXPECT_FALSE(pull(bottom->MaxDiff * 2, false)) << "the first list";
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(pull(bottom->MaxDiff / 2, true)) << "too short a pull";
  EXPECT_EQ(asked, 0);
  // The same distance on a search's list asks once, and the circle counts as requesting until the
  // page comes.
  EXPECT_TRUE(pull(bottom->MaxDiff * 2, true));
  EXPECT_EQ(asked, 1);
  TakeErrors();
}

// Unlike the fixtures that load a profile, this one opens no scene by itself, so a test can first
// set how the server answers. The fake is installed before the test's body runs.
class ClanOpenerTest : public ClanUiTest {
 protected:
  FakeHttp& _http = FakeHttp::Install();
};

// Until the server's time is known the clans' way in opens nothing; once it is known the same call opens them.
TEST_F(ClanOpenerTest, TheClansWaitForTheServersTime) {
  // Must come before the scene opens, as the game asks for the time while it starts.
  _http.Answer("/time/", {.Status = 503});
  OpenGameScene(R"({"CookSaveData":"<root><tutorial><tutorial name=\"Story\" value=\"true\"/></tutorial></root>"})");
  RunSeconds(3);
  // Makes sure that the server's time really is unknown; without that the two ways in would be
  // tried under ordinary conditions.
  ASSERT_FALSE(Controller_Time::Instance()->IsAvailable());
  MapStarter::OpenRelevantClansWindow();
  EXPECT_FALSE(Shown<Window_Clans_Start>());
  // The map's button says why instead, with an OK alone.
  Button_Clans::OnClickButton();
  const Ref<Window_Clans_Notice> notice = Shown<Window_Clans_Notice>();
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->GetTransform().Find("Page/Panel/Body/Header")->GetComponent<Text>()->GetText(),
            Controller_Locale::Trans(Button_Clans::NoticeHeaderLocKey));
  EXPECT_EQ(notice->GetTransform().Find("Page/Panel/Body/Description")->GetComponent<Text>()->GetText(),
            Controller_Locale::Trans(Button_Clans::NoticeDescriptionLocKey));
  // Nothing is offered here that could be declined, so the accept button stands alone and merely
  // closes the notice.
  EXPECT_FALSE(notice->GetTransform().Find("Page/Panel/Body/Buttons/Decline")->GetObject().IsActiveSelf());
  notice->GetTransform().Find("Page/Panel/Body/Buttons/Accept")->GetComponent<Button>()->Click();
  RunSeconds(1);
  EXPECT_FALSE(Shown<Window_Clans_Notice>());
  // The server answers in its usual way again. The game is not told so: within the seconds that
  // follow it asks for the time once more by itself.
  _http.ClearAnswers();
  RunSeconds(6);
  ASSERT_TRUE(Controller_Time::Instance()->IsAvailable());
  MapStarter::OpenRelevantClansWindow();
  EXPECT_TRUE(Shown<Window_Clans_Start>());
}

}  // namespace

namespace {

// A member sees the clan's leader first, whatever order the clan lists its members in, no way to remove anyone,
// no requests to join, and how many of how many the clan holds.
TEST_F(ClanWindowsTest, TheMembersListPutsTheLeaderFirstAndAPlainMemberRemovesNoOne) {
  // Joining an open clan makes the player a plain member, and the clan is read afterwards so that
  // its list includes them.
  const Controller_Clans::Clan clan = Wait(Clans().ReadClanInfo(JoinOpenClan()));
  ASSERT_TRUE(clan && clan->Members.size() > 1);
  MapStarter::OpenWindow_Clans_Members(clan);
  const Ref<Window_Clans_Members> window = Shown<Window_Clans_Members>();
  ASSERT_TRUE(window);
  RunSeconds(2);
  const Ref<Transform> members = window->GetTransform().Find("Page/Panel/Body/Lists/List/Scroll/Content/Members");
  ASSERT_TRUE(members);
  std::vector<Ref<Transform>> rows;
  // Rows that are switched off, such as spares, are left out, so that the count can be compared
  // with the clan's members.
  for (const Ref<Transform>& row : members->Children())
    if (row->GetObject().IsActiveSelf()) rows.push_back(row);
  ASSERT_EQ(rows.size(), clan->Members.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    // True for the first row and false for the others, which checks the order and that there is a
    // single leader at once.
    EXPECT_EQ(rows[i]->Find("Leader")->GetObject().IsActiveSelf(), i == 0) << i;
    EXPECT_FALSE(rows[i]->Find("Remove")->GetObject().IsActiveSelf()) << i;
  }
  EXPECT_FALSE(
      window->GetTransform().Find("Page/Panel/Body/Lists/List/Scroll/Content/Requests")->GetObject().IsActiveSelf());
  EXPECT_EQ(Part<Text>(*window, "Page/Panel/Body/Lists/Count")->GetText(),
            Format("{0}/{1}", clan->Members.size(), Clans().GetMaxMembersCount()));
  TakeErrors();
}

// The player's own row wears the premium frame while the pass is premium, whatever the player's shared record still
// says; a mate's row follows the mate's record alone.
TEST_F(ClanWindowsTest, TheOwnRowsPremiumFrameFollowsThePassAndAMatesFollowsTheirRecord) {
  const Controller_Clans::Clan clan = Wait(Clans().ReadClanInfo(JoinOpenClan()));
  ASSERT_TRUE(clan && clan->Members.size() > 1);
  // The pass is made premium in the game alone. The player's shared record need not say so yet,
  // which is the case that the own row has to get right.
  Controller_Battle_Pass::Instance()->ApplyPremium();
  MapStarter::OpenWindow_Clans_Members(clan);
  const Ref<Window_Clans_Members> window = Shown<Window_Clans_Members>();
  ASSERT_TRUE(window);
  RunSeconds(2);
  int own = 0, mates = 0;
  for (const Ref<Transform>& row :
       window->GetTransform().Find("Page/Panel/Body/Lists/List/Scroll/Content/Members")->Children()) {
    if (!row->GetObject().IsActiveSelf()) continue;
    const bool gold = row->Find("Gold")->GetObject().IsActiveSelf();
    if (row->Find("You")->GetObject().IsActiveSelf()) {
      ++own;
      EXPECT_TRUE(gold) << "the own row follows the pass";
    } else {
      ++mates;
      // A mate's record may not be known at all. The expected value is then false, so a row
      // without a record must show no frame.
      const auto record = Controller_Shared_State::Instance()->TryGetSharedStateForBrainCloudId(
          row->GetObject().GetComponent<Member_Clans_Player_Item>()->BrainCloudId());
      EXPECT_EQ(gold, record && record->BattlePassPremium);
    }
  }
  // Proves that both branches of the loop were taken; an empty list would otherwise pass without a
  // check.
  EXPECT_EQ(own, 1);
  EXPECT_GT(mates, 0);
  TakeErrors();
}

// A mate whose record has not come yet is shown by the default name and no town; the record fills the row in when
// it arrives, and another player's record leaves it alone.
TEST_F(ClanWindowsTest, AMembersRowIsFilledInWhenTheirRecordArrives) {
  // One member's row by itself, without a window, so that the record arrives exactly when the test
  // says.
  const Ref<SceneObject> holder =
      Spawn(R"(<Object><Canvas/><Object use="cooking/windows/map/clans_member_row"/></Object>)");
  const Ref<Member_Clans_Player_Item> row = holder->GetComponentInChildren<Member_Clans_Player_Item>();
  ASSERT_TRUE(row);
  // Has the form of an entry in the clan's member map, an id with its membership, as that is what
  // a row is set up from.
  const std::pair<const std::string, Dto::Member> entry{"mate-not-yet-known", Dto::Member{"MEMBER"}};
  row->Setup(entry, false, {}, Controller_Clans::Clan{});
  const auto text = [&](const char* part) { return Part<Text>(*row, part)->GetText(); };
  const auto gold = [&] { return row->GetTransform().Find("Gold")->GetObject().IsActiveSelf(); };
  EXPECT_EQ(text("Name"), ClanViews::Trans("Common.Tournaments.DefaultName"));
  EXPECT_EQ(text("Town"), "");
  EXPECT_FALSE(gold());

  // Builds a full record and announces it by its event. The row has to compare the id in it with
  // its own before taking the name, the town and the frame.
  const auto arrive = [](const std::string& id, const std::string& name) {
    auto record = std::make_shared<Data_Player_Shared_State>();
    record->BrainCloudId = id;
    record->DisplayName = name;
    record->Progress = SubLevelId("NewYork", 1, 3, 0);
    record->BattlePassPremium = true;
    EventManager::Fire(SharedState_Data_Player_Shared_StateAdded{record, id});
  };
  arrive("someone-else", "Bea");
  EXPECT_EQ(text("Name"), ClanViews::Trans("Common.Tournaments.DefaultName"));
  arrive(entry.first, "Ada");
  EXPECT_EQ(text("Name"), "Ada");
  EXPECT_EQ(text("Town"), Utils_Locale::CityNameLocalizedOrDefault(RegionId("NewYork", 1)));
  EXPECT_TRUE(gold());
  TakeErrors();
}

// The owner sees a remove button on every mate's row but their own, and the join requests with their answers; an
// accepted request leaves the requests.
TEST_F(ClanWindowsTest, TheOwnersMembersListRemovesMatesAndAnswersRequests) {
  Wait(Clans().CreateClan("Night Owls", false, LevelId("NewYork", 0, 0), "English", "clan_icon_2"));
  Wait(Clans().RequestPlayerClans(true));
  const std::string id = Clans().GetCurrentPlayerClan()->GroupId;
  std::vector<std::string> others;
  // Two profiles that the fake server made up, so both are known to it. One becomes a member and
  // the other asks to join.
  for (const auto& row : Store().Query("SELECT profile_id FROM bc_profiles WHERE generated = 1 LIMIT 2"))
    others.push_back(row[0].Text());
  ASSERT_EQ(others.size(), 2u);
  Store().Execute("INSERT INTO bc_members (group_id, profile_id, role, joined) VALUES (?, ?, 'MEMBER', 0)",
                  {id, others[0]});
  Store().Execute("INSERT INTO bc_pending (group_id, profile_id, requested) VALUES (?, ?, 0)", {id, others[1]});
  // Both rows were written to the server directly, so the clan is read again before its list
  // opens, and the sizes are asserted first.
  const Controller_Clans::Clan clan = Wait(Clans().ReadClanInfo(id));
  ASSERT_TRUE(clan && clan->Members.size() == 2 && clan->PendingMembers.size() == 1);
  MapStarter::OpenWindow_Clans_Members(clan);
  const Ref<Window_Clans_Members> window = Shown<Window_Clans_Members>();
  ASSERT_TRUE(window);
  RunSeconds(2);
  // Collects the visible rows under one of the two lists. It is called afresh after the accept,
  // because the rows change with the answer.
  const auto shownRows = [&](std::string_view list) {
    std::vector<Ref<Transform>> rows;
    const Ref<Transform> root =
        window->GetTransform().Find(Format("Page/Panel/Body/Lists/List/Scroll/Content/{0}", list));
    for (const Ref<Transform>& row : root->Children())
      if (row->GetObject().IsActiveSelf()) rows.push_back(row);
    return rows;
  };
  const auto on = [](const Ref<Transform>& row, const char* part) {
    return row->Find(part)->GetObject().IsActiveSelf();
  };
  const auto members = shownRows("Members");
  ASSERT_EQ(members.size(), 2u);
  EXPECT_TRUE(on(members[0], "Leader"));
  EXPECT_FALSE(on(members[0], "Remove")) << "the owner's own row";
  EXPECT_TRUE(on(members[1], "Remove"));
  EXPECT_FALSE(on(members[1], "Accept"));
  const auto requests = shownRows("Requests/Rows");
  ASSERT_EQ(requests.size(), 1u);
  // On a request the remove button stands for turning it down, so it is shown along with Accept;
  // on a member's row it comes alone.
  EXPECT_TRUE(on(requests[0], "Accept") && on(requests[0], "Remove"));

  Part<Button>(*requests[0], "Accept")->Click();
  RunSeconds(2);
  EXPECT_TRUE(shownRows("Requests/Rows").empty());
  EXPECT_FALSE(
      window->GetTransform().Find("Page/Panel/Body/Lists/List/Scroll/Content/Requests")->GetObject().IsActiveSelf());
  // The asker now has a member's row on the server, so the request was not just taken off the
  // screen.
  EXPECT_TRUE(Store().QueryRow("SELECT role FROM bc_members WHERE group_id = ? AND profile_id = ?", {id, others[1]}));
  TakeErrors();
}

// A notice is read from its parts, or from its text cut at each bar as older ones were written, and shows only the
// block whose parts it fits. A line without a kind is plain text, dated by its age.
TEST_F(ClanWindowsTest, ANoticeShowsTheBlockItsPartsFitAndALineWithoutAKindIsText) {
  std::string id;
  const Ref<Window_Clans_Chat> chat = OpenChat(id);
  ASSERT_TRUE(chat);
  int sent = 0;
  // Sends one notice and returns the names of the visible blocks run together. Two blocks at once
  // would give "RegularLeader" and match no expectation, and an empty text means that the row
  // shows none of them.
  const auto shown = [&](std::optional<std::vector<std::string>> parts, const std::string& text) {
    Dto::ChannelMessage notice;
    // A new id for each notice; a repeated one would be ignored and the check would look at the
    // row before.
    notice.msgId = Format("notice-{0}", ++sent);
    notice.date = static_cast<uint64_t>(Clock::UtcNow().ToUnixMilliseconds());
    // A notice speaks of its own sender; a pass notice names its buyer last.
    notice.from.id = !parts                                  ? text.substr(0, text.find('|'))
                     : parts->front() == "BattlePassPremium" ? parts->back()
                                                             : parts->front();
    notice.content = Dto::Content_Message{"Notice", std::move(parts), text};
    chat->SetupReceivedMessages(1, false, true, {notice});
    RunFrames(5);
    std::string blocks;
    for (const char* block : {"Regular", "Leader", "Pass"}) {
      const Ref<Transform> found = chat->Rows().back()->GetTransform().Find(block);
      if (found && found->GetObject().IsActiveSelf()) blocks += block;
    }
    return blocks;
  };
  // No parts are given, only a text, so the chat has to cut it itself: "npc-1-2" before the bar is
  // the player, and "playerJoinNotice" after it is what they did.
  EXPECT_EQ(shown(std::nullopt, "npc-1-2|playerJoinNotice"), "Regular") << "the older, barred form";
  EXPECT_EQ(Part<Text>(*chat->Rows().back(), "Regular/Line/Words")->GetText(),
            Controller_Locale::Trans("MapUI.Clans.ChatWindow.PlayerJoinedClan"));
  EXPECT_EQ(shown(std::vector<std::string>{"npc-1-2", "playerLeaveNotice"}, ""), "Regular");
  EXPECT_EQ(shown(std::vector<std::string>{"npc-1-1", "newLeaderNotice", "npc-1-2"}, ""), "Leader");
  EXPECT_EQ(shown(std::vector<std::string>{"npc-1-2", "danceNotice"}, ""), "") << "an unknown kind";
  EXPECT_EQ(shown(std::vector<std::string>{"npc-1-2"}, ""), "") << "too few parts";
  EXPECT_EQ(shown(std::vector<std::string>{"npc-1-2", "playerJoinNotice", "x", "y"}, ""), "") << "too many";
  // A pass notice claimed on this device before offers nothing more, and its card closes up the button's room.
  Dto::ChannelMessage claimed;
  // The number that the next call of the lambda will use. The claim is remembered for a message,
  // so this id has to be the same as the one the notice is then shown with.
  claimed.msgId = Format("notice-{0}", sent + 1);
  claimed.from.id = "npc-1-2";
  claimed.content = Dto::Content_Message{"Notice", std::vector<std::string>{"BattlePassPremium", "", "npc-1-2"}, ""};
  // Marks the reward as taken before the notice has ever been shown, as on a later start of the
  // game.
  Clans().ChangeToClaimedBattlePassNoticeReward(claimed);
  EXPECT_EQ(shown(claimed.content->custom_params, ""), "Pass");
  const Ref<Transform> buttons = chat->Rows().back()->GetTransform().Find("Pass/Card/Buttons");
  EXPECT_FALSE(buttons->Find("Collect")->GetObject().IsActiveSelf());
  EXPECT_EQ(buttons->AnchoredPosition(), Vector2(0, 0.78f));
  EXPECT_FLOAT_EQ(buttons->SizeDelta().y, 168.3f);

  Dto::ChannelMessage line;
  line.msgId = "plain";
  // Dated ninety minutes before the server's time, since the age on the row is counted from that
  // clock; the expected text below is made from the same ninety minutes.
  line.date = static_cast<uint64_t>(
      (Controller_Time::Instance()->ServerTime() - TimeSpan::FromMinutes(90)).ToUnixMilliseconds());
  line.from.id = "npc-1-1";
  // The kind is an empty text. Such a line must fall back to an ordinary bubble and not vanish.
  line.content = Dto::Content_Message{"", std::nullopt, "Hello"};
  chat->SetupReceivedMessages(1, false, true, {line});
  RunFrames(5);
  Component& row = *chat->Rows().back();
  EXPECT_EQ(Part<Text>(row, "Bubble/Text/Words")->GetText(), "Hello");
  EXPECT_TRUE(Part<Text>(row, "Bubble/Text/Words")->GetObject().IsActiveInHierarchy());
  EXPECT_EQ(Part<Text>(row, "Date")->GetText(), TimeDelta::FromMin(90).PrettyShortWithDays() + " " +
                                                    Controller_Locale::Trans("MapUI.Clans.ChatWindow.TimeAgo"));
  TakeErrors();
}

// A handover written with the leader who went names the new leader as the one who leads now.
TEST_F(ClanWindowsTest, AHandoverNoticeNamesTheNewLeaderAsTheOneWhoLeads) {
  std::string id;
  const Ref<Window_Clans_Chat> chat = OpenChat(id);
  ASSERT_TRUE(chat);
  // The player has joined someone else's clan, so the owner is another member and now stands for
  // the new leader.
  const std::string owner = Clans().GetCurrentPlayerClan()->OwnerId;
  ASSERT_FALSE(owner.empty());
  const auto notice = [](const char* msgId, const char* from, Dto::Content_Message content) {
    Dto::ChannelMessage message;
    message.msgId = msgId;
    message.date = 4102444800000;  // newer than the history
    message.from.id = from;
    message.from.name = "Bertil";
    message.content = std::move(content);
    return message;
  };
  const size_t rows = chat->Rows().size();
  // The parts are the new leader, the key and the leader who left; the sender is the one who left.
  // A row that simply took the sender for the leader would mix the two names up.
  chat->SetupReceivedMessages(
      1, false, true,
      {notice("handover", "went-away",
              {"Notice", std::vector<std::string>{owner, Controller_Clans::BecameLeaderMessageKey, "went-away"}, ""})});
  ASSERT_EQ(chat->Rows().size(), rows + 1);
  const Ref<Transform> line = chat->Rows().back()->GetTransform().Find("Leader/Line");
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->GetObject().IsActiveInHierarchy());
  // The new leader's name is looked up by id, while the old one's comes with the message, as a
  // player who has left may no longer be known to the clan.
  EXPECT_EQ(line->Find("New")->GetComponent<Text>()->GetText(), ClanViews::PlayerName(owner));
  EXPECT_EQ(line->Find("Old")->GetComponent<Text>()->GetText(), "Bertil");

  TakeErrors();
}

// A long history shows the newest hundred the channel returns, oldest at the top.
TEST_F(ClanWindowsTest, ALongHistoryShowsItsNewestHundredOldestAtTheTop) {
  const std::string id = JoinOpenClan();
  Wait(Clans().RequestPlayerClans(true));
  for (int i = 0; i < 120; ++i) {
    Wait(Clans().SendClanChannelMessage(id, Format("line {0}", i), Content_MessageType::Message));
    // A little time passes between the posts, so that they do not all fall on the same moment.
    RunSeconds(0.02f);
  }
  MapStarter::OpenWindow_Clans_Chat(false);
  const Ref<Window_Clans_Chat> chat = Shown<Window_Clans_Chat>();
  RunSeconds(2);
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->Rows().size(), 100u);
  std::vector<std::string> expected;
  // Of 120 lines numbered from 0, the newest hundred are 20 to 119, and the oldest of these comes
  // first.
  for (int i = 20; i < 120; ++i) expected.push_back(Format("line {0}", i));
  EXPECT_EQ(chat->TypedTexts(), expected);
  TakeErrors();
}

// A chat with no history waits as loading: its sign goes, but the list does not fade in and the first-visit lesson
// does not start; a message that comes in still gets its row, and shows.
TEST_F(ClanWindowsTest, AnEmptyHistoryStaysLoadingButAMessageThatComesInShows) {
  // A clan of one's own, with no made-up members to talk in it.
  Wait(Clans().CreateClan("Quiet Kitchen", true, LevelId("NewYork", 0, 0), "English", "clan_icon_1"));
  Wait(Clans().RequestPlayerClans(true));
  const std::string id = Clans().CurrentPlayerClanId();
  // Removes whatever has been posted so far, so that the chat opens on a truly empty channel.
  Store().Execute("DELETE FROM bc_messages");
  MapStarter::OpenWindow_Clans_Chat(false);
  const Ref<Window_Clans_Chat> chat = Shown<Window_Clans_Chat>();
  RunSeconds(2);
  ASSERT_TRUE(chat);
  EXPECT_TRUE(chat->Rows().empty());
  const Ref<CanvasGroup> list = Part<CanvasGroup>(*chat, "Page/Panel/Body/List/Scroll/Content");
  ASSERT_TRUE(list);
  // The list's rows are out of sight although the loading sign below is already off: the two are
  // switched by different conditions.
  EXPECT_EQ(list->Alpha(), 0.f);
  EXPECT_FALSE(Part<Transform>(*chat, "Page/Panel/Body/Loading")->GetObject().IsActiveSelf());
  EXPECT_NE(Controller_Tutorial::Instance()->CurTutorialName(), "ClansFirstJoin2");

  // Goes through the server and comes back as a push, the way a line from any member would.
  Wait(Clans().SendClanChannelMessage(id, "anyone here?", Content_MessageType::Message));
  RunSeconds(1);
  EXPECT_EQ(chat->TypedTexts(), std::vector<std::string>{"anyone here?"});
  // The first message brings the list into view, which the empty history had left undone.
  EXPECT_EQ(list->Alpha(), 1.f);
  TakeErrors();
}

// A line from a mate leaves a list scrolled up to older lines where it is; the player's own line brings it down.
TEST_F(ClanWindowsTest, AMatesLineLeavesAScrolledUpListAndTheirOwnBringsItDown) {
  std::string id;
  const Ref<Window_Clans_Chat> chat = OpenChat(id);
  ASSERT_TRUE(chat);
  const Ref<ScrollView> scroll = Part<ScrollView>(*chat, "Page/Panel/Body/List/Scroll");
  ASSERT_TRUE(scroll);
  // Plays a pushed message. Its date is far ahead, so it sorts as the newest, and it names this
  // clan's own channel.
  const auto incoming = [&](const char* msgId, const std::string& from) {
    Dto::ChannelMessage message;
    message.msgId = msgId;
    message.date = 4102444800000;
    message.chId = Controller_Clans::GetClanChatChannelId(id);
    message.from.id = from;
    message.content = Dto::Content_Message{"Message", std::nullopt, msgId};
    EventManager::Fire(NewChatMessage{std::make_shared<Dto::ChannelMessage>(message)});
    RunSeconds(1);
  };
  // Half way up, well away from the newest line.
  scroll->SetVerticalPosition(0.5f);
  incoming("from a mate", "npc-1-1");
  // The position is a share of the scrollable length, and a new row makes that longer. The share
  // may therefore shift a little while the view stands still, which is why the check is a bound
  // and not an equality.
  EXPECT_GT(scroll->VerticalPosition(), 0.4f) << "the new row only lengthens the list";
  incoming("from me", Controller_Clans::PlayerId());
  EXPECT_FLOAT_EQ(scroll->VerticalPosition(), 0.f);
  // Not quite at the end. Within this small distance the list follows a mate's line as well, so a
  // reader of the newest lines need not scroll after each one.
  scroll->SetVerticalPosition(0.02f);
  incoming("near the end", "npc-1-1");
  EXPECT_FLOAT_EQ(scroll->VerticalPosition(), 0.f) << "close enough to the newest to follow it";
  TakeErrors();
}

// A request for lives older than the wait between requests gets no row, a fresh one does; the header leads to the
// clan's rating, closing the chat, and to its card.
TEST_F(ClanWindowsTest, TheChatLeavesOutStaleHelpRequestsAndItsHeaderLeadsToTheRatingAndTheCard) {
  std::string id;
  const Ref<Window_Clans_Chat> chat = OpenChat(id);
  ASSERT_TRUE(chat);
  EXPECT_FLOAT_EQ(Part<CanvasGroup>(*chat, "Page/Panel/Body/List/Scroll/Content")->Alpha(), 1) << "faded in";
  // Taken from the settings, so the two ages below fall on either side of the limit whatever it is
  // set to.
  const TimeSpan wait = TimeSpan::FromSeconds(Clans().ClansSettings()->HoursToNextLiveHelp.Sec());
  const auto help = [&](const char* msgId, TimeSpan age) {
    Dto::ChannelMessage message;
    message.msgId = msgId;
    message.date = static_cast<uint64_t>((Controller_Time::Instance()->ServerTime() - age).ToUnixMilliseconds());
    message.chId = Controller_Clans::GetClanChatChannelId(id);
    message.from.id = "npc-1-1";
    message.content = Dto::Content_Message{"Help", std::nullopt, Controller_Clans::HelpRequestId};
    EventManager::Fire(NewChatMessage{std::make_shared<Dto::ChannelMessage>(message)});
    RunSeconds(0.5);
  };
  const size_t rows = chat->Rows().size();
  // One minute past the wait. Its asker could already have asked anew, so the row is left out.
  help("stale", wait + TimeSpan::FromMinutes(1));
  EXPECT_EQ(chat->Rows().size(), rows);
  help("fresh", TimeSpan::FromMinutes(1));
  EXPECT_EQ(chat->Rows().size(), rows + 1);

  Part<Button>(*chat, "Page/Panel/Body/Header/Rating")->Click();
  RunSeconds(1.5);
  EXPECT_TRUE(Shown<Window_Clans_Rating>());
  EXPECT_FALSE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Clans_Chat)) << "the chat gave way";
  // Closes one window after another, as hiding one may bring up another beneath it. The second
  // that is run each time lets the hiding finish; without it the same window would be met again.
  while (const auto window = Manager_Window::Instance().CurrentWindow()) {
    window->Hide();
    RunSeconds(1);
  }
  MapStarter::OpenWindow_Clans_Chat(false);
  const Ref<Window_Clans_Chat> again = Shown<Window_Clans_Chat>();
  RunSeconds(2);
  ASSERT_TRUE(again);
  Part<Button>(*again, "Page/Panel/Body/Header/Info")->Click();
  RunSeconds(1.5);
  EXPECT_TRUE(Shown<Window_Clans_Info>());
  TakeErrors();
}

// The typing panel counts what was typed, tags and all, and refuses a line over the limit; the sticker panel lists
// only the stickers the player owns.
TEST_F(ClanWindowsTest, TheTypingPanelCountsWhatWasTypedAndTheStickersAreThePlayersOwn) {
  std::string id;
  const Ref<Window_Clans_Chat> chat = OpenChat(id);
  ASSERT_TRUE(chat);
  const Ref<Panel_Clans_Chat_Message> panel = Part<Panel_Clans_Chat_Message>(*chat, "Page/Panel/Body/MessagePanel");
  ASSERT_TRUE(panel);
  // Ties the panel to the chat it belongs to, as it sends its line through it.
  panel->Setup(*chat);
  RunSeconds(1);
  const Ref<InputField> field = Part<InputField>(*panel, "Box/Field");
  const Ref<Text> count = Part<Text>(*panel, "Box/Count");
  const int max = Clans().GetMaxMessageCharSize();
  ASSERT_GT(max, 0);
  field->SetText("a <b>bold</b> word");
  EXPECT_EQ(field->GetText(), "a bold word");
  // Counted before the tags are dropped: "a <b>bold</b> word" has 18 characters, though the 11 of
  // "a bold word" are what remains in the field.
  EXPECT_EQ(count->GetText(), Format("18/{0}", max)) << "the length as typed";
  // The colour of a count within the limit, noted so that the checks need not know its value.
  const Color regular = count->GetColor();

  const std::string last = History(id).back().msgId;
  field->SetText(std::string(static_cast<size_t>(max), 'x'));
  EXPECT_EQ(count->GetColor(), regular) << "at the limit";
  field->SetText(std::string(static_cast<size_t>(max) + 1, 'x'));
  EXPECT_NE(count->GetColor(), regular) << "over the limit";
  // Pressed with one character too many. The line must not go out, and the panel must stay open so
  // that the player can shorten it.
  Part<Button>(*panel, "Box/Send")->Click();
  RunSeconds(2);
  EXPECT_EQ(History(id).back().msgId, last) << "nothing sent";
  EXPECT_TRUE(panel->GetObject().IsActiveSelf());
  field->SetText("Hello all");
  EXPECT_EQ(count->GetColor(), regular);
  Part<Button>(*panel, "Box/Send")->Click();
  RunSeconds(2);
  ASSERT_TRUE(History(id).back().content);
  EXPECT_EQ(History(id).back().content->text, "Hello all");
  // After a line has gone out the panel closes and its field is emptied, ready for the next one.
  EXPECT_FALSE(panel->GetObject().IsActiveSelf());
  EXPECT_EQ(field->GetText(), "");

  // A fresh chat builds its sticker list once, from what the player owns.
  chat->Hide();
  RunSeconds(1);
  // Has to come between the two chats: the first has its list already, and the second builds one
  // that includes the new sticker.
  Clans().TryAddStickers({"sticker_party"});
  MapStarter::OpenWindow_Clans_Chat(false);
  const Ref<Window_Clans_Chat> again = Shown<Window_Clans_Chat>();
  RunSeconds(2);
  ASSERT_TRUE(again);
  std::vector<std::string> listed;
  const Ref<Transform> grid = again->GetTransform().Find("Page/Panel/Body/Stickers/Grid");
  for (const Ref<Transform>& sticker : grid->Children()) {
    if (sticker->GetObject().IsActiveSelf()) listed.push_back(Part<Image>(*sticker, "Picture")->GetSprite().Name());
  }
  EXPECT_THAT(listed, testing::ElementsAre("clans/sticker_wave", "clans/sticker_heart", "clans/sticker_chef",
                                           "clans/sticker_party"))
      << "the starting three and one won; not the others";
  TakeErrors();
}

// The sticker panel rises into place while it fades in, and sinks and fades out before it goes.
TEST_F(ClanWindowsTest, TheStickerPanelSlidesAndFadesInAndOut) {
  std::string id;
  const Ref<Window_Clans_Chat> chat = OpenChat(id);
  ASSERT_TRUE(chat);
  const Ref<Transform> panel = chat->GetTransform().Find("Page/Panel/Body/Stickers");
  const Ref<CanvasGroup> fade = panel->GetObject().GetComponent<CanvasGroup>();
  // Read anew at each call, since the position changes while time runs.
  const auto y = [&] { return panel->AnchoredPosition().y; };
  const float shown = 0;
  ASSERT_FALSE(panel->GetObject().IsActiveSelf());

  Part<Button>(*chat, "Page/Panel/Body/Bottom/Sticker")->Click();
  RunSeconds(0.1f);
  EXPECT_GT(fade->Alpha(), 0);
  EXPECT_LT(fade->Alpha(), 1) << "fading in";
  EXPECT_LT(y(), shown - 20) << "still rising";
  // Three tenths of a second after the click the fade is over but the slide is not. Three more
  // bring the panel to rest.
  RunSeconds(0.2f);
  EXPECT_FLOAT_EQ(fade->Alpha(), 1) << "the fade is quicker than the slide";
  EXPECT_GT(std::abs(y() - shown), 0.01f) << "still moving";
  RunSeconds(0.3f);
  EXPECT_NEAR(y(), shown, 0.01f) << "on the chat's bottom, where it is pinned";

  Part<Button>(*chat, "Page/Panel/Body/Stickers/Hide")->Click();
  // On the way out the panel has to stay active while it sinks, or the motion would be cut short;
  // it is switched off only when the motion has ended.
  RunSeconds(0.15f);
  EXPECT_TRUE(panel->GetObject().IsActiveSelf());
  EXPECT_LT(fade->Alpha(), 1);
  EXPECT_LT(y(), shown - 20) << "sinking";
  RunSeconds(0.2f);
  EXPECT_FALSE(panel->GetObject().IsActiveSelf());
  TakeErrors();
}

// A clan without its summary keeps the header as it was, and a bundle without the crests leaves the crest; each
// says why in the log.
TEST_F(ClanWindowsTest, TheChatsHeaderLogsAMissingSummaryOrCrests) {
  std::string id;
  const Ref<Window_Clans_Chat> chat = OpenChat(id);
  ASSERT_TRUE(chat);
  TakeErrors();
  const Ref<Text> name = Part<Text>(*chat, "Page/Panel/Body/Header/Name");
  const std::string shownName = name->GetText();
  const auto clan = Clans().GetCurrentPlayerClan();
  // Kept so that the summary can be put back. The clan is the game's own object, and the rest of
  // the test needs it whole again.
  const auto summary = clan->SummaryData;
  clan->SummaryData.reset();
  // The new name would show in the header if it were refreshed in spite of the missing summary, so
  // it makes the refusal visible.
  clan->Name = "Renamed";
  EventManager::Fire(Clans_FullInfoAvailable{});
  RunFrames(2);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("SummaryData is null")));
  EXPECT_EQ(name->GetText(), shownName);
  clan->SummaryData = summary;
  chat->Hide();
  RunSeconds(1);

  const auto crests = Clans().IconsContainerBundleWrapper();
  // A bundle that exists but holds no set of crests, in contrast to a set that is there and empty.
  Clans().SetIconsContainerBundleWrapper(std::make_shared<BundleWrapper>("avatars", Bundle::Open("avatars")));
  MapStarter::OpenWindow_Clans_Chat(false);
  const Ref<Window_Clans_Chat> bare = Shown<Window_Clans_Chat>();
  RunSeconds(2);
  ASSERT_TRUE(bare);
  // The name is filled in although the crest cannot be: a missing crest does not stop the rest of
  // the header.
  EXPECT_EQ(Part<Text>(*bare, "Page/Panel/Body/Header/Name")->GetText(), "Renamed");
  EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("Container_Clans_Icons is null")));
  Clans().SetIconsContainerBundleWrapper(crests);
}

// The start window names the clans' first level as the map numbers it: the second region of Maple Harbour opens
// with its eleventh level.
// A leaving owner with a mate is asked to be sure, chooses the mate from a list without themself, is told whom the
// clan goes to, and leaves it in the mate's hands.
TEST_F(ClanWindowsTest, ALeavingOwnerHandsTheClanToTheMateTheyChooseAndLeaves) {
  Wait(Clans().CreateClan("Night Owls", true, LevelId("NewYork", 0, 0), "English", "clan_icon_2"));
  Wait(Clans().RequestPlayerClans(true));
  const std::string id = Clans().GetCurrentPlayerClan()->GroupId;
  const auto mates = Store().Query("SELECT profile_id FROM bc_profiles WHERE generated = 1 LIMIT 1");
  ASSERT_EQ(mates.size(), 1u);
  const std::string mate = mates[0][0].Text();
  // The mate is put into the clan on the server, so the card is opened below with the clan read
  // again and knows of a second member.
  Store().Execute("INSERT INTO bc_members (group_id, profile_id, role, joined) VALUES (?, ?, 'MEMBER', 0)", {id, mate});
  // Checks by its header which question is on screen and returns the notice. It uses EXPECT and a
  // test for null, as a lambda that returns a value cannot hold an ASSERT.
  const auto notice = [](const char* key) {
    const Ref<Window_Clans_Notice> shown = Shown<Window_Clans_Notice>();
    EXPECT_TRUE(shown);
    if (shown) {
      EXPECT_EQ(Part<Text>(*shown, "Page/Panel/Body/Header")->GetText(),
                ClanViews::Trans(Format("MapUI.Clans.Window_NoticeDescriptions.{0}", key)));
    }
    return shown;
  };

  MapStarter::OpenWindow_Clans_Info(Wait(Clans().ReadClanInfo(id)), WindowType::None);
  const Ref<Window_Clans_Info> card = Shown<Window_Clans_Info>();
  ASSERT_TRUE(card);
  Part<Button>(*card, "Page/Panel/Body/Summary/Leave")->Click();
  const Ref<Window_Clans_Notice> sure = notice("HeaderLeaveClan");
  ASSERT_TRUE(sure);
  Part<Button>(*sure, "Page/Panel/Body/Buttons/Accept")->Click();
  const Ref<Window_Clans_Choose_New_Leader> choose = Shown<Window_Clans_Choose_New_Leader>();
  ASSERT_TRUE(choose);
  RunSeconds(1);
  std::vector<Ref<Transform>> rows;
  for (const Ref<Transform>& row :
       choose->GetTransform().Find("Page/Panel/Body/Lists/List/Scroll/Content")->Children()) {
    // The list may hold spares and other parts, so a row counts only when it is visible and has a
    // button to choose by. The owner must not be among them.
    if (row->GetObject().IsActiveSelf() && row->Find("Choose")) rows.push_back(row);
  }
  ASSERT_EQ(rows.size(), 1u) << "the mate alone";
  rows[0]->Find("Choose")->GetObject().GetComponent<Button>()->Click();
  const Ref<Window_Clans_Notice> handOver = notice("HeaderChangeTheLeader");
  ASSERT_TRUE(handOver);
  const std::string name = ClanViews::PlayerName(mate);
  // Makes sure that the name in the question is the mate's own; with the default name the
  // comparison below would say little.
  EXPECT_NE(name, ClanViews::Trans("Common.Tournaments.DefaultName")) << "the mate's record is in";
  EXPECT_EQ(Part<Text>(*handOver, "Page/Panel/Body/Description")->GetText(),
            Controller_Locale::TransFormat("MapUI.Clans.Window_NoticeDescriptions.DescriptionChangeTheLeader", name));
  Part<Button>(*handOver, "Page/Panel/Body/Buttons/Accept")->Click();
  RunSeconds(3);
  EXPECT_FALSE(Clans().IsPlayerJoinedAnyClan());
  // Asks who holds the owner's role now. The role must have passed on before the old owner left,
  // or the clan would be without one.
  const auto owner = Store().QueryRow("SELECT profile_id FROM bc_members WHERE group_id = ? AND role = 'OWNER'", {id});
  ASSERT_TRUE(owner);
  EXPECT_EQ((*owner)[0].Text(), mate);
  // The message has to contain both the key of the notice and the mate's id, in whatever order
  // they are stored.
  EXPECT_TRUE(Store().QueryRow("SELECT seq FROM bc_messages WHERE content LIKE ? AND content LIKE ?",
                               {"%newLeaderNotice%", "%" + mate + "%"}))
      << "the chat is told who leads now";
  TakeErrors();
}

// Chosen, but gone from the clan before the hand-over: the clan read again holds the owner alone, who leaves at once
// with no new leader to name.
TEST_F(ClanWindowsTest, AHandOverToAMateWhoHasGoneLeavesAtOnce) {
  Wait(Clans().CreateClan("Night Owls", true, LevelId("NewYork", 0, 0), "English", "clan_icon_2"));
  Wait(Clans().RequestPlayerClans(true));
  const std::string id = Clans().GetCurrentPlayerClan()->GroupId;
  const std::string mate =
      Store().Query("SELECT profile_id FROM bc_profiles WHERE generated = 1 LIMIT 1").at(0)[0].Text();
  Store().Execute("INSERT INTO bc_members (group_id, profile_id, role, joined) VALUES (?, ?, 'MEMBER', 0)", {id, mate});
  MapStarter::OpenWindow_Clans_Info(Wait(Clans().ReadClanInfo(id)), WindowType::None);
  const Ref<Window_Clans_Info> card = Shown<Window_Clans_Info>();
  ASSERT_TRUE(card);
  Part<Button>(*card, "Page/Panel/Body/Summary/Leave")->Click();
  Part<Button>(*Shown<Window_Clans_Notice>(), "Page/Panel/Body/Buttons/Accept")->Click();
  const Ref<Window_Clans_Choose_New_Leader> choose = Shown<Window_Clans_Choose_New_Leader>();
  ASSERT_TRUE(choose);
  RunSeconds(1);
  Ref<Button> pick;
  for (const Ref<Transform>& row :
       choose->GetTransform().Find("Page/Panel/Body/Lists/List/Scroll/Content")->Children()) {
    if (row->GetObject().IsActiveSelf() && row->Find("Choose"))
      pick = row->Find("Choose")->GetObject().GetComponent<Button>();
  }
  ASSERT_TRUE(pick);
  pick->Click();
  const Ref<Window_Clans_Notice> handOver = Shown<Window_Clans_Notice>();
  ASSERT_TRUE(handOver);
  // Timed between the choice and its confirmation: the question on screen still names a mate who
  // is no longer in the clan.
  Store().Execute("DELETE FROM bc_members WHERE group_id = ? AND profile_id = ?", {id, mate});
  Part<Button>(*handOver, "Page/Panel/Body/Buttons/Accept")->Click();
  RunSeconds(3);
  EXPECT_FALSE(Clans().IsPlayerJoinedAnyClan());
  // The owner's row is gone as well, so the leave went through although the hand-over had no one
  // to go to.
  EXPECT_FALSE(Store().QueryRow("SELECT 1 FROM bc_members WHERE group_id = ? AND profile_id = ?",
                                {id, Controller_Clans::PlayerId()}));
  EXPECT_FALSE(Store().QueryRow("SELECT seq FROM bc_messages WHERE content LIKE ?", {"%newLeaderNotice%"}))
      << "no one to hand over to";
  TakeErrors();
}

// The start window is for players without a clan: one that comes to a member anyway, as a queued one may after a join,
// goes at once.
TEST_F(ClanWindowsTest, AStartWindowThatComesToAMemberGoesAtOnce) {
  JoinOpenClan();
  Wait(Clans().RequestPlayerClans(true));
  ASSERT_TRUE(Clans().IsPlayerJoinedAnyClan());
  // Goes to the window manager directly, as a window that was put in the queue earlier would, and
  // so passes by whatever the usual way in decides for a member.
  Manager_Window::Instance().ShowOrEnqueueSingleWindow<Window_Clans_Start>(
      [](Window_Clans_Start& window) { window.Show(); });
  EXPECT_FALSE(Shown<Window_Clans_Start>());
}

// Past the clans' first level the start window offers to create and to join; each leads on, and coming back from
// either without a clan brings the start window back.
TEST_F(ClanWindowsTest, TheStartWindowOffersCreateAndJoinAndIsThereAgainOnTheWayBack) {
  const auto start = [] {
    MapStarter::OpenWindow_Clans_Start();
    return Shown<Window_Clans_Start>();
  };
  Ref<Window_Clans_Start> window = start();
  ASSERT_TRUE(window);
  // Takes the window by reference and thus follows the variable, which is given a new window on
  // each pass of the loop below.
  const auto shown = [&](const char* part) {
    return window->GetTransform().Find(Format("Page/Panel/Body/{0}", part))->GetObject().IsActiveSelf();
  };
  EXPECT_TRUE(shown("Create"));
  EXPECT_TRUE(shown("Join"));
  EXPECT_FALSE(shown("Locked"));
  for (const char* button : {"Create", "Join"}) {
    SCOPED_TRACE(button);
    window = start();
    ASSERT_TRUE(window);
    Part<Button>(*window, Format("Page/Panel/Body/{0}", button))->Click();
    const Ref<Controller_Window> next = [&] {
      // Enough frames for the start window to go and the next to come, before the current window
      // is read.
      RunFrames(90);
      return Manager_Window::Instance().CurrentWindow();
    }();
    ASSERT_TRUE(next);
    EXPECT_TRUE(std::string_view(button) == "Create" ? bool(next->GetComponent<Window_Clans_Create>())
                                                     : bool(next->GetComponent<Window_Clans_Join>()));
    // The start window is put away and not left underneath, so its return below is a new opening
    // caused by closing the next window.
    EXPECT_FALSE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Clans_Start));
    next->Hide();
    EXPECT_TRUE(Shown<Window_Clans_Start>()) << "back at the start";
    Manager_Window::Instance().TryToHideAllWindows();
    RunSeconds(1);
  }
  TakeErrors();
}

/// A player short of the clans' first level.
class ClanStartBelowTest : public ClanUiTest {
 protected:
  ClanStartBelowTest() {
    // Levels 0 to 2 won agree with the 3 wins of the record, and level 3 is next. That is still in
    // the first region, while the clans open with the second.
    OpenGameScene(CookProfile({"NewYork", 0, 3}, {"NewYork", 0, 2}, 0, R"(total_winCount=\"3\")", ""));
    RunSeconds(3);
  }
};

/// A player of Maple Harbour who has opened Old Bellhaven, the second town.
class ClanTwoTownsTest : public ClanUiTest {
 protected:
  FakeHttp& _http = FakeHttp::Install();

  ClanTwoTownsTest() {
    // The last win is in the first town's region 3 and the next level is the very first of the
    // second town, which makes that town open but unplayed. The rewards of the first town's four
    // regions are marked as taken.
    OpenGameScene(
        CookProfile({"Prague", 0, 0}, {"NewYork", 3, 13}, 2, "",
                    R"(<reward name=\"(NewYork,0)\" value=\"true\"/><reward name=\"(NewYork,1)\" value=\"true\"/>)"
                    R"(<reward name=\"(NewYork,2)\" value=\"true\"/><reward name=\"(NewYork,3)\" value=\"true\"/>)"));
    RunSeconds(3);
    TakeErrors();
  }
};

// The town list runs from the first town to the player's newest, by the towns' names; the town chosen sets the
// clan's lowest level at its first, and a player in a clan finds that clan's town chosen already.
TEST_F(ClanTwoTownsTest, TheCreateWindowOffersEachOpenedTownAndTheClansOwnComesChosen) {
  const auto open = [] {
    MapStarter::OpenWindow_Clans_Create();
    return Shown<Window_Clans_Create>();
  };
  const Ref<Window_Clans_Create> window = open();
  ASSERT_TRUE(window);
  const Ref<Transform> drop = window->GetTransform().Find("Page/Panel/Body/Rows/City/Drop");
  const Ref<Dropdown> towns = drop->GetObject().GetComponent<Dropdown>();
  EXPECT_THAT(towns->Options(), testing::ElementsAre("Maple Harbour", "Old Bellhaven"));
  EXPECT_TRUE(towns->Interactable());
  EXPECT_EQ(towns->Value(), 0) << "in no clan, the first town";
  // Choosing an entry sets the lowest level of the clan-to-be, which the panel beside the list
  // works out from the town.
  towns->SetValue(1);
  const auto panel = drop->Parent()->GetObject().GetComponent<Panel_Clans_Cities_Drop_Down>();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->MinLevel(), LevelId("Prague", 0, 0));

  const auto name = window->GetTransform().Find("Page/Panel/Body/Rows/Name");
  const Ref<Item_Clans_Name_Generator> field = name->GetObject().GetComponent<Item_Clans_Name_Generator>();
  // Typing by hand into the current face, as the helper for it belongs to another fixture.
  field->GetTransform()
      .Find(Format("Faces/Face{0}", field->Index()))
      ->GetObject()
      .GetComponent<InputField>()
      ->SetText("Bell Cooks");
  RunFrames(2);
  window->OnCreateButton();
  const Ref<Window_Clans_Notice> notice = Shown<Window_Clans_Notice>();
  ASSERT_TRUE(notice);
  notice->GetTransform().Find("Page/Panel/Body/Buttons/Accept")->GetObject().GetComponent<Button>()->Click();
  RunSeconds(3);
  const auto clan = Clans().GetCurrentPlayerClan();
  ASSERT_TRUE(clan && clan->SummaryData);
  // The server stores one number and not a town, region and level. The list of towns has to find
  // its way back from that number when the window opens again below.
  EXPECT_EQ(clan->SummaryData->minLevel, LevelId("Prague", 0, 0).GlobalIndex()) << "sent as its global index";
  // Creating has brought up the chat, and closing one window may bring another. The screen is
  // cleared before the window is opened once more.
  while (const auto shown = Manager_Window::Instance().CurrentWindow()) {
    shown->Hide();
    RunSeconds(1);
  }

  const Ref<Window_Clans_Create> again = open();
  ASSERT_TRUE(again);
  const auto drop2 = again->GetTransform().Find("Page/Panel/Body/Rows/City/Drop")->GetObject().GetComponent<Dropdown>();
  EXPECT_EQ(drop2->Value(), 1) << "the current clan's town";
  while (const auto shown = Manager_Window::Instance().CurrentWindow()) {
    shown->Hide();
    RunSeconds(1);
  }

  // A clan that starts in a town the player has not reached comes with the newest town the player has.
  clan->SummaryData->minLevel = LevelId("Athens", 0, 0).GlobalIndex();
  // The game's copy of the clan now names a town that is not in the list. The choice falls back to
  // the last entry, which is index 1 of two towns.
  const Ref<Window_Clans_Create> third = open();
  ASSERT_TRUE(third);
  EXPECT_EQ(third->GetTransform().Find("Page/Panel/Body/Rows/City/Drop")->GetObject().GetComponent<Dropdown>()->Value(),
            1);
  TakeErrors();
}

TEST_F(ClanStartBelowTest, ShortOfTheFirstLevelTheStartWindowOnlySaysWhereClansOpen) {
  // Confirms that the profile really falls short of the level, so that the hidden buttons below
  // are due to that.
  ASSERT_FALSE(Clans().IsFeatureAvailableByLevel());
  MapStarter::OpenWindow_Clans_Start();
  const Ref<Window_Clans_Start> window = Shown<Window_Clans_Start>();
  ASSERT_TRUE(window);
  const auto shown = [&](const char* part) {
    return window->GetTransform().Find(Format("Page/Panel/Body/{0}", part))->GetObject().IsActiveSelf();
  };
  EXPECT_FALSE(shown("Create"));
  EXPECT_FALSE(shown("Join"));
  EXPECT_TRUE(shown("Locked"));
  EXPECT_EQ(window->GetTransform().Find("Page/Panel/Body/Locked/Label")->GetObject().GetComponent<Text>()->GetText(),
            "Clans open at level 11.");
  TakeErrors();
}

TEST_F(ClanWindowsTest, TheStartWindowNamesTheClansFirstLevelAsTheMapNumbersIt) {
  MapStarter::OpenWindow_Clans_Start();
  const Ref<Window_Clans_Start> window = Shown<Window_Clans_Start>();
  ASSERT_TRUE(window);
  // The text is filled in even though the block around it is hidden from a player past the level,
  // so it can be read by its path here.
  const Ref<Text> label = window->GetTransform().Find("Page/Panel/Body/Locked/Label")->GetObject().GetComponent<Text>();
  EXPECT_EQ(label->GetText(), "Clans open at level 11.");
  TakeErrors();
}

// The notice asks yes or no only when there is something to accept; without, it is a plain ok.
TEST_F(ClanWindowsTest, TheNoticeOffersADeclineOnlyWhenItHasSomethingToAccept) {
  int accepted = 0;
  for (const bool asks : {false, true}) {
    SCOPED_TRACE(asks);
    // An empty action turns the question into a plain message: one button, labelled OK. With an
    // action there are two buttons, and the accept button reads as a yes.
    Window_Clans_Notice::Open(asks ? Action<>{this, [&] { ++accepted; }} : Action<>{}, "Head", "Words", false);
    RunFrames(5);
    const Ref<Window_Clans_Notice> notice = Shown<Window_Clans_Notice>();
    ASSERT_TRUE(notice);
    EXPECT_EQ(Part<Button>(*notice, "Page/Panel/Body/Buttons/Decline")->GetObject().IsActiveSelf(), asks);
    EXPECT_EQ(Part<Text>(*notice, "Page/Panel/Body/Buttons/Accept/Label")->GetText(),
              ClanViews::Trans(asks ? "MapUI.Clans.Common.Yes" : "Common.Ok"));
    Part<Button>(*notice, "Page/Panel/Body/Buttons/Accept")->Click();
    RunSeconds(1);
    EXPECT_FALSE(Shown<Window_Clans_Notice>());
  }
  // Two notices were accepted, but only the second had something to run.
  EXPECT_EQ(accepted, 1);
}

// A notice that asks to clear the screen first puts every window away, itself too, and only then does what was
// accepted.
TEST_F(ClanWindowsTest, ANoticeThatClearsTheScreenPutsTheWindowsAwayBeforeItsAcceptRuns) {
  MapStarter::OpenWindow_Clans_Join(WindowType::None);
  RunSeconds(2);
  ASSERT_TRUE(Shown<Window_Clans_Join>());
  bool clearedFirst = false;
  int accepted = 0;
  Window_Clans_Notice::Open({this,
                             [&] {
                               ++accepted;
                               // Noted inside the action, at the moment it runs; after the test's
                               // two seconds the windows would be gone in either order.
                               clearedFirst = !Shown<Window_Clans_Join>();
                             }},
                            "Head", "Words", true);
  RunFrames(5);
  const Ref<Window_Clans_Notice> notice = Shown<Window_Clans_Notice>();
  ASSERT_TRUE(notice);
  Part<Button>(*notice, "Page/Panel/Body/Buttons/Accept")->Click();
  RunSeconds(2);
  EXPECT_EQ(accepted, 1);
  EXPECT_TRUE(clearedFirst) << "the windows were put away first";
  EXPECT_FALSE(Shown<Window_Clans_Notice>());
  EXPECT_FALSE(Shown<Window_Clans_Join>());
  TakeErrors();
}

// A search by name asks the server; an empty one brings back the first list as it was, without asking again.
TEST_F(ClanWindowsTest, AnEmptySearchShowsTheFirstListAgainWithoutAsking) {
  MapStarter::OpenWindow_Clans_Join(WindowType::Window_Clans_Start);
  RunSeconds(2);
  const Ref<Window_Clans_Join> window = Shown<Window_Clans_Join>();
  ASSERT_TRUE(window);
  const Ref<ClansPanel> panel = window->GetComponentInChildren<ClansPanel>();
  const Ref<InputField> field = window->GetComponentInChildren<InputField>();
  ASSERT_TRUE(panel && field);
  const auto shown = [&] {
    std::vector<std::string> names;
    for (const auto& item : panel->Items()) {
      if (item && item->GetObject().IsActiveInHierarchy() && item->Group()) names.push_back(item->Group()->Name);
    }
    return names;
  };
  // Counts the requests for a page of clans among those that the fake has recorded, so that the
  // difference shows whether a search went to the server.
  const auto asked = [&] {
    return std::ranges::count_if(
        _http.Requests, [](const HttpRequest& r) { return r.Body.find("LIST_GROUPS_PAGE") != std::string::npos; });
  };
  const std::vector<std::string> first = shown();
  ASSERT_FALSE(first.empty());
  const auto before = asked();
  // Searches for the full name of a clan that is known to exist, the last of the first list, and
  // expects that one alone in the answer.
  field->SetText(first.back());
  window->OnSearch();
  RunSeconds(2);
  EXPECT_EQ(asked(), before + 1);
  EXPECT_EQ(shown(), std::vector<std::string>{first.back()});
  // Spaces alone count as an empty search. They must not be sent to the server as a name.
  field->SetText("  ");
  window->OnSearch();
  RunSeconds(2);
  EXPECT_EQ(asked(), before + 1) << "the first list comes from the cache";
  EXPECT_EQ(shown(), first);
  TakeErrors();
}

// A batch of old messages is laid out oldest at the top, whatever order it came in, above the rows already shown.
TEST_F(ClanWindowsTest, OldMessagesAreLaidOutOldestAtTheTop) {
  std::string id;
  const Ref<Window_Clans_Chat> chat = OpenChat(id);
  ASSERT_TRUE(chat);
  const auto line = [](const char* msgId, uint64_t date, const char* text) {
    Dto::ChannelMessage message;
    message.msgId = msgId;
    message.date = date;
    message.from.id = "npc-1-1";
    message.content = Dto::Content_Message{"Message", std::nullopt, text};
    return message;
  };
  // Handed in with the dates 2, 3, 1, so neither the order given nor its reverse is the right one.
  // All three are older than the rows on screen and belong above them.
  chat->SetupReceivedMessages(3, true, true, {line("b", 2, "two"), line("c", 3, "three"), line("a", 1, "one")});
  RunFrames(5);
  const Ref<Transform> list = chat->Rows().front()->GetTransform().Parent();
  std::vector<std::string> top;
  for (const Ref<Transform>& row : list->Children()) {
    // Takes the first three visible rows from the top and passes over the rest.
    if (!row->GetObject().IsActiveSelf() || top.size() == 3) continue;
    const Ref<Transform> words = row->Find("Bubble/Text/Words");
    // A row without words gives a question mark instead of being skipped, so a strange row among
    // the first three makes the comparison fail.
    top.push_back(words ? words->GetComponent<Text>()->GetText() : "?");
  }
  EXPECT_EQ(top, (std::vector<std::string>{"one", "two", "three"}));
  TakeErrors();
}

}  // namespace
