#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boot/profile/profile_records.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/lobby_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// The café's four areas, the hall finished and the pier begun.
constexpr const char* Areas =
    R"("IsFirstPlay": 1, "Quest": {"Completed": [1010, 1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 1100, 1110,
       1120, 1130, 1140, 1150, 1160, 2250, 2260, 2270, 2280, 2290, 2300, 2310, 2320, 23999], "Opened": [2330]})";

class MapPopupTest : public LobbyTest {
 protected:
  void Open(const std::string& extra = {}) {
    OpenGameScene("{" + std::string(Areas) + extra + "}");
    RunSeconds(2);
    Show();
  }
  static void Show() {
    UIViewController::ShowView(ViewDB::Map);
    RunSeconds(1);
  }
  static std::vector<Ref<Transform>> Entries() {
    std::vector<Ref<Transform>> shown;
    for (const auto& entry : Get<Transform>("Scroll/Cities")->Children()) {
      if (entry->GetObject().IsActiveSelf()) shown.push_back(entry);
    }
    return shown;
  }
  /// The names of the decorations that the entry wears.
  static std::string Party(const Ref<Transform>& entry) {
    std::string worn;
    for (const auto& set : entry->Find("Party")->Children()) {
      if (set->GetObject().IsActiveSelf()) worn += set->GetObject().Name();
    }
    return worn;
  }
  static std::string Background(const Ref<Transform>& entry) {
    return std::string(entry->GetObject().GetComponent<Image>()->GetSprite().ShortName());
  }
};

TEST_F(MapPopupTest, TheAreaOfTheRunningLocalEventWearsItsDecorationAndColour) {
  Open(R"(, "EventDataLocal": {"EventKey": "CityMan", "OpenTime": "2020-01-01T00:00:00",
          "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 23999})");
  UIViewController::HideView(ViewDB::Map);
  RunSeconds(1);
  Show();
  const auto entries = Entries();
  ASSERT_EQ(entries.size(), 4u) << "a second opening builds the list again, once";
  const std::vector<std::string> parties{Party(entries[0]), Party(entries[1]), Party(entries[2]), Party(entries[3])};
  EXPECT_EQ(parties, (std::vector<std::string>{"", "", "CityMan", ""}));
  EXPECT_EQ(Background(entries[2]), "card_blue");
  EXPECT_EQ(Background(entries[1]), "card");
}

TEST_F(MapPopupTest, WithoutARunningEventNoAreaIsDecorated) {
  Open();
  for (const auto& entry : Entries()) {
    EXPECT_EQ(Party(entry), "");
    EXPECT_EQ(Background(entry), "card");
  }
}

// Each area shows one of its three looks: a finished one its mark, one under way the tasks done of its tasks; the
// total counts the finished areas.
TEST_F(MapPopupTest, EachAreaShowsItsStateAndTheTotalCountsTheFinishedOnes) {
  Open();
  std::vector<std::string> looks;
  for (const auto& entry : Entries()) {
    const auto shown = [&](const char* part) { return entry->Find(part)->IsActiveSelf(); };
    std::string look = shown("Completed") ? "done" : shown("Locked") ? "locked" : "";
    if (shown("Normal")) look += entry->Find("Normal/Bar/Label")->GetComponent<Text>()->PlainText();
    looks.push_back(look);
  }
  EXPECT_EQ(looks, (std::vector<std::string>{"done", "10/11", "2/9", "0/9"}));
  EXPECT_EQ(Get<Text>("Map/Panel/Body/Total/Label")->PlainText(), "1/4");
  EXPECT_FALSE(Get<Transform>("Map/Panel/Body/Done")->IsActiveSelf());

  // Opened again, the list is built anew: one entry for each area, none left over from before.
  UIViewController::HideView(ViewDB::Map);
  RunSeconds(1);
  Show();
  EXPECT_EQ(Entries().size(), 4u);
}

// The lobby's map button follows the player's lock setting, within a second of its change.
TEST_F(MapPopupTest, TheMapButtonFollowsItsLockSetting) {
  Open();
  UIViewController::HideView(ViewDB::Map);
  const Ref<SceneObject> button = Get("MapButton");
  for (const bool unlocked : {true, false}) {
    User().GameLockSetting->MapButton = unlocked;
    RunSeconds(1.1f);
    EXPECT_EQ(button->IsActiveSelf(), unlocked);
  }
}

}  // namespace
