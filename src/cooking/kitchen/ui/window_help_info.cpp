/*
 * Opens help on one topic: each listed item is switched on or off by its type before the window is
 * shown.
 */
#include "cooking/kitchen/ui/window_help_info.h"

#include "base/fields.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(Window_Help_Info);

void Window_Help_Info::HelpItem::Describe(Fields& f) {
  f("Type", Type);
  f("Item", Item).Required();
}

void Window_Help_Info::Describe(Fields& f) { f("Items", Items); }

void Window_Help_Info::Show(HelpType type) {
  for (const HelpItem& item : Items) item.Item->SetActive(item.Type == type);
  Controller().Show();
}
