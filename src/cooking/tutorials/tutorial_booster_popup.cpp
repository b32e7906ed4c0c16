/*
 * Shows the page of a newly given booster and, when it is closed, tries to start that booster's
 * lesson. Show stores the type, which picks the page and its layout group and is read again by
 * SelfHide to find the lesson, so Show must come first.
 */
#include "cooking/tutorials/tutorial_booster_popup.h"

#include <array>

#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "engine/render/canvas.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/layout.h"

REGISTER_COMPONENT(TutorialBoosterPopup);

std::string_view TutorialBoosterPopup::LessonOf(BoosterType type) {
  namespace N = TutorialNames;
  // Indexed by BoosterType, so the order must follow the enum; a value outside it makes at()
  // throw.
  static constexpr std::array<std::string_view, 6> Lessons{N::BoosterProtect, N::BoosterSellDouble, N::BoosterFreeze,
                                                           N::BoosterQuickly, N::BoosterWaiter,     N::BoosterSugar};
  return Lessons.at(static_cast<size_t>(type));
}

void TutorialBoosterPopup::Describe(Fields& f) {
  f("CanvasGroup", Fade);
  f("root", Pages);
  f("Groups", Groups);
}

void TutorialBoosterPopup::DescribeOperations(Operations& op) { op("SelfHide", &TutorialBoosterPopup::SelfHide); }

void TutorialBoosterPopup::Show(BoosterType type) {
  _type = type;
  // Made transparent before the pages switch: Reveal goes on after Show returns and brings the
  // alpha back two frames later.
  if (Fade) Fade->SetAlpha(0);
  for (size_t i = 0; i < Pages.size(); ++i) {
    if (Pages[i]) Pages[i]->SetActive(i == static_cast<size_t>(type));
  }
  GetObject().SetActive(true);
  Reveal(type).Forget();
}

// The page shows only once its layout has settled, so that it never jumps as it appears.
Task<> TutorialBoosterPopup::Reveal(BoosterType type) {
  co_await Wait::NextFrame();
  const size_t index = static_cast<size_t>(type);
  if (index < Groups.size() && Groups[index]) Layout::Rebuild(*Groups[index]);
  co_await Wait::NextFrame();
  if (Fade) Fade->SetAlpha(1);
}

void TutorialBoosterPopup::SelfHide() {
  GetObject().SetActive(false);
  Controller_Tutorial::Instance()->TryBeginTutorial(std::string(LessonOf(_type)), 0);
}
