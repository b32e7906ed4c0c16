/*
 * Helpers for lists in which a pack is picked: one scrolls the chosen row into view, the other
 * words its label.
 */
#include "cooking/ui/content_packs/selection_scroll.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/economy/controller_custom_content.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/scroll_view.h"

namespace SelectionScroll {

void Bring(Transform& holder, const Transform* selected, Tween& tween) {
  Ref<ScrollView> scroll;
  Ref<Transform> up = holder.Parent();
  // Step 0 looks at the parent, step 1 at the grandparent.
  for (int step = 0; step < 2 && up && !scroll; ++step, up = up->Parent())
    scroll = up->GetObject().GetComponent<ScrollView>();
  if (!scroll) return;
  scroll->SetNormalizedPosition({0, 1});
  if (!selected) return;
  const float y = selected->LocalPosition().y, h = selected->Size().y;
  const float view = scroll->GetTransform().Size().y, content = holder.Size().y;
  // A list that fits has nowhere to scroll, and the division below would be by zero or less.
  if (content <= view) return;
  // Centres the row where the ends allow. With a view of 400, content of 1000 and a row of height
  // 100 at y -500, t is (500 + 50 - 200) / 600, about 0.58, and the holder glides to 350.
  const float t = std::clamp((std::abs(y) + h / 2 - view / 2) / (content - view), 0.f, 1.f);
  tween.Kill();
  tween = Tween::AnchoredMove(&holder, {holder.AnchoredPosition().x, std::abs(view - content) * t}, 0.3f);
}

std::string PackName(const std::string& pack) {
  if (!pack.empty() && Controller_Custom_Content::Instance()->IsContentPackDownloaded(pack))
    return Controller_Locale::Trans(Format("MapUI.Window_Settings.ContentBundles.Bundle_{0}", pack));
  return Controller_Locale::Trans(pack.empty() ? "MapUI.Window_Settings.ContentBundles.Default"
                                               : "MapUI.Window_Settings.ContentBundles.Loading");
}

}  // namespace SelectionScroll
