#include "economy/hud_anchors.h"

#include <map>
#include <vector>

#include "base/singleton.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace {

struct MarkedAnchors {
  std::map<HudAnchor, Ref<Transform>> places;
};

/// Marks its object as the place that some rewards fly to, even while it is switched off.
class HudAnchors final : public Component {
 public:
  void Describe(Fields& f) override { f("Are", _anchors); }
  void Inject(Container&) override {
    for (const HudAnchor anchor : _anchors) Global<MarkedAnchors>().places[anchor] = &GetTransform();
  }

 private:
  std::vector<HudAnchor> _anchors;
};

}  // namespace

REGISTER_COMPONENT(HudAnchors);

Ref<Transform> HudAnchorAt(HudAnchor anchor) { return Global<MarkedAnchors>().places[anchor]; }
