/*
 * Small helpers that scene objects carry, mostly independent of each other. Most do their work
 * from the engine's own calls: waking creates a shared prefab, thins particles or sets the
 * sorting, and a canvas goes dark on waking and lights up on starting. The loading spinner counts
 * down on each update. The window header alone waits for its owner to call it with a level.
 */
#include "cooking/ui/common/window_utilities.h"

#include <cmath>
#include <set>

#include "base/frame_time.h"
#include "base/math.h"
#include "base/singleton.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_locale.h"
#include "engine/content/resources.h"
#include "engine/particles/particle_system.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "ids/level_id.h"
#include "utils/lobby/term_format.h"

namespace {

struct CreatedPrefabs {
  std::set<std::string> Paths;
};

// Rounds up, so an effect that had any particles keeps at least one: 30 gives 1.5 and becomes 2,
// 10 gives 0.5 and becomes 1, and 0 stays 0.
int Thinned(double count) { return std::max(0, Math::CeilToInt(count * Holder_Particles::MaxCountRatio)); }

}  // namespace

REGISTER_COMPONENT(Creator_Gloabal_Prefab);
REGISTER_COMPONENT(Selector_Window_Header);
REGISTER_COMPONENT(Activator_Canvas);
REGISTER_COMPONENT(Holder_Particles);
REGISTER_COMPONENT(Layer_Set_Sorting);
REGISTER_COMPONENT(Anim_Loading);

void Creator_Gloabal_Prefab::Describe(Fields& f) {
  f("PrefabPath", _prefabPath).Required();
  f("Name", _name);
  f("AutoDestroy", _autoDestroy);
}

void Creator_Gloabal_Prefab::OnWake() {
  // The insertion succeeds only for a path not seen before. Of several creators with one path, the
  // first to wake makes the copy and gives it its name.
  if (Global<CreatedPrefabs>().Paths.insert(_prefabPath).second)
    Instantiate(Resources::Get(_prefabPath))->SetName(_name);
  if (_autoDestroy) DestroyObject();
}

void Selector_Window_Header::Describe(Fields& f) { f("LevelNumberText", LevelNumberText); }

void Selector_Window_Header::SetupHeader(const LevelId& level) const {
  if (!LevelNumberText) return;
  LevelNumberText->SetText(
      level.IsGrindLevel()
          ? AppUtils::TermFormat("region_challenge")
          : Format("{0} {1}", Controller_Locale::Trans("Start.ConflictWindow.LevelText"), level.LevelNumber()));
}

// The canvas must sit on this same object, as the lookup is used without a check.
void Activator_Canvas::OnWake() { GetComponent<Canvas>()->SetEnabled(false); }

void Activator_Canvas::OnStart() { GetComponent<Canvas>()->SetEnabled(true); }

void Holder_Particles::Describe(Fields& f) { f("Particles", Particles); }

bool Holder_Particles::IsLowLevelDevice() {
  // A device counts as weak by the type of bundles its loader reports, not by measuring the
  // hardware, so the bundle loader must be available when the component wakes.
  return Context_Cooking::Instance().BundleLoader().GetBundlesType() == BundlesType::LD;
}

void Holder_Particles::OnWake() {
  if (IsLowLevelDevice()) UpdateSettings();
}

// Works from the current values and writes back over them, so repeated calls compound: a maximum
// of 100 becomes 5, and a second call makes it 1.
void Holder_Particles::UpdateSettings() const {
  for (const Ref<ParticleSystem>& system : Particles) {
    system->SetMaxParticles(Thinned(system->MaxParticles()));
    system->SetRate(static_cast<float>(Thinned(system->Rate())));
    system->SetRateOverDistance(static_cast<float>(Thinned(system->RateOverDistance())));
    for (ParticleBurst& burst : system->Bursts())
      burst = {burst.Time, Thinned(burst.MinCount), Thinned(burst.MaxCount)};
  }
}

void Layer_Set_Sorting::Describe(Fields& f) {
  f("SortingLayerName", SortingLayerName);
  f("SortingOrder", SortingOrder);
}

void Layer_Set_Sorting::SetSorting(const SceneObject& root) const {
  // Inactive children are included, so that they already have the right layer when they are
  // switched on. Drawables added later need another call.
  for (const Ref<Drawable>& drawable : root.GetComponentsInChildren<Drawable>(Inactive::Include)) {
    drawable->SetSortingLayerName(SortingLayerName);
    drawable->SetSortingOrder(SortingOrder);
  }
}

void Anim_Loading::Describe(Fields& f) {
  f("RotateImage", RotateImage);
  f("WarningObject", WarningObject);
  f("WarningDelay", WarningDelay);
}

void Anim_Loading::OnEnable() {
  // Each enabling starts the countdown afresh and hides the warning left from the last time.
  _warningDelay = WarningDelay;
  ShowWarning(false);
}

void Anim_Loading::OnStart() {
  if (!RotateImage) Log::TraceError(Tag_Cooking_Log::UI, this, "Anim_Loading. Wrong description!");
}

void Anim_Loading::OnUpdate() {
  _warningDelay -= FrameTime::Delta();
  if (_warningDelay <= 0) ShowWarning(true);
  if (!RotateImage) return;
  Transform& spinner = RotateImage->GetTransform();
  // The step is 3 degrees per update, whatever the frame took. The remainder keeps the angle
  // bounded: from -359 it goes to -362, which is stored as -2.
  spinner.SetLocalAngle(std::fmod(spinner.LocalAngle() - 3, 360.f));
}

void Anim_Loading::ShowWarning(bool isShown) const {
  if (WarningObject) WarningObject->SetActive(isShown);
}
