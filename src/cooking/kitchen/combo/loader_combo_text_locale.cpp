/*
 * Writes translated text into the help rows on start, counting on past an empty row, so a gap in
 * second place leaves 3 and 5.
 */
#include "cooking/kitchen/combo/loader_combo_text_locale.h"

#include "base/fields.h"
#include "cooking/state/core/controller_locale.h"
#include "engine/render/text.h"

REGISTER_COMPONENT(Loader_Combo_Text_Locale);

void Loader_Combo_Text_Locale::Describe(Fields& f) { f("ComboText", ComboText); }

void Loader_Combo_Text_Locale::OnStart() {
  int step = FirstStep;
  for (const Ref<Text>& text : ComboText) {
    if (text) text->SetText(Controller_Locale::TransFormat(ComboTextId, step));
    ++step;
  }
}
