// The content check of what the tutorial display shows. A step whose hole or finger names nothing, or a tutorial
// without a display for each of its steps, leaves the mask over the screen with no way on.

#include "base/format.h"
#include "cooking/state/config/defs_config.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/tutorials/gui_tutorials.h"
#include "engine/content/content_check.h"
#include "engine/content/content_files.h"
#include "framework/config/configs_loader.h"
#include "framework/xml/xml_document.h"

namespace {

void CheckGuiTutorials(ContentReport& report) {
  const std::string file(Collection_Gui_Tutorials::Path);
  report.Check(file, [&] {
    Collection_Gui_Tutorials shown;
    shown.Load(XmlDocument::Parse(ContentFiles::Read(file)).Node().SelectFirstNode("tutorials"));
    for (const std::string& fault : shown.Faults) report.Fault(file, 0, fault);
    const auto defs = Context_Cooking::Instance().ConfigsLoader->GetEmbedded<DefsConfig>();
    if (!defs) return;
    for (const auto& [name, info] : defs->Tutorials) {
      const State_Tutorial_Holder* holder = shown.Get(name);
      if (!holder) {
        report.Fault(file, 0, Format("tutorial \"{0}\" has no display", name));
      } else if (holder->Steps.size() < info.Steps.size()) {
        report.Fault(
            file, 0,
            Format("tutorial \"{0}\" shows {1} steps of its {2}", name, holder->Steps.size(), info.Steps.size()));
      }
    }
  });
}

const ContentCheck GuiTutorials{"tutorial display", CheckGuiTutorials};

}  // namespace
