/*
 * Binds the fields of the league content components to their data and loads the objects that carry
 * them. Load asks the common content loader for a window's name and a league, so league 3 is
 * requested as "league3", and a window then takes its own component from the object the promise
 * yields. Content_Tournament works apart from that: at its start it looks up the type of the
 * running or grace tournament and leaves active just the holders listed for that type.
 */
#include "cooking/ui/tournament/tournament_league_content.h"

#include "base/fields.h"
#include "cooking/state/social/controller_tournament.h"
#include "cooking/ui/windows/loader_window_content.h"
#include "engine/render/image.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(Tournament_City_Map_UI);
REGISTER_COMPONENT(Content_Tournament_Rating_Window);
REGISTER_COMPONENT(Content_Tournament_Reward_Window);
REGISTER_COMPONENT(Content_Tournament);

void Tournament_City_Map_UI::Describe(Fields& f) {
  f("PrizeBoxSprites", PrizeBoxSprites);
  f("IndividualPrizeBoxSprite", IndividualPrizeBoxSprite);
}

void Content_Tournament_Rating_Window::Describe(Fields& f) {
  f("Back", Back).Required();
  f("GetRewardPrizeSprites", GetRewardPrizeSprites);
  f("BoxRewardSprites", BoxRewardSprites);
}

void Content_Tournament_Reward_Window::Describe(Fields& f) { f("PrizeSwfClipAsset", PrizeSwfClipAsset); }

void Content_Tournament::Item_Tournament_Content::Describe(Fields& f) {
  f("Type", Type);
  f("Holder", Holder).Required();
}

void Image_Tournament_Target::Describe(Fields& f) {
  f("Target", Target);
  f("Sprite", Sprite);
}

void Content_Tournament::Describe(Fields& f) { f("Content", _content); }

void Content_Tournament::OnStart() {
  const auto& cup = Controller_Tournament::Instance();
  const std::string name = cup && cup->Available() ? cup->GetCurrentOrGraceTournament() : std::string();
  // An empty name covers a missing controller, an unavailable one and no tournament at all, so cup
  // is not dereferenced below when it is null.
  if (name.empty()) return GetObject().SetActive(false);
  SetForType(cup->GetTournamentType(name));
}

void Content_Tournament::SetForType(ExtraTargetType type) {
  for (const Item_Tournament_Content& item : _content) item.Holder->SetActive(item.Type == type);
}

Promise<Ref<SceneObject>> TournamentLeagueContent::Load(const std::string& name, int league) {
  return ILoader_Window_Content::Instance().LoadCommonContent(name, "league" + std::to_string(league));
}
