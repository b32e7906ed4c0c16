#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "boot/profile/user_data.h"
#include "economy/subscribe_vip_data_local.h"

#include "base/strings.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/economy/controller_custom_content.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/economy/controller_sale.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/rules/controller_visitor_library.h"
#include "cooking/ui/content_packs/character_options.h"
#include "cooking/ui/content_packs/content_setups.h"
#include "cooking/ui/content_packs/selection_scroll.h"
#include "cooking/ui/content_packs/window_content_packs.h"
#include "cooking/ui/shop/shop_cards.h"
#include "cooking/ui/shop/shop_sale.h"
#include "cooking/ui/shop/shop_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "events/balance_events.h"
#include "events/custom_content_events.h"
#include "events/map_events.h"
#include "events/offer_events.h"
#include "framework/config/configs_loader.h"
#include "framework/events/event_manager.h"
#include "lobby/features/offers/content_bundle_view.h"
#include "lobby/features/offers/dress_up_popup.h"
#include "lobby/features/offers/effect_options.h"
#include "lobby/shop/billing/billing_controller.h"
#include "support/cooking_test.h"
#include "utils/lobby/term_format.h"
#include "views/ui_view_controller.h"

namespace {

std::string Visitors(int from, int to) {
  std::string xml = "<additional_visitors>";
  for (int i = from; i <= to; ++i) xml += "<visitor name=\"normal_" + std::to_string(i) + "\"/>";
  return xml + "</additional_visitors>";
}

/// "wall" holds a decor alone; "full" contains it and adds a chef, an effect and, as an event's pack, a customer of its
/// own; "crowd" brings eleven visitors and "pair" two; "ghost" names a bundle the game does not have.
std::string Packs() {
  return "<custom_ui_packs>"
         "<item cfg_ver=\"3\" name=\"wall\" hasDecorations=\"true\" main_bundle=\"content_pack_tropical_summer\"/>"
         "<item cfg_ver=\"3\" name=\"full\" hasDecorations=\"true\" hasChef=\"true\" hasEffects=\"true\" "
         "main_bundle=\"content_pack_winter_lights\"><contains_pack value=\"wall\"/>"
         "<override_visitors><visitor name=\"normal_3\"/></override_visitors></item>"
         "<item cfg_ver=\"3\" name=\"crowd\" hasChef=\"true\" main_bundle=\"content_pack_winter_lights\">" +
         Visitors(2, 12) + "</item><item cfg_ver=\"3\" name=\"pair\">" + Visitors(11, 12) +
         "</item><item cfg_ver=\"3\" name=\"ghost\" hasDecorations=\"true\" main_bundle=\"no_such_bundle\"/>"
         "</custom_ui_packs>";
}

constexpr const char* Purchases = R"(<root>
  <purchase cfg_ver="4" name="full_pack" product_id="full_pack" price_tier="3.99" hidden="true"><reward real="20" content="full"/></purchase>
  <purchase cfg_ver="4" name="pass_pack" product_id="pass_pack" price_tier="9.99" custom_bundle_pack="true" hidden="true">
    <reward battle_pass_ticket="true" content="full"/>
  </purchase>
</root>)";

class CustomContentTest : public CookingTest {
 protected:
  void SetUp() override {
    SetDefsSection("<custom_ui_packs>", "</custom_ui_packs>", PacksXml());
    UsePurchases(Purchases);
    AddFile("test/packs.terms.xml", R"(<Terms language="English">
      <Term key="Cook/MapUI/Window_Settings/ContentBundles/Bundle_full">Full</Term>
      <Term key="Cook/MapUI/Window_Settings/ContentBundles/Bundle_crowd">Crowd</Term>
      <Term key="Cook/MapUI/Window_Settings/ContentBundles/Bundle_wall">Wall</Term></Terms>)");
    StartCooking();
    RunFrames(3);
  }
  virtual std::string PacksXml() const { return Packs(); }
  static Controller_Custom_Content& Content() { return *Controller_Custom_Content::Instance(); }
};

// A chosen guest is kept only while a pack that brings it is owned, so the answer must be the last pack that names
// it, by its bundle where it has one.
TEST_F(CustomContentTest, AGuestsPackIsTheLastThatBringsItByItsBundleOrElseItsName) {
  const Controller_Visitor_Library& library = *Controller_Visitor_Library::Instance();
  for (const auto& [visitor, pack] :
       {std::pair{"normal_5", "content_pack_winter_lights"}, {"normal_11", "pair"}, {"normal_1", ""}}) {
    EXPECT_EQ(library.TryGetVisitorContentPack(visitor), pack) << visitor;
  }
  EXPECT_TRUE(library.IsVisitorHasBundleDescription("normal_11"));
  EXPECT_FALSE(library.IsVisitorHasBundleDescription("nobody"));
}

TEST_F(CustomContentTest, ABiggerPackReplacesTheOnesItContains) {
  // The settings badge counts these: a pack announced twice, or a wrong name announced, would show a false badge.
  std::string obtained;
  const ListenerToken heard = EventManager::Subscribe<CustomContentPack_Obtained>(
      this, [&](const CustomContentPack_Obtained& e) { obtained += e.Name + " "; });
  Controller_Progress::Instance()->ApplyReward({.ContentItem = "wall"}, 0, "test");
  EXPECT_TRUE(Content().IsPackOwned("wall")) << "a reward's pack is obtained";
  EXPECT_TRUE(Content().HasNewContent());
  Content().ObtainContent("full");
  EXPECT_EQ(Content().PurchasedContentPacks().Items(), std::vector<std::string>{"full"});
  Content().ObtainContent("wall");  // contained in one owned
  EXPECT_FALSE(Content().IsPackOwned("wall"));
  Content().ObtainContent("nothing");
  EXPECT_FALSE(Content().IsPackOwned("nothing"));
  Content().ActivateWholeContent("nothing", true);
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_THAT(errors[0], testing::EndsWith("Controller_Custom_Content.ObtainContent: pack name 'nothing' is wrong."));
  EXPECT_THAT(errors[1], testing::EndsWith("Controller_Custom_Content.ActivateContent: pack name 'nothing' is wrong."));
  EXPECT_EQ(Content().GetCurrentOverride(OverrideType::Decor), "") << "a wrong name is not worn";
  Content().ObtainContent("full");
  EXPECT_EQ(obtained, "wall full ") << "an owned pack, a contained one and a wrong name announce nothing";
  EventManager::Unsubscribe<CustomContentPack_Obtained>(heard);
  Content().ApplyNewContentViewed();
  EXPECT_FALSE(Content().HasNewContent());
}

TEST_F(CustomContentTest, APackWornBeforeItsBundleCameIsAppliedAsSoonAsTheBundleIsIn) {
  Content().ObtainContent("full");
  std::string heard;
  const ListenerToken loaded = EventManager::Subscribe<CustomContentPack_Loaded>(
      this, [&](const CustomContentPack_Loaded& e) { heard += "loaded " + e.Name + "; "; });
  const ListenerToken applied = EventManager::Subscribe<CustomContentPack_Applied>(
      this, [&](const CustomContentPack_Applied&) { heard += "applied; "; });
  Content().DownloadPack("wall");
  RunFrames(3);
  EXPECT_EQ(heard, "loaded content_pack_tropical_summer; ") << "a pack nobody wears is only loaded";
  heard.clear();
  Content().ActivateWholeContent("full", true);
  RunFrames(3);
  EXPECT_EQ(heard, "loaded content_pack_winter_lights; applied; ");
  EventManager::Unsubscribe<CustomContentPack_Loaded>(loaded);
  EventManager::Unsubscribe<CustomContentPack_Applied>(applied);
}

// Receivers read the controller while they are told, so each notice must come once its change is made.
TEST_F(CustomContentTest, EachNoticeComesOnceItsChangeIsMade) {
  std::string heard;
  const ListenerToken obtained =
      EventManager::Subscribe<CustomContentPack_Obtained>(this, [&](const CustomContentPack_Obtained& e) {
        heard += Format("obtained {0} {1} {2}; ", e.Name, Content().IsPackOwned(e.Name), Content().HasNewContent());
      });
  const ListenerToken removed =
      EventManager::Subscribe<CustomContentPack_Removed>(this, [&](const CustomContentPack_Removed&) {
        heard += "removed " + Content().GetCurrentOverride(OverrideType::Decor) + "; ";
      });
  const ListenerToken loaded =
      EventManager::Subscribe<CustomContentPack_Loaded>(this, [&](const CustomContentPack_Loaded& e) {
        heard += Format("loaded {0}; ", Content().IsContentPackDownloaded("full"));
      });
  Content().ObtainContent("full");
  Content().ActivateWholeContent("full", true);
  RunFrames(3);
  Content().RemoveOverride(OverrideType::Decor);
  EXPECT_EQ(heard, "obtained full True True; loaded True; removed ; ");
  EventManager::Unsubscribe<CustomContentPack_Obtained>(obtained);
  EventManager::Unsubscribe<CustomContentPack_Removed>(removed);
  EventManager::Unsubscribe<CustomContentPack_Loaded>(loaded);
}

// A start clears every kind whose choice the player does not own, an empty one too: a player with nothing chosen
// hears it once for each of effects, decorations and the chef.
TEST_F(CustomContentTest, AStartClearsEachKindNotOwnedAndSaysSoEachTime) {
  int removed = 0;
  const ListenerToken heard =
      EventManager::Subscribe<CustomContentPack_Removed>(this, [&](const CustomContentPack_Removed&) { ++removed; });
  RestartCooking();
  RunFrames(3);
  EXPECT_EQ(removed, 3);
  EventManager::Unsubscribe<CustomContentPack_Removed>(heard);
}

// An older save chose one pack for every kind; it reads as that pack on each.
TEST_F(CustomContentTest, AnOlderSavesOneChoiceReadsAsEachKindsChoice) {
  const XmlDocument saved = XmlDocument::Parse(
      R"(<custom_content decor_pack="wall" current_override="full"><pack name="full"/></custom_content>)");
  Content().Load(saved.Node().SelectFirstNode("custom_content"));
  for (const OverrideType kind : {OverrideType::Decor, OverrideType::MapEffect, OverrideType::Chef})
    EXPECT_EQ(Content().GetCurrentOverride(kind), "full") << EnumName(kind);
  EXPECT_TRUE(Content().IsPackOwned("full"));
}

// A pack whose bundle cannot be had is logged and announced neither as loaded nor as applied.
TEST_F(CustomContentTest, ABundleThatFailsToComeIsLoggedAndAnnouncesNothing) {
  int heard = 0;
  const ListenerToken loaded =
      EventManager::Subscribe<CustomContentPack_Loaded>(this, [&](const CustomContentPack_Loaded&) { ++heard; });
  const ListenerToken applied =
      EventManager::Subscribe<CustomContentPack_Applied>(this, [&](const CustomContentPack_Applied&) { ++heard; });
  Content().ObtainContent("ghost");
  Content().ActivateWholeContent("ghost", true);
  RunSeconds(2);
  EXPECT_EQ(heard, 0);
  const std::vector<std::string> errors = TakeErrors();
  EXPECT_TRUE(std::ranges::any_of(errors, [](const std::string& error) {
    return error.starts_with("Common: Content pack 'no_such_bundle' failed to download");
  }));
  EventManager::Unsubscribe<CustomContentPack_Loaded>(loaded);
  EventManager::Unsubscribe<CustomContentPack_Applied>(applied);
}

// A preview asks for one kind's picture, fetching the pack first when it has not come yet.
TEST_F(CustomContentTest, APreviewGetsThePicturesOfItsKindOnceThePackHasCome) {
  const std::pair<OverrideType, const char*> kinds[] = {
      {OverrideType::Chef, "content_packs/winter_lights_chef_happy"},
      {OverrideType::Decor, "content_packs/winter_lights_kitchen"},
      {OverrideType::MapEffect, "content_packs/snowflake"},
      {OverrideType::All, "content_packs/winter_lights_kitchen"},
      {OverrideType::Visitor, nullptr},
      {OverrideType::Unknown, nullptr},
  };
  for (const auto& [kind, picture] : kinds) {
    SCOPED_TRACE(EnumName(kind));
    const bool fetched = Content().IsContentPackDownloaded("full");
    const Promise<Sprite> preview = Content().GetOverridePreviewAsync("full", kind);
    EXPECT_EQ(preview.IsPending(), !fetched);
    for (int frame = 0; frame < 60 && preview.IsPending(); ++frame) RunFrames(1);
    ASSERT_TRUE(preview.IsResolved());
    EXPECT_EQ(preview.Value(), picture ? Sprite::Get(picture) : Sprite());
  }
  EXPECT_TRUE(Content().IsContentPackDownloaded("full"));
}

// Each setup of a scene takes the pack chosen for its own kind: the windows' the chef's, the map's effects the
// effects', and the rest the decorations'.
TEST_F(CustomContentTest, EachSetupTakesThePackChosenForItsKind) {
  Content().ObtainContent("wall");
  Content().ObtainContent("crowd");
  const auto given = [] {
    return std::vector<bool>{!!Content().GetContent<Setup_Kitchen>(),     !!Content().GetContent<Setup_Kitchen_UI>(),
                             !!Content().GetContent<Setup_City_Map_UI>(), !!Content().GetContent<TopUISetup>(),
                             !!Content().GetContent<MapSetup>(),          !!Content().GetContent<Setup_Windows>()};
  };
  Content().ActivateWholeContent("wall", true);  // decorations alone
  RunFrames(5);
  ASSERT_TRUE(Content().IsContentPackDownloaded("wall"));
  EXPECT_EQ(given(), (std::vector<bool>{true, true, true, true, false, false}));
  Content().ActivateWholeContent("crowd", true);  // the chef alone
  RunFrames(5);
  ASSERT_TRUE(Content().IsContentPackDownloaded("crowd"));
  EXPECT_EQ(given(), (std::vector<bool>{false, false, false, false, false, true}));
}

TEST_F(CustomContentTest, AWholePackSetsTheKindsItHasAndClearsTheRest) {
  Content().ObtainContent("full");
  Content().ObtainContent("crowd");
  Content().ActivateWholeContent("full", true);
  EXPECT_TRUE(Content().IsAllPackElementsActive("full"));
  EXPECT_EQ(Content().GetContentName(OverrideType::MapEffect), "full");
  Content().ActivateWholeContent("crowd", true);
  EXPECT_EQ(Content().GetCurrentOverride(OverrideType::Chef), "crowd");
  EXPECT_EQ(Content().GetCurrentOverride(OverrideType::Decor), "");
  EXPECT_EQ(Content().GetCurrentOverride(OverrideType::MapEffect), "");
  Content().ActivateContentItem(OverrideType::Decor, "full");
  EXPECT_EQ(Content().GetCurrentOverride(OverrideType::Decor), "full");
  Content().RemoveOverride(OverrideType::All);
  EXPECT_TRUE(Content().IsAllPackElementsActive(""));
}

TEST_F(CustomContentTest, AFullSelectionTakesNewVisitorsInItsPlacesAndNoFurther) {
  Content().ObtainContent("crowd");
  Content().UseCustomVisitor("normal_1");
  Content().UseCustomVisitor("normal_1");  // chosen already
  Content().UseCustomVisitor("nobody");    // no bundle
  ASSERT_EQ(Content().CustomVisitors(), std::vector<std::string>{"normal_1"});
  // Eleven new visitors cannot be added to one, so they overwrite in place: one place, one visitor.
  Content().ActivateVisitorsFromPack("crowd");
  EXPECT_EQ(Content().CustomVisitors(), std::vector<std::string>{"normal_2"});
  for (int i = 3; i <= 12; ++i) Content().UseCustomVisitor("normal_" + std::to_string(i));
  EXPECT_EQ(Content().CustomVisitors().size(), 10u);  // the eleventh is refused
  Content().RemoveOverride(OverrideType::All);
  EXPECT_EQ(Content().CustomVisitors().size(), 10u);
  Content().RemoveOverride(OverrideType::Visitor);
  EXPECT_TRUE(Content().CustomVisitors().empty());
}

TEST_F(CustomContentTest, APacksVisitorsJoinASelectionWithRoomForThemAndElseTakeItsFirstPlaces) {
  const auto select = [](int from, int to) {
    Content().RemoveAllCustomVisitor();
    for (int i = from; i <= to; ++i) Content().UseCustomVisitor("normal_" + std::to_string(i));
  };
  select(1, 7);  // seven: room for two more
  Content().ActivateVisitorsFromPack("pair");
  ASSERT_EQ(Content().CustomVisitors().size(), 9u);
  EXPECT_EQ(Content().CustomVisitors()[7], "normal_11");
  EXPECT_EQ(Content().CustomVisitors()[8], "normal_12");
  select(1, 8);  // eight: the two would fill it, so they take the first places
  Content().ActivateVisitorsFromPack("pair");
  ASSERT_EQ(Content().CustomVisitors().size(), 8u);
  EXPECT_EQ(Content().CustomVisitors()[0], "normal_11");
  EXPECT_EQ(Content().CustomVisitors()[1], "normal_12");
  EXPECT_EQ(Content().CustomVisitors()[2], "normal_3");
}

TEST_F(CustomContentTest, ABoughtPackIsOwnedAtOnceAndWornOnceItsRewardIsCollected) {
  BillingController::Instance()->Initialize();
  StoreKit::Current().SetSheetPresenter([](const StoreSheetRequest&, StoreKit::SheetAnswer answer) { answer(true); });
  auto& purchases = *Controller_Purchases::Instance();
  purchases.StartPurchase(purchases.GetPurchaseByName("full_pack", false)->ProductId);
  RunFrames(3);
  EXPECT_TRUE(Content().IsPackOwned("full"));
  EXPECT_TRUE(Content().HasNewContent());
  EXPECT_TRUE(Content().IsAllPackElementsActive(""));
  EventManager::Fire(Reward_Collected{RewardType::Purchase});
  EXPECT_TRUE(Content().IsAllPackElementsActive("full"));
  RunFrames(3);
  EXPECT_TRUE(Content().IsContentPackDownloaded("full"));

  RestartCooking();
  RunFrames(3);
  EXPECT_TRUE(Content().IsPackOwned("full"));
  EXPECT_EQ(Content().GetCurrentOverride(OverrideType::Chef), "full");
  EXPECT_TRUE(Content().HasNewContent());
}

TEST_F(CustomContentTest, AChoiceOfAPackNoLongerOwnedIsDroppedAtTheNextStart) {
  Content().ObtainContent("wall");
  Content().ActivateWholeContent("wall", true);
  Content().ObtainContent("full");  // replaces "wall", which stays chosen for now
  State().Save();
  RestartCooking();
  RunFrames(3);
  EXPECT_EQ(Content().GetCurrentOverride(OverrideType::Decor), "");
}

TEST_F(CustomContentTest, AChosenGuestOfAnOwnedPackWithItsOwnBundleStaysChosenAcrossAStart) {
  Content().ObtainContent("crowd");  // its bundle is not its name
  Content().UseCustomVisitor("normal_2");
  Content().UseCustomVisitor("normal_1");  // no pack brings it
  State().Save();
  RestartCooking();
  RunFrames(3);
  EXPECT_EQ(Content().CustomVisitors(), std::vector<std::string>{"normal_2"});
}

/// A pack of guests alone, as the subscribers' one is: it names no bundle, and its guests come in their own.
class GuestPackTest : public CookingTest {
 protected:
  void SetUp() override {
    SetDefsSection(
        "<custom_ui_packs>", "</custom_ui_packs>",
        "<custom_ui_packs><item cfg_ver=\"3\" name=\"guests\">" + Visitors(3, 3) + "</item></custom_ui_packs>");
    StartCooking();
    RunFrames(3);
  }
};

// Owning it asks the content server for nothing, so no start logs a failed download.
TEST_F(GuestPackTest, AGuestsOnlyPackIsOwnedWithoutFetchingABundle) {
  Controller_Custom_Content& content = *Controller_Custom_Content::Instance();
  content.ObtainContent("guests");
  State().Save();
  RestartCooking();
  RunSeconds(2);
  EXPECT_TRUE(Controller_Custom_Content::Instance()->IsPackOwned("guests"));
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
}

class DressUpTest : public CustomContentTest {
 protected:
  DressUpPopup& Open() {
    UIViewController::ShowViewWith("DressUp", {});
    RunSeconds(1);
    return *Get<DressUpPopup>("DressUp");
  }
  static Item_Content_Bundle& Bundle(const std::string& name) {
    return *Get<Item_Content_Bundle>("DressUp/Panel/Body/Well/Bundle/List/Entry_" + name);
  }
};

TEST_F(DressUpTest, ThePacksTabPicksAWholePackAndTheClassicLookTakesEveryKindOff) {
  Content().ObtainContent("full");
  Content().ObtainContent("crowd");
  Content().ActivateWholeContent("full", true);
  DressUpPopup& popup = Open();
  EXPECT_TRUE(Bundle("full").IsEnabled());
  EXPECT_FALSE(Bundle("classic").IsEnabled());

  // Tapped again, the picked pack falls back to the first entry and leaves the classic look pending.
  Bundle("crowd").Switch();
  EXPECT_EQ(popup.ActiveKey(), "crowd");
  Bundle("crowd").Switch();
  EXPECT_EQ(popup.ActiveKey(), "");
  EXPECT_FALSE(Bundle("crowd").IsEnabled());

  // The open tab pressed again keeps the choice; another tab forgets it.
  Bundle("crowd").Switch();
  popup.OpenTab(DressUpPopup::PacksTab);
  EXPECT_EQ(popup.ActiveKey(), "crowd");
  popup.OpenTab(DressUpPopup::ChefTab);
  EXPECT_EQ(popup.ActiveKey(), "");
  popup.OpenTab(DressUpPopup::PacksTab);

  Bundle("classic").Switch();
  popup.Confirm();
  EXPECT_TRUE(Content().IsAllPackElementsActive(""));
  EXPECT_EQ(Content().GetCurrentOverride(OverrideType::Chef), "");
}

// The packs tab marks new packs seen; each entry's outline follows the packs worn, also when they change while the
// popup is up; the classic entry, worn already, stays on when tapped; a pick let go goes back to the first entry, the
// classic look; a confirm closes the popup.
TEST_F(DressUpTest, ThePacksTabShowsWhatIsWornAndFollowsIt) {
  Content().ObtainContent("full");
  Content().ObtainContent("crowd");
  Content().DownloadPack("full");
  Content().DownloadPack("crowd");
  RunFrames(3);
  Content().ActivateWholeContent("full", false);
  ASSERT_TRUE(Content().HasNewContent());
  DressUpPopup& popup = Open();
  EXPECT_FALSE(Content().HasNewContent()) << "seen once listed";
  const auto outlined = [](const std::string& name) {
    const Transform& entry = Bundle(name).GetTransform();
    return entry.Find("On")->GetObject().IsActiveSelf() && !entry.Find("Off")->GetObject().IsActiveSelf();
  };
  EXPECT_TRUE(outlined("full"));
  EXPECT_FALSE(outlined("classic"));
  Content().RemoveOverride(OverrideType::All);
  EXPECT_FALSE(outlined("full")) << "taken off meanwhile";
  EXPECT_TRUE(outlined("classic"));

  Bundle("crowd").Switch();
  EXPECT_TRUE(outlined("crowd"));
  EXPECT_FALSE(outlined("classic"));
  Bundle("crowd").Switch();
  EXPECT_FALSE(outlined("crowd"));
  EXPECT_TRUE(outlined("classic")) << "the first entry takes the pick back";
  EXPECT_EQ(popup.ActiveKey(), "");
  popup.Confirm();
  RunSeconds(1);
  EXPECT_FALSE(UIViewController::CheckView("DressUp"));

  Open();
  ASSERT_TRUE(outlined("classic"));
  Bundle("classic").Switch();
  EXPECT_TRUE(outlined("classic")) << "worn, it cannot be let go";
}

// A pack whose bundle is still on its way reads "Loading" and cannot be picked; once its bundle is in, it is named.
TEST_F(DressUpTest, APackEntryWaitsForItsBundleAndThenNamesItself) {
  Content().ObtainContent("full");
  Open();
  const auto name = [] {
    return Bundle("full").GetTransform().Find("Name")->GetObject().GetComponent<Text>()->GetText();
  };
  ASSERT_FALSE(Content().IsContentPackDownloaded("full"));
  EXPECT_EQ(name(), Controller_Locale::Trans("MapUI.Window_Settings.ContentBundles.Loading"));
  Bundle("full").Switch();
  EXPECT_FALSE(Bundle("full").IsEnabled());
  Content().DownloadPack("full");
  RunFrames(3);
  EXPECT_EQ(name(), "Full");
}

// The list opens at its top and glides to its picked entry, in proportion to how far down the entry stands.
TEST_F(DressUpTest, TheListGlidesToItsPickedEntry) {
  const Ref<SceneObject> view = Spawn(R"(<Object size="300 400"><ScrollView Content="@Rows"/>
    <Object name="Rows" anchor="top" pivot="top" size="300 1400"><Object name="Picked" size="300 100"/></Object></Object>)");
  Transform& rows = *view->GetTransform().Find("Rows");
  const Ref<Transform> picked = rows.Find("Picked");
  picked->SetLocalPosition({0, -900});
  Tween tween;
  SelectionScroll::Bring(rows, &*picked, tween);
  RunSeconds(0.5);
  // (900 + 100 / 2 - 400 / 2) / (1400 - 400) of the 1000 the content can move.
  EXPECT_NEAR(rows.AnchoredPosition().y, 750, 0.5);
}

TEST_F(DressUpTest, TheGuestsTabSetsThePickedVisitorsInOrderUpToTenAndNoneClearsThem) {
  Content().ObtainContent("crowd");
  Content().UseCustomVisitor("normal_2");
  DressUpPopup& popup = Open();
  popup.OpenTab(DressUpPopup::VisitorsTab);
  Window_Character_Options& page = *popup.Character();
  EXPECT_EQ(page.GetAllSelected(), std::vector<std::string>{"normal_2"}) << "what the kitchens use stands picked";
  auto visitor = [](const std::string& name) {
    return Get<Item_Character_View>("DressUp/Panel/Body/Well/Guests/Scroll/List/Visitor_" + name);
  };
  auto marked = [&](const std::string& name) {
    return visitor(name)->GetTransform().Find("On")->GetObject().IsActiveSelf();
  };
  for (int i = 3; i <= 12; ++i) visitor("normal_" + std::to_string(i))->OnClickButton();
  EXPECT_EQ(page.GetAllSelected().size(), 10u);
  EXPECT_FALSE(marked("normal_12")) << "the eleventh is refused";
  visitor("normal_2")->OnClickButton();
  EXPECT_FALSE(marked("normal_2")) << "its mark goes at once";
  visitor("normal_12")->OnClickButton();
  EXPECT_TRUE(marked("normal_12")) << "with one let go, another may come";
  EXPECT_EQ(page.GetAllSelected().front(), "normal_3");
  EXPECT_EQ(page.GetAllSelected().back(), "normal_12");
  popup.Confirm();
  EXPECT_EQ(Content().CustomVisitors().size(), 10u);
  EXPECT_EQ(Content().CustomVisitors().back(), "normal_12");

  Open().OpenTab(DressUpPopup::VisitorsTab);
  for (const std::string& name : Content().CustomVisitors()) visitor(name)->OnClickButton();
  Get<DressUpPopup>("DressUp")->Confirm();
  EXPECT_TRUE(Content().CustomVisitors().empty());
}

// Each page of looks is titled by its kind; a page of guests has no title of its own.
TEST_F(DressUpTest, EachPageOfLooksIsTitledByItsKind) {
  DressUpPopup& popup = Open();
  Window_Effect_Options& page = *popup.Effect();
  const Ref<Text> title = page.GetTransform().Find("Title")->GetObject().GetComponent<Text>();
  for (const auto& [type, key] :
       {std::pair(OverrideType::Decor, "dress_104"), std::pair(OverrideType::MapEffect, "dress_103"),
        std::pair(OverrideType::Chef, "dress_102"), std::pair(OverrideType::Visitor, "")}) {
    page.Show(type);
    EXPECT_EQ(title->GetText(), *key ? AppUtils::TermFormat(key) : std::string()) << EnumName(type);
  }
}

TEST_F(DressUpTest, AChefOrDecorPickGivesWayToTheClassicLookWhenTappedAgain) {
  Content().ObtainContent("full");
  Content().ObtainContent("crowd");
  DressUpPopup& popup = Open();
  popup.OpenTab(DressUpPopup::ChefTab);
  auto chef = [](const std::string& name) {
    return Get<Item_Chef_View>("DressUp/Panel/Body/Well/Chef/Scroll/List/Entry_" + name);
  };
  ASSERT_TRUE(chef("classic")->IsSelected()) << "nothing is put on";
  chef("classic")->OnClickButton();
  EXPECT_TRUE(chef("classic")->IsSelected()) << "the classic chef stays";
  EXPECT_EQ(popup.ActiveKey(), "");
  chef("crowd")->OnClickButton();
  EXPECT_EQ(popup.ActiveKey(), "crowd");
  EXPECT_FALSE(chef("classic")->IsSelected());
  chef("crowd")->OnClickButton();
  EXPECT_TRUE(chef("classic")->IsSelected());
  EXPECT_FALSE(chef("crowd")->IsSelected());
  EXPECT_EQ(popup.ActiveKey(), "");
  chef("full")->OnClickButton();
  popup.Confirm();
  EXPECT_EQ(Content().GetCurrentOverride(OverrideType::Chef), "full");

  // Kitchen decor and map effects are one choice on one page; its title names the kind.
  DressUpPopup& again = Open();
  again.OpenTab(DressUpPopup::DecorTab);
  EXPECT_EQ(Get<Text>("DressUp/Panel/Body/Well/Effect/Title")->GetText(), "Kitchen decor");
  const Ref<Image> classic = Get<Image>("DressUp/Panel/Body/Well/Effect/Scroll/List/Entry_classic/Picture");
  EXPECT_TRUE(classic->GetObject().IsActiveSelf()) << "the classic look has a picture too";
  EXPECT_EQ(classic->GetSprite().Name(), "content_packs/classic_icon");
  Get<Item_Decor_View>("DressUp/Panel/Body/Well/Effect/Scroll/List/Entry_full")->OnClickButton();
  EXPECT_EQ(again.ActiveKey(), "full");
  again.OpenTab(DressUpPopup::MapEffectTab);
  EXPECT_EQ(again.ActiveKey(), "") << "another tab forgets the pick";
  const Ref<Item_Decor_View> effect = Get<Item_Decor_View>("DressUp/Panel/Body/Well/Effect/Scroll/List/Entry_full");
  effect->OnClickButton();
  for (const Ref<Item_Decor_View>& each : Item_Decor_View::Instances())
    EXPECT_EQ(each->IsSelected(), each == effect) << each->ContentPack();
  again.Confirm();
  EXPECT_EQ(Content().GetCurrentOverride(OverrideType::MapEffect), "full");

  // The classic chef confirmed takes the pack's chef off, and nothing else.
  DressUpPopup& last = Open();
  last.OpenTab(DressUpPopup::ChefTab);
  chef("classic")->OnClickButton();
  last.Confirm();
  EXPECT_EQ(Content().GetCurrentOverride(OverrideType::Chef), "");
  EXPECT_EQ(Content().GetCurrentOverride(OverrideType::MapEffect), "full");
}

// A pack's row waits for its picture and shows it once it has come, the chef at the picture's own size; its name says
// it is loading until the pack's bundle is in. A guest's row shows the guest.
TEST_F(DressUpTest, ARowShowsItsPacksPictureOnceItHasComeAndItsGuestsFace) {
  Content().ObtainContent("full");
  Content().ObtainContent("crowd");
  Content().UseCustomVisitor("normal_2");
  DressUpPopup& popup = Open();
  popup.OpenTab(DressUpPopup::DecorTab);
  const std::string decor = "DressUp/Panel/Body/Well/Effect/Scroll/List/Entry_full/";
  EXPECT_EQ(Get<Text>(decor + "Name")->GetText(),
            Controller_Locale::Trans("MapUI.Window_Settings.ContentBundles.Loading"));
  RunSeconds(1);
  ASSERT_TRUE(Content().IsContentPackDownloaded("full"));
  EXPECT_TRUE(Get(decor + "Picture")->IsActiveSelf());
  EXPECT_EQ(Get<Image>(decor + "Picture")->GetSprite(), Sprite::Get("content_packs/winter_lights_kitchen"));

  popup.OpenTab(DressUpPopup::ChefTab);
  RunSeconds(1);
  const std::string chef = "DressUp/Panel/Body/Well/Chef/Scroll/List/Entry_full/Frame/Picture";
  const Ref<Image> picture = Get<Image>(chef);
  EXPECT_TRUE(picture->GetObject().IsActiveSelf());
  EXPECT_EQ(picture->GetSprite(), Sprite::Get("content_packs/winter_lights_chef_happy"));
  EXPECT_EQ(picture->GetTransform().SizeDelta(), picture->GetSprite().Size()) << "at its own size";
  EXPECT_EQ(Get<Text>("DressUp/Panel/Body/Well/Chef/Scroll/List/Entry_full/Name")->GetText(),
            Controller_Locale::Trans("MapUI.Window_Settings.ContentBundles.Bundle_full"))
      << "named once its bundle is in";

  popup.OpenTab(DressUpPopup::VisitorsTab);
  RunSeconds(1);
  const Ref<Image> face = Get<Image>("DressUp/Panel/Body/Well/Guests/Scroll/List/Visitor_normal_2/Picture");
  EXPECT_TRUE(face->GetObject().IsActiveSelf());
  EXPECT_NE(face->GetSprite(), Sprite::Get("icons/people")) << "the guest's own face";
  TakeErrors();
}

TEST_F(DressUpTest, ThePacksWindowListsTheWholePacksAndItsButtonHidesIt) {
  Content().ObtainContent("full");
  Manager_Window::Instance().ShowWindow<Window_Content_Packs>([](Window_Content_Packs& window) { window.Show(); });
  RunSeconds(1);
  const Ref<View_Content_Bundle> list = FindComponent<View_Content_Bundle>();
  ASSERT_TRUE(list);
  // Nothing around it builds the list: the window must do it as it appears.
  ASSERT_EQ(list->Items().size(), 1u);
  EXPECT_EQ(list->Items()[0]->ContentName(), "full");
  Get<Button>("Window_Content_Packs/Page/Panel/Body/Hide")->Click();
  RunSeconds(1);
  EXPECT_FALSE(Manager_Window::Instance().HasWindows());
}

/// With a battle pass running.
class CustomContentPassTest : public CustomContentTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Events/BattlePassConfig.xml", R"xml(<root><common unlock_level="(NewYork,0,0)"/>
      <event cfg_ver="2" name="Pass" start="2027-01-03 10-00" duration="4320" main_bundle="battle_pass_main">
        <reward_point value="10"><reward_type premium="true"><reward real="5"/></reward_type></reward_point>
      </event></root>)xml");
    CustomContentTest::SetUp();
  }
};

// The pass card wears the bought look at once, not only after its reward is collected.
TEST_F(CustomContentPassTest, ThePassBoughtFromItsShopCardIsGrantedWithItsLookAtOnce) {
  ASSERT_TRUE(Controller_Battle_Pass::Instance()->IsEventActive());
  ShopSale::Plug({.AvailableBundleSales = [] { return std::vector<std::string>{"pass_sale"}; },
                  .BundleSaleOf =
                      [](std::string_view name) {
                        return name == "pass_sale" ? ShopSale::BundleSale{"pass_sale", "pass_pack", "BattlePass", 0}
                                                   : ShopSale::BundleSale{};
                      }});
  BillingController::Instance()->Initialize();
  StoreKit::Current().SetSheetPresenter([](const StoreSheetRequest&, StoreKit::SheetAnswer answer) { answer(true); });
  Starter_Common::AbstractInstance()->OpenShopWindow(ShopTabs::SpoonsTab, true, "test");
  RunSeconds(1);
  const auto top = Manager_Window::Instance().CurrentWindow();
  ASSERT_TRUE(top && top->GetComponent<ShopWindow>());
  const auto cards = top->GetObject().GetComponentsInChildren<Pass_Shop_Window_Custom_Bundle_Battle>();
  ASSERT_FALSE(cards.empty());
  cards.front()->OnClickBuyButton();
  RunFrames(4);
  EXPECT_TRUE(Controller_Battle_Pass::Instance()->IsPremiumActive());
  EXPECT_TRUE(Content().IsAllPackElementsActive("full"));
}

}  // namespace

namespace {

/// The pack's purchase on a bundle sale of one day.
class CustomContentSaleTest : public CustomContentTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Purchases/SaleConfig.xml", R"xml(<root cfg_ver="1"><common unlock_level="(NewYork,0,0)"/>
      <bundle_sales><bundle_sale cfg_ver="2" name="winter" purchase="full_pack" start="2027-01-04 00-00" duration="24"
          scroll_type="1"><user_segment not_paying="true"/></bundle_sale></bundle_sales></root>)xml");
    std::string defs = ContentFiles::Read("Configs/Configs/DefsConfig.xml");
    defs.replace(defs.find("<features "), 10, "<features cdn_sales=\"true\" ");
    AddFile("Configs/Configs/DefsConfig.xml", defs);
    CustomContentTest::SetUp();
  }
};

// A preview seen during a bundle sale may show again once that sale is over, so that its return is announced.
TEST_F(CustomContentSaleTest, AShownPreviewIsForgottenWhenItsBundleSaleEnds) {
  ASSERT_TRUE(Controller_Sale::Instance()->IsAvailableBundleSale("winter"));
  Content().AddShownPreviewWindow("full_pack");
  EventManager::Fire(SaleBundle_StateChanged{"winter"});
  EXPECT_FALSE(Content().CanPreviewWindowShow("full_pack")) << "the sale still runs";
  Skip(TimeSpan::FromDays(1));
  RunFrames(3);
  ASSERT_FALSE(Controller_Sale::Instance()->IsAvailableBundleSale("winter"));
  EXPECT_TRUE(Content().CanPreviewWindowShow("full_pack"));
}

}  // namespace

namespace {

/// A renovation event that dresses the game in "full" while it runs.
class CustomContentEventTest : public CustomContentTest {
 protected:
  explicit CustomContentEventTest(std::string pack = "full") : _eventPack(std::move(pack)) {}
  void SetUp() override {
    AddFile("Configs/Events/ExtraContentEventConfig.xml", R"xml(<root><common unlock_level="(NewYork,0,0)"/><events>
  <event name="Build" mode="MapUpgrade" region="(NewYork,0)" start="2027-01-04 10-00" duration="48" map_scene="Map_NewYork"
         bundle_custom_content=")xml" + _eventPack + R"xml(">
    <steps><step level_count="12"><reward real="3"/></step></steps>
    <upgrade_info><categories><category name="Bakery"><items><item name="ruin" level="0" cost="0"/></items></category>
    </categories></upgrade_info>
  </event></events>
  <levels_defs><city name="NewYork"><region><level_info><level><sublevel><target type='dishes' count='3'/></sublevel></level></level_info></region></city></levels_defs>
</root>)xml");
    CustomContentTest::SetUp();
    const Promise<> refresh = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
    for (int frame = 0; frame < 600 && refresh.IsPending(); ++frame) RunFrames(1);
    Controller_Extra_Content_Event::Instance()->TryRefreshConfig();
    Skip(TimeSpan::FromMinutes(1));
    EventManager::Fire(Map_Open{});
    RunFrames(2);
  }

 private:
  std::string _eventPack;
};

/// The same event dressed in "wall", which brings no customers of its own.
class CustomContentPlainEventTest : public CustomContentEventTest {
 protected:
  CustomContentPlainEventTest() : CustomContentEventTest("wall") {}
};

// The event's pack stands in for a kind nobody chose only while the player owns no pack; a choice cleared during the
// event gives its place to the event's pack.
TEST_F(CustomContentEventTest, TheEventsPackStandsInForAPlayerWhoOwnsNone) {
  ASSERT_EQ(Content().EventContentName(), "full");
  EXPECT_TRUE(Content().IsContentPackDownloaded("full")) << "fetched as the event started";
  EXPECT_EQ(Content().GetContentName(OverrideType::Decor), "full");
  // A kind left without a choice shows the event's pack while the player owns none.
  Content().ActivateWholeContent("wall", true);
  ASSERT_EQ(Content().GetCurrentOverride(OverrideType::Chef), "");
  EXPECT_EQ(Content().GetContentName(OverrideType::Chef), "full");
  Content().ObtainContent("wall");
  Content().RemoveOverride(OverrideType::All);
  EXPECT_EQ(Content().GetCurrentOverride(OverrideType::Chef), "full") << "the cleared choice takes the event's pack";
  Content().ActivateWholeContent("wall", true);
  EXPECT_EQ(Content().GetCurrentOverride(OverrideType::Chef), "");
  EXPECT_EQ(Content().GetContentName(OverrideType::Chef), "") << "an owner of a pack sees the base game's chef";
}

// While the event's pack brings its own customers, the player's chosen ones take their place only when more than four.
TEST_F(CustomContentEventTest, ChosenCustomersOutweighTheEventsOnlyWhenMoreThanFour) {
  ASSERT_EQ(Content().EventContentName(), "full");
  Content().RemoveAllCustomVisitor();
  for (int i = 1; i <= 5; ++i) {
    EXPECT_FALSE(Content().IsCustomVisitorsOverrideDefault()) << Content().CustomVisitors().size() << " chosen";
    Content().UseCustomVisitor("normal_" + std::to_string(i));
  }
  ASSERT_EQ(Content().CustomVisitors().size(), 5u);
  EXPECT_TRUE(Content().IsCustomVisitorsOverrideDefault());
}

// An event's pack without customers of its own leaves the player's chosen ones in place however many there are.
TEST_F(CustomContentPlainEventTest, ChosenCustomersNeverOutweighAPackWithoutCustomers) {
  ASSERT_EQ(Content().EventContentName(), "wall");
  for (int i = 1; i <= Controller_Custom_Content::MaxCustomVisitorCount; ++i)
    Content().UseCustomVisitor("normal_" + std::to_string(i));
  ASSERT_EQ(Content().CustomVisitors().size(), 10u);
  EXPECT_FALSE(Content().IsCustomVisitorsOverrideDefault());
}

/// The event's pack here also brings two guests of its own.
class EventPackGuestsTest : public CustomContentEventTest {
 protected:
  std::string PacksXml() const override {
    return Strings::Replace(Packs(), "<override_visitors>", Visitors(11, 12) + "<override_visitors>");
  }
};

// While the event runs, its pack's customers come in place of the town's, and its own guests after them; the rest of
// the ten a kitchen needs come from the first kitchen's list.
TEST_F(EventPackGuestsTest, TheEventsPackPutsItsCustomersInPlaceOfTheTownsAndAddsItsGuests) {
  ASSERT_EQ(Content().EventContentName(), "full");
  Controller_Level::Instance()->SetDebugCurSubLevelId({LevelId("NewYork", 0, 0), 0});
  OrderedSet<std::string> bundles;
  Controller_Visitor_Library::Instance()->GetBundlesForActiveRegion(bundles);
  const std::vector<std::string> first(bundles.Items().begin(), bundles.Items().begin() + 4);
  EXPECT_EQ(first, (std::vector<std::string>{"visitor_normal_3", "visitor_normal_11", "visitor_normal_12",
                                             "visitor_normal_1"}));
  TakeErrors();
}

// While the event's pack stands in for a cleared choice, the dress-up shows the classic chef as the one worn.
TEST_F(CustomContentEventTest, TheEventsPackStandingInIsTheClassicChefOfTheDressUp) {
  Content().ObtainContent("wall");
  Content().RemoveOverride(OverrideType::All);
  ASSERT_EQ(Content().GetCurrentOverride(OverrideType::Chef), "full");
  UIViewController::ShowViewWith("DressUp", {});
  RunSeconds(1);
  Get<DressUpPopup>("DressUp")->OpenTab(DressUpPopup::ChefTab);
  EXPECT_TRUE(Get<Item_Chef_View>("DressUp/Panel/Body/Well/Chef/Scroll/List/Entry_classic")->IsSelected());
}

}  // namespace

namespace {

/// The subscribers' pack of one guest.
class VipPackTest : public CookingTest {
 protected:
  void SetUp() override {
    SetDefsSection("<custom_ui_packs>", "</custom_ui_packs>",
                   "<custom_ui_packs><item cfg_ver=\"3\" name=\"vip_extra_customer\">" + Visitors(3, 3) +
                       "</item></custom_ui_packs>");
    StartCooking();
    RunFrames(3);
  }
};

// The subscribers' pack is owned while the subscription runs; when it lapses the pack and its guest go.
TEST_F(VipPackTest, TheSubscribersPackComesAndGoesWithTheSubscription) {
  Controller_Custom_Content& content = *Controller_Custom_Content::Instance();
  ASSERT_FALSE(content.IsPackOwned(Controller_Custom_Content::VipPack));
  UserData::Instance()->SubscribeVIP->CacheVipStatus = SubscribeStatus::True;
  ASSERT_TRUE(content.IsPackOwned(Controller_Custom_Content::VipPack));
  content.UseCustomVisitor("normal_3");
  ASSERT_TRUE(content.IsVisitorSelected("normal_3"));
  UserData::Instance()->SubscribeVIP->CacheVipStatus = SubscribeStatus::Expired;
  EXPECT_FALSE(content.IsPackOwned(Controller_Custom_Content::VipPack));
  EXPECT_FALSE(content.IsVisitorSelected("normal_3"));
}

}  // namespace
