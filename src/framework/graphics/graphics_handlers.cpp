/*
 * Holds the shared list of handlers through which orderers find and sort drawing components. The
 * list starts with the built-in kinds and grows through `AddHandler`; nothing here removes a
 * handler, so plain pointers taken from it stay valid while the list lives.
 */
#include "framework/graphics/graphics_handlers.h"

#include <algorithm>
#include <typeinfo>

#include "base/console.h"
#include "base/singleton.h"
#include "engine/particles/particle_system.h"
#include "engine/render/canvas.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"

namespace {

struct KnownHandlers {
  std::vector<HandlerCollection::Handler> All{std::make_shared<CanvasHandler>(), std::make_shared<MeshDrawerHandler>(),
                                              std::make_shared<ParticleDrawerHandler>(),
                                              std::make_shared<SpriteDrawerHandler>(),
                                              std::make_shared<MeshTextHandler>()};
};

// `typeid` on a reference to a polymorphic type gives the class of the actual object, not the
// base.
const std::type_info& ClassOf(const BaseGraphicsComponentHandler& handler) { return typeid(handler); }

}  // namespace

bool BaseGraphicsComponentHandler::TryReorderComponent(const Ref<SortedComponent>& component, SortingLayer layer,
                                                       int order) const {
  // The setters are skipped when both values already match, and a missing component counts as
  // unchanged.
  if (!component || (component->SortingOrder() == order && component->GetSortingLayer() == layer)) return false;
  component->SetSortingLayer(layer);
  component->SetSortingOrder(order);
  return true;
}

Ref<SortedComponent> MeshTextHandler::GetComponent(SceneObject& object) const {
  const Ref<Text> text = object.GetComponent<Text>();
  return text && !Canvas::RootOf(object.GetTransform()) ? text : nullptr;
}

const std::vector<HandlerCollection::Handler>& HandlerCollection::Handlers() { return Global<KnownHandlers>().All; }

// Adding may reallocate the list, so this must not be called while someone iterates over
// `Handlers()`. A second `SpriteDrawerHandler` is dropped, even though it is a different object.
void HandlerCollection::AddHandler(Handler handler) {
  if (!handler) return Console::Error("HandlerCollection: handler is null");
  const auto isAlike = [&](const Handler& known) { return ClassOf(*known) == ClassOf(*handler); };
  if (std::ranges::none_of(Handlers(), isAlike)) Global<KnownHandlers>().All.push_back(std::move(handler));
}
