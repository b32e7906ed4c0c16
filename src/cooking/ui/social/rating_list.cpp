#include "cooking/ui/social/rating_list.h"

#include <algorithm>

#include "base/format.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/social/controller_scores.h"
#include "cooking/state/social/controller_social.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/scroll_view.h"

REGISTER_COMPONENT(FriendPad);
REGISTER_COMPONENT(RatingList);

void FriendPad::Describe(Fields& f) {
  f("RankLabel", RankLabel);
  f("NameLabel", NameLabel);
  f("ScoreLabel", ScoreLabel);
  f("MeMark", MeMark);
}

void FriendPad::Setup(const Info& info, int rank) {
  if (RankLabel) RankLabel->SetText(Format("{0}", rank));
  if (NameLabel) NameLabel->SetText(info.DisplayName);
  if (ScoreLabel) ScoreLabel->SetText(Format("{0}", info.Score));
  if (MeMark) MeMark->SetActive(info.Me);
}

bool FriendPad::IsHide() const { return !GetObject().IsActiveSelf(); }

void RatingList::Describe(Fields& f) {
  f("Rows", Rows).Required();
  f("RowTemplate", RowTemplate).Required();
}

void RatingList::SetupFriends(const LevelId& levelId) {
  const int player = Controller_Progress::Instance()->GetLevelMaxScore(levelId);
  const int chef = levelId.IsGrindLevel() ? 0 : Controller_Level::Instance()->CalculateMaxScores(levelId);
  Build(player, chef, Controller_Scores::Instance()->FriendScores(levelId));
}

void RatingList::Build(int playerScore, int chefScore, std::vector<FriendPad::Info> friends) {
  for (const Ref<FriendPad>& pad : PlayerPads) {
    if (pad) pad->GetObject().Destroy();
  }
  PlayerPads.clear();
  ScoresInfo.clear();
  meIndex = -1;
  const auto& social = Controller_Social::Instance();
  if (playerScore > 0) {
    const bool named = social && social->IsLoggedInAsUser();
    ScoresInfo.push_back({.RaveId = social ? social->CurrentUser().RaveId : "",
                          .DisplayName = named ? social->CurrentUser().DisplayName
                                               : Controller_Locale::Trans("Common.DefaultPlayerName"),
                          .Score = playerScore,
                          .Me = true});
  }
  if (chefScore > 0) {
    ScoresInfo.push_back(
        {.DisplayName = Controller_Locale::Trans("Common.ChefFriendName"), .Score = chefScore, .IsChef = true});
  }
  for (FriendPad::Info& each : friends) ScoresInfo.push_back(std::move(each));
  // Highest first, the earlier entry first on a tie, with or without friends: a lower score never ranks above.
  std::ranges::stable_sort(ScoresInfo, std::greater{}, &FriendPad::Info::Score);
  for (int i = 0; i < static_cast<int>(ScoresInfo.size()); ++i) {
    const Ref<FriendPad> pad = Instantiate(RowTemplate, Rows)->GetComponent<FriendPad>();
    pad->GetObject().SetActive(true);
    pad->Setup(ScoresInfo[i], i + 1);
    PlayerPads.push_back(pad);
    if (ScoresInfo[i].Me) meIndex = i;
  }
}

void RatingList::SetFriendsScrollPosition() {
  if (const Ref<ScrollView> scroll = GetComponentInChildren<ScrollView>()) scroll->SetVerticalPosition(1);
}
