/*
 * Finds the shared font holder, corrects glyph bearings for a language, and swaps fonts across a
 * tree of texts. The corrections are written into the font objects themselves, so they reach
 * whatever text uses those fonts. The swapping component works apart from the holder and changes
 * the texts, not the fonts.
 */
#include "cooking/utils/font_holder.h"

#include <cmath>

#include "base/console.h"
#include "base/singleton.h"
#include "cooking/state/core/configs.h"
#include "engine/content/resources.h"
#include "engine/render/font.h"
#include "engine/render/text.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(FontHolder);
REGISTER_COMPONENT(Replacer_Font);

namespace {

struct HolderInUse {
  Ref<FontHolder> Holder;
};

}  // namespace

void FontHolder::Offset_Glyph_Custom::Describe(Fields& f) {
  f("ID", ID);
  f("Offset", Offset);
}

void FontHolder::Settings_Font_Custom::Describe(Fields& f) {
  f("LocaleName", LocaleName);
  f("GlyphOffsets", GlyphOffsets);
}

void FontHolder::Describe(Fields& f) {
  f("Fonts", Fonts);
  f("OverrideSettings", OverrideSettings);
}

Ref<FontHolder> FontHolder::Instance() {
  Ref<FontHolder>& holder = Global<HolderInUse>().Holder;
  // A holder that is found is kept for later calls. A failure is not, so the next call searches,
  // and logs, again.
  if (!holder) holder = FindComponent<FontHolder>();
  if (!holder) holder = Resources::Load<FontHolder>(FontHolderPath);
  if (!holder) Log::TraceErrorFormat(LogTag::Utils, "FontHolder not found at path '{0}'!", FontHolderPath);
  return holder;
}

std::string_view FontHolder::FontAssetName(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional: return "ChineseSimplified SDF";
    case SystemLanguage::Japanese: return "Japanese SDF";
    case SystemLanguage::Korean: return "Korean SDF";
    case SystemLanguage::Russian: return "Russian SDF";
    default: return {};
  }
}

void FontHolder::UpdateSettings_Font(SystemLanguage currentLanguage) const {
  for (const Settings_Font_Custom& settings : OverrideSettings) {
    // The locale must be spelt just as `EnumName` gives it. The search goes on after a match, so
    // of two entries for one language the later wins on a shared glyph.
    if (settings.LocaleName != EnumName(currentLanguage)) continue;
    for (Font* font : Fonts) {
      if (font) ApplyOverrides(*font, settings);
    }
  }
}

// Bearings are stored relative to the font size: an offset of 9 measured at size 36 becomes 0.25.
// Since the old bearing is replaced, not added to, applying the same settings twice changes
// nothing.
void FontHolder::ApplyOverrides(Font& font, const Settings_Font_Custom& settings) {
  for (const Offset_Glyph_Custom& glyph : settings.GlyphOffsets)
    font.SetBearing(glyph.ID, glyph.Offset / OffsetFontSize);
}

void Replacer_Font::Describe(Fields& f) {
  f("NewFont", _newFont);
  f("OldFont", _oldFont);
  f("NewFontSizeFactor", _newFontSizeFactor);
}

void Replacer_Font::DescribeOperations(Operations& op) {
  op("ReplaceFont", &Replacer_Font::ReplaceFont);
  op("RevertOldFont", &Replacer_Font::RevertOldFont);
}

void Replacer_Font::Swap(const Font* from, Font* to, bool isReverting) {
  // An authoring tool: testers reach it only through the debug gate.
  if (!Configs::Current().EnableDebugGUI) return;
  if (!from || !to) return Console::Warning("Replacer_Font: Fonts not setup!");
  for (const Ref<Text>& text : GetComponentsInChildren<Text>(Inactive::Include)) {
    if (&text->GetFont() != from) continue;
    text->SetFont(*to);
    const float size = text->FontSize();
    // Sizes are cut to whole numbers: 25 with a factor of 1.5 gives 37.5, set as 37.
    text->SetFontSize(std::trunc(isReverting ? size / _newFontSizeFactor : size * _newFontSizeFactor));
  }
}
