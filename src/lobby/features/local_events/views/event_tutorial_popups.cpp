// The explanations of the city's and the fort's stories, opened from the info buttons of their popups; their
// pictures and words are all in their templates.

#include "lobby/ui/views/base_popup.h"

class TutorialEventCityManCompletePopup final : public BasePopup {};
REGISTER_COMPONENT(TutorialEventCityManCompletePopup);

class TutorialEventFortressCompletePopup final : public BasePopup {};
REGISTER_COMPONENT(TutorialEventFortressCompletePopup);
