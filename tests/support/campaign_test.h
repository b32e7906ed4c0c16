#pragma once

#include <string>

#include "base/format.h"
#include "base/strings.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/social/controller_social.h"
#include "framework/config/configs_loader.h"
#include "platform/sign_in.h"
#include "support/cooking_test.h"

/// A small campaign of the tests' own. Paris has regions of four and two levels, with a billboard after its second
/// level; Rome has one of two. Every level has three tiers, of which the second gives the key.
class CampaignTest : public CookingTest {
 protected:
  CampaignTest() {
    AddCity("Paris", Region(4, Kitchen) + Region(2, ""));
    AddCity("Rome", Region(2, ""));
  }

  /// `defs` are further elements of the definitions.
  /// `common` holds further children of the common definitions, `features` further switches.
  void StartCampaign(const std::string& defs = {}, const std::string& common = {}, const std::string& features = {}) {
    SetCampaignDefs(defs, _packagedBundles, common, features, _moreTowns);
    StartCooking(R"({"Jewel":100})");
  }
  /// `towns` are further cities of the definitions, after Paris, Rome and Dummy.
  static void SetCampaignDefs(const std::string& defs, const std::string& moreBundles = {},
                              const std::string& common = {}, const std::string& features = {},
                              const std::string& towns = {}) {
    const XmlDocument builtIn = XmlDocument::Parse(ContentFiles::Read("Configs/Configs/DefsConfig.xml"));
    const std::string bundles =
        Strings::Replace(builtIn.Root().SelectFirstNode("bundles").OuterXml(), "</bundles>", moreBundles + R"(
      <bundle name='paris_spritesetup' tag='startup'/><bundle name='rome_spritesetup' tag='startup'/></bundles>)");
    SetDefs(R"(<root cfg_ver='4'>
      <common max_lives='5' def_boosters='3' like_cost='6' dish_cost='4' spoons_exchange_rate='25'>
        <restore_live time='600000'/><restore_cakes time='14400000'/><restore_cakes_new_player time='14400000'/>)" +
            common + R"(
      </common>
      <features sparse_saving='true' build_meta='true' )" +
            (features.find("level_continue") == std::string::npos ? "level_continue='true' " : "") + features +
            R"(/>
      <cities><city name='Paris'/><city name='Rome'/><city name='Dummy'/>)" +
            towns + R"(</cities>
      <boosters>
        <booster name='EcoFood' value='2'/><booster name='ChefHelping' value='0.8'/><booster name='Cakes' def_count='0'/>
      </boosters>)" +
            bundles + defs + "</root>");
  }

  /// A bundle of the tests' own that ships with the game, as the pass's art does: `StartCampaign` lists it among
  /// the packaged ones, so the loader opens it from the content and never asks a server.
  void AddPackagedBundle(const std::string& name) {
    AddFile(Format("test/{0}/bundle.xml", name), Format("<Bundle name='{0}'/>", name));
    _packagedBundles += Format("<bundle name='{0}' tag='startup'/>", name);
  }

  /// A further city of the campaign, listed in the definitions with its sprites, for rules that name a city.
  void AddTown(const std::string& name, const std::string& regions) {
    AddCity(name, regions);
    _moreTowns += Format("<city name='{0}'/>", name);
    _packagedBundles += Format("<bundle name='{0}_spritesetup' tag='startup'/>", Strings::ToLower(name));
  }

  /// Until the newest configs have come, the built-in ones of timed events count as outdated.
  static void DownloadNewestConfigs() {
    const Promise<> downloaded = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
    for (int i = 0; i < 300 && downloaded.IsPending(); ++i) RunFrames(1);
    GameState::Instance()->TryRefreshConfigs();
  }

  /// Signed in with the sign-in's friends, as a friend's help after a loss needs.
  static void SignInFriends() {
    struct FriendsSignIn final : SignInKit {
      bool HasFriendsPermission() const override { return true; }
    };
    SignInKit::Install(std::make_unique<FriendsSignIn>());
    Controller_Social::Instance()->TryLogin({});
  }

  static LevelId Paris(int region, int level) { return {"Paris", region, level}; }
  static void Finish(const LevelId& level, bool win, int gold = 0) {
    Campaign().ApplyFinishLevel(level, {}, win, false, gold, 0, false);
  }
  static void Win(const LevelId& level, int tiers = 1) {
    for (int i = 0; i < tiers; ++i) Finish(level, true);
  }
  /// Wins every key of the region and collects its reward.
  static void Complete(const RegionId& region) {
    for (const LevelInfo& level : Cities().GetRegion(region)->Levels) Win(level.Id, 2);
    Campaign().CompleteRewardForRegion(region, 0);
  }
  static void GiveGold(int gold) { Balance().AddBalance(PriceInfo::FromGold("Paris", gold), "test"); }

  static Controller_City& Cities() { return *Controller_City::Instance(); }
  static Controller_Progress& Campaign() { return *Controller_Progress::Instance(); }
  static Controller_Level& Level() { return *Controller_Level::Instance(); }
  static Controller_Upgrades& Upgrades() { return *Controller_Upgrades::Instance(); }
  static Controller_Balance& Balance() { return *Controller_Balance::Instance(); }
  static Controller_Boosters& Boosters() { return *Controller_Boosters::Instance(); }

  static void AddCity(const std::string& name, const std::string& regions) {
    AddFile(Format("Configs/Balance/CityConfig_{0}.xml", name),
            Format("<root><city name='{0}'>{1}</city></root>", name, regions));
    AddFile(Format("test/{0}/bundle.xml", name), Format("<Bundle name='{0}_spritesetup'/>", Strings::ToLower(name)));
    AddFile(Format("test/{0}/{0}.asset.xml", name), "<Setup_Sprite/>");
  }
  static std::string Region(int levels, const std::string& more) {
    std::string xml = "<region cfg_ver='1'><visitor_names>";
    for (int i = 0; i < 10; ++i) xml += "<visitor name='normal_1'/>";
    xml += "</visitor_names><levels>";
    for (int i = 0; i < levels; ++i) {
      xml += R"(<level>
        <sublevel><target type='dishes' count='5'/></sublevel>
        <sublevel recommendation='true'><target type='money' count='50'/></sublevel>
        <sublevel><target type='combo' count='9'/><limit type='not_overcook'/></sublevel></level>)";
    }
    return xml + "</levels><rewards><reward real='1'/><reward real='2' gold='7'/></rewards>" + more + "</region>";
  }

  const RegionId _bistro{"Paris", 0};

 private:
  std::string _packagedBundles;
  std::string _moreTowns;
  static constexpr const char* Kitchen = R"(
    <grind_level min_level='1'/>
    <billboards><billboard cityLevelIdx='1'/></billboards>
    <complete_reward gold='200'><booster name='EcoFood' value='2'/><booster name='Immortality' value='5'/></complete_reward>
    <kits><kit name='Grill'/><kit name='Cheese' min_level='2'/></kits>
    <upgrades>
      <upgrade name='Patty'><level gold='30' recom_level='1'/></upgrade>
      <upgrade name='Grill'><level gold='50'/><level gold='80' recom_level='3'/></upgrade>
    </upgrades>
    <machines><machine name='Grill'><level time='10000'/><level time='5000'/><level time='4000'/></machine></machines>
    <foods>
      <food name='Raw'><level gold='1'/></food>
      <food name='Patty'><food name='Raw'/><level gold='4' likedishplus='1'/><level gold='6' likedishplus='2'/></food>
      <food name='Bun'><level gold='2'/></food>
      <food name='Cheese'><level gold='3'/></food>
      <food name='Salad'/>
      <food name='Melt'><food name='Cheese'/><food name='Patty'/></food>
      <food name='Toast'><food name='Bun'/><food name='Salad'/></food>
    </foods>
    <dishes><dish name='Burger'><layer food='Bun'>
      <layer food='Patty'><layer food='Salad'><ignore_conditions><ignore_condition food='Cheese'/></ignore_conditions></layer></layer>
      <layer food='Cheese'/><layer food='Melt'/>
    </layer></dish></dishes>
    <aliases><alias name='Plain'><food name='Bun'/><food name='Patty'/></alias></aliases>)";
};
