/*
 * Fills a level's score table. SetupFriends looks up the three kinds of score and passes them to
 * Build, which drops the old rows, collects the entries in ScoresInfo, sorts them, copies one pad
 * per entry from a hidden template and puts the login rows below. Each pad then sets up its own
 * picture from the entry's id. The level is remembered so that a changed tracking answer can build
 * the list again while the component is enabled.
 */
#include "cooking/ui/social/rating_list.h"

#include <algorithm>

#include "base/format.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/level_info.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/social/controller_scores.h"
#include "cooking/state/social/controller_shared_state.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/ui/avatars/avatar_player.h"
#include "cooking/utils/text_utils.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/scroll_view.h"
#include "events/app_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(FriendPad);
REGISTER_COMPONENT(RatingList);

void FriendPad::Describe(Fields& f) {
  f("RankLabel", RankLabel);
  f("NameLabel", NameLabel);
  f("ScoreLabel", ScoreLabel);
  f("MeMark", MeMark);
  f("Avatar_Player", Avatar_Player);
  f("PremiumFrame", PremiumFrame);
  f("ChefImage", ChefImage);
}

void FriendPad::Init(const Info& info, int rank) {
  _info = info;
  GetObject().SetActive(true);
  // A generated name is a key; a friend's own name reads as it is.
  if (NameLabel) NameLabel->SetText(Utils_Locale::GetStandardNameLocalized(info.DisplayName));
  if (RankLabel) RankLabel->SetText(Format("{0}", rank));
  if (ScoreLabel) ScoreLabel->SetText(Format("{0}", info.Score));
  if (MeMark) MeMark->SetActive(info.Me);
  // An entry without an id never reaches SetupAvatar, so its frame stays hidden.
  if (PremiumFrame) PremiumFrame->SetActive(false);
  if (ChefImage) ChefImage->GetObject().SetActive(info.IsChef);
  if (info.IsChef && Avatar_Player) Avatar_Player->SetupChef();
  if (info.RaveId.empty()) {
    if (Avatar_Player) {
      Avatar_Player->ResetToDefault();
      Avatar_Player->ActiveButton(false);
    }
  } else {
    SetupAvatar();
  }
}

void FriendPad::SetupAvatar() {
  if (!Avatar_Player || !PremiumFrame) return;
  PremiumFrame->SetActive(false);
  const auto& social = Controller_Social::Instance();
  // The player's own row is known by its id. Its frame follows the running battle pass, which must
  // be both active and premium, while a friend's follows their shared state; only the player's
  // picture can be pressed.
  if (social && _info.RaveId == social->CurrentUser().RaveId) {
    const auto& pass = Controller_Battle_Pass::Instance();
    PremiumFrame->SetActive(pass && pass->IsEventActive() && pass->IsPremiumActive());
    Avatar_Player->SetupSelf();
    Avatar_Player->ActiveButton(true);
    return;
  }
  const auto& shared = Controller_Shared_State::Instance();
  if (const auto state = shared ? shared->TryGetSharedStateForRaveId(_info.RaveId) : nullptr)
    PremiumFrame->SetActive(state->BattlePassPremium);
  Avatar_Player->Setup(_info.RaveId);
  Avatar_Player->ActiveButton(false);
}

void FriendPad::Hide() { GetObject().SetActive(false); }

// Reads the row's own flag, so a shown row under a hidden parent does not count as hidden.
bool FriendPad::IsHide() const { return !GetObject().IsActiveSelf(); }

void RatingList::Describe(Fields& f) {
  f("PlayerScoreScroll", PlayerScoreScroll);
  f("PlayerScoreListContent", PlayerScoreListContent);
  f("SocialLoginPrefab", SocialLoginPrefab);
  f("FriendPadPrefab", FriendPadPrefab);
  f("LimitedLoginPadPrefab", LimitedLoginPadPrefab);
}

void RatingList::OnWake() {
  if (FriendPadPrefab) _originalScale = FriendPadPrefab->GetTransform().LocalScale();
}

void RatingList::OnEnable() { EventManager::Subscribe(this, &RatingList::OnPolicyChange); }

void RatingList::OnDisable() { EventManager::Unsubscribe(this, &RatingList::OnPolicyChange); }

// The tracking answer can change what the friends' login shares.
void RatingList::OnPolicyChange(const ATT_PolicyChange&) {
  // Before the first SetupFriends there is no level to build again.
  if (!(_levelId == LevelId::Empty())) SetupFriends(_levelId);
}

namespace {

/// The chef's score comes from each sub-level's first target. A grind level has none, nor has a level whose targets
/// score nothing (guests, tips), which the score's own reckoning would report as an error.
int ChefScore(const LevelId& levelId) {
  if (levelId.IsGrindLevel()) return 0;
  const LevelInfo* level = Controller_City::Instance()->GetLevel(levelId);
  if (!level) return 0;
  using Types = LevelTarget::Types;
  for (int index = 0; index < level->SubLevelsCount(); ++index) {
    const std::vector<LevelTarget>& targets = level->GetSubLevelTargets(index);
    if (targets.empty()) continue;
    const Types type = targets.front().Type;
    // One sub-level is enough to rule out the whole level: Money, then Combo, then a type not
    // listed here gives 0. Only the first target of each is looked at, and a sub-level with no
    // targets is passed over.
    if (type != Types::Money && type != Types::Combo && type != Types::Dishes && type != Types::Likes) return 0;
  }
  return Controller_Level::Instance()->CalculateMaxScores(levelId);
}

}  // namespace

void RatingList::SetupFriends(const LevelId& levelId) {
  _levelId = levelId;
  const int player = Controller_Progress::Instance()->GetLevelMaxScore(levelId);
  const int chef = ChefScore(levelId);
  Build(player, chef, Controller_Scores::Instance()->FriendScores(levelId));
}

void RatingList::Build(int playerScore, int chefScore, std::vector<FriendPad::Info> friends) {
  for (const Ref<FriendPad>& pad : PlayerPads) {
    if (pad) pad->GetObject().Destroy();
  }
  PlayerPads.clear();
  if (!PlayerScoreListContent) return;
  ScoresInfo.clear();
  const auto& social = Controller_Social::Instance();
  if (playerScore > 0) {
    // Without a user login the row still appears, under the translated default name.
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
  // Friends go in after the player and the chef, which settles ties in the stable sort. With
  // player 500, chef 800 and friends 500 and 900 the order is 900, 800, player 500, friend 500;
  // ranks run 1 to 4 without sharing, and _meIndex becomes 2.
  for (FriendPad::Info& each : friends) ScoresInfo.push_back(std::move(each));
  // Highest first, the earlier entry first on a tie, with or without friends: a lower score never ranks above.
  std::ranges::stable_sort(ScoresInfo, std::greater{}, &FriendPad::Info::Score);
  // Stays -1 when the list holds no entry marked Me, as with a player score of 0 and no friends.
  _meIndex = -1;
  if (!FriendPadPrefab) {
    Log::TraceError(Tag_Cooking_Log::Window, "RatingList: FriendPadPrefab is not setup.");
  } else {
    // The template stays in the scene, hidden, and its copies are switched on one by one. They go
    // under the template's own parent.
    FriendPadPrefab->GetObject().SetActive(false);
    for (int i = 0; i < static_cast<int>(ScoresInfo.size()); ++i) {
      const Ref<FriendPad> pad = Instantiate(FriendPadPrefab, FriendPadPrefab->GetTransform().Parent());
      pad->GetObject().SetActive(true);
      pad->GetTransform().SetLocalScale(_originalScale);
      pad->Init(ScoresInfo[i], i + 1);
      PlayerPads.push_back(pad);
      if (ScoresInfo[i].Me) _meIndex = i;
    }
  }
  ShowLoginPads();
}

void RatingList::ShowLoginPads() {
  const auto& social = Controller_Social::Instance();
  const bool facebook = social && social->IsFacebookLogged();
  if (SocialLoginPrefab) {
    // Without Facebook the login row shows; with a limited Facebook login the other one does; with
    // a classic login neither. A missing social controller counts as no login.
    SocialLoginPrefab->SetActive(!facebook);
    // The new pads were added after this row, so it is moved below them again on each build.
    SocialLoginPrefab->GetTransform().SetAsLastSibling();
  }
  if (LimitedLoginPadPrefab) {
    LimitedLoginPadPrefab->SetActive(facebook && !social->IsFacebookClassicLogged());
    LimitedLoginPadPrefab->GetTransform().SetAsLastSibling();
  }
}

void RatingList::SetFriendsScrollPosition() {
  if (PlayerScoreScroll) PlayerScoreScroll->SetVerticalPosition(1);
}
