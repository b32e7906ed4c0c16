#include <gtest/gtest.h>

#include "cooking/state/core/starter_common.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/ui/map/city_look.h"
#include "cooking/ui/map_windows/window_city_postcard.h"
#include "cooking/ui/window_events/event_city_postcard_window.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/content/resources.h"
#include "engine/render/image.h"
#include "engine/scene/instantiate.h"
#include "ids/shop_tabs.h"
#include "support/campaign_test.h"

namespace {

class CityPostcardTest : public CampaignTest {
 protected:
  CityPostcardTest() { StartCampaign(); }

  static bool IsDueIn(const std::string& city) {
    Controller_Map::Instance()->SetCurCityName(city);
    Event_City_Postcard_Window event;
    event.CheckEvent();
    return event.HaveToShow;
  }
};

TEST_F(CityPostcardTest, OnlyALaterTownNotYetShownIsGreeted) {
  EXPECT_FALSE(IsDueIn("Paris")) << "the first town needs no greeting";
  EXPECT_FALSE(IsDueIn("")) << "no town";
  EXPECT_TRUE(IsDueIn("Rome"));
  Cities().ApplyCityAppear("Rome");
  EXPECT_FALSE(IsDueIn("Rome"));
}

TEST_F(CityPostcardTest, ADueCardPutAwayMeanwhileIsNotShownAgain) {
  // The check ran while the first card was still up; by its turn the town counts as shown.
  Controller_Map::Instance()->SetCurCityName("Rome");
  Event_City_Postcard_Window event;
  event.CheckEvent();
  ASSERT_TRUE(event.HaveToShow);
  Cities().ApplyCityAppear("Rome");
  EXPECT_FALSE(event.TryShow());
  EXPECT_FALSE(event.HaveToShow);
}

// The town counts as greeted once its card goes away, and not before.
TEST_F(CityPostcardTest, ATownIsGreetedOnceItsCardGoesAway) {
  Manager_Window::Instance().ShowWindow<Window_City_Postcard>([](Window_City_Postcard& card) { card.Show("Rome"); });
  RunSeconds(1);
  const Ref<Controller_Window> card = Manager_Window::Instance().CurrentWindow();
  ASSERT_TRUE(card && card->GetComponent<Window_City_Postcard>());
  EXPECT_TRUE(IsDueIn("Rome")) << "still up";
  // Another window going away over the card is not the card's going.
  Starter_Common::AbstractInstance()->OpenShopWindow(ShopTabs::BundlesTab, true, "test");
  RunSeconds(1);
  const Ref<Controller_Window> shop = Manager_Window::Instance().CurrentWindow();
  ASSERT_TRUE(shop && shop != card);
  shop->Hide();
  RunSeconds(1);
  EXPECT_TRUE(IsDueIn("Rome")) << "the card is still up";
  card->Hide();
  RunSeconds(1);
  EXPECT_FALSE(IsDueIn("Rome"));
  TakeErrors();
}

/// The card as the window template makes it, greeting one town after another.
class PostcardLookTest : public CookingTest {
 protected:
  PostcardLookTest() {
    StartCooking();
    _window = Instantiate(Resources::Get("cooking/windows/map/Window_City_Postcard"));
    _card = _window->GetTransform().Find("Page/Panel/Body/Card")->GetObject().GetComponent<Postcard_City>();
  }

  /// The sprites standing in the card's view, in order.
  std::vector<std::string> Standing() const {
    std::vector<std::string> names;
    for (int i = 0; i < _card->View->ChildCount(); ++i) {
      const Ref<Transform> look = _card->View->GetChild(i);
      for (int j = 0; j < look->ChildCount(); ++j)
        names.push_back(look->GetChild(j)->GetObject().GetComponent<Image>()->GetSprite().Name());
    }
    return names;
  }

  Ref<SceneObject> _window;
  Ref<Postcard_City> _card;
};

TEST_F(PostcardLookTest, EachTownShowsItsOwnIslandAndEmblem) {
  struct Case {
    const char* city;
    const char* emblem;
    std::vector<std::string> standing;
  };
  const Case cases[] = {
      {"Casablanca",
       "citymap/e_couscous",
       {"citymap/palm", "citymap/house_sand", "citymap/tower_sand", "citymap/house_sand", "citymap/e_camel"}},
      {"Athens",
       "citymap/e_gyros",
       {"citymap/olive", "citymap/house_white", "citymap/tower_white", "citymap/house_white", "citymap/e_boat"}},
      {"London",
       "citymap/e_teacup",
       {"citymap/house_brick", "citymap/tower_brick", "citymap/house_brick", "citymap/lamp", "citymap/e_bus_red"}},
  };
  EXPECT_FALSE(_card->Stamp->IsActiveSelf()) << "no blank stamp before a town is set";
  // One card greets them in turn, so a look left over from the town before would show.
  for (const Case& c : cases) {
    _card->Init(c.city);
    RunFrames(1);
    SCOPED_TRACE(c.city);
    EXPECT_EQ(Standing(), c.standing);
    EXPECT_TRUE(_card->Stamp->IsActiveSelf());
    EXPECT_EQ(_card->Emblem->GetSprite().Name(), c.emblem);
    EXPECT_EQ(_card->Emblem->GetSprite(), City_Look::Find(c.city)->Emblem) << "the pin's emblem on the world map";
  }
}

TEST_F(PostcardLookTest, ATownWithoutALookShowsNoOtherTown) {
  _card->Init("Athens");
  _card->Init("Nowhere");
  RunFrames(1);
  TakeErrors();  // nor has it a greeting
  EXPECT_TRUE(Standing().empty());
  EXPECT_FALSE(_card->Stamp->IsActiveSelf()) << "no empty stamp";
  _card->Init("");
  EXPECT_FALSE(_card->Stamp->IsActiveSelf()) << "no town leaves the card as it was";
}

}  // namespace
