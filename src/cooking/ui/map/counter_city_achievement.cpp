/*
 * Fills a city's achievement counter once, at start, and lets its button lead to that city.
 * OnStart asks Controller_Achievements for the progress, the current level and that level's
 * maximum, and the count, bar, cup and stars are drawn from those three numbers. GoToCity first
 * leaves a subscription for the map scene and then opens the city, so the achievements window is
 * asked for after the map has started.
 */
#include "cooking/ui/map/counter_city_achievement.h"

#include <algorithm>

#include "base/fields.h"
#include "base/format.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/live_ops/controller_achievements.h"
#include "cooking/ui/map/world_map.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "utils/lobby/term_format.h"

REGISTER_COMPONENT(Counter_City_Achievement);

void Counter_City_Achievement::Describe(Fields& f) {
  f("AchievementName", AchievementName);
  f("CityName", CityName);
  f("CityButton", CityButton);
  f("Count", Count);
  f("Progress", Progress);
  f("Cup", Cup);
  f("CupSprites", CupSprites);
  f("Stars", Stars);
  f("GoButton", GoButton);
  f("CountFormat", CountFormat);
  f("CountTerm", CountTerm);
}

void Counter_City_Achievement::OnStart() {
  if (AchievementName.empty() || !Count || !CityButton || !Progress || !GoButton || CupSprites.empty() || Stars.empty())
    Log::TraceError(Tag_Cooking_Log::UI, Format("Counter_City_Achievement - {0} : Wrong description!", Name()));
  Controller_Achievements& achievements = *Controller_Achievements::Instance();
  const int progress = achievements.FindProgress(AchievementName);
  const int level = achievements.FindCurrentUnrewardedLevel(AchievementName);
  const int maximum = achievements.FindMaxProgress(AchievementName, level);
  if (Count)
    Count->SetText(CountTerm.empty() ? Format(CountFormat, progress, maximum)
                                     : AppUtils::TermFormat(CountTerm, progress, maximum));
  if (Progress) Progress->SetFillAmount(maximum > 0 ? std::clamp(static_cast<float>(progress) / maximum, 0.f, 1.f) : 0);
  // The level is raised to 0 before it becomes a size_t, since a negative one would turn into a
  // huge index and pick the last cup. With three sprites, level -1 gives cup 0 and level 5 gives
  // cup 2.
  if (Cup && !CupSprites.empty())
    Cup->SetSprite(CupSprites[std::clamp<size_t>(std::max(level, 0), 0, CupSprites.size() - 1)]);
  for (size_t i = 0; i < Stars.size(); ++i) {
    if (Stars[i]) Stars[i]->SetEnabled(static_cast<int>(i) < level);
  }
  if (GoButton) {
    GoButton->OnClick.Clear();
    GoButton->OnClick.Add(this, &Counter_City_Achievement::GoToCity);
  }
}

void Counter_City_Achievement::GoToCity() {
  if (!CityButton || !CityButton->IsOpen() || !CityButton->IsDownloaded()) return;
  // The callback runs after the scene change, when this component may be gone, so it holds a copy
  // of the name and not this.
  const std::string name = AchievementName;
  Controller_Scenes::Instance()->Subscribe(SceneTypes::Map, SceneEventTypes::PostStart2, [name] {
    if (const Ref<MapStarter>& starter = MapStarter::Instance()) starter->ShowWindow_Achievements(name);
  });
  CityButton->TryOpenCity();
}
