#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/sorting.h"
#include "engine/scene/scene_object.h"

class Canvas;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;

/// Lets the graphics orderers sort one kind of drawing component.
class BaseGraphicsComponentHandler {
 public:
  virtual ~BaseGraphicsComponentHandler() = default;

  /// The object's component of this kind, or none.
  virtual Ref<SortedComponent> GetComponent(SceneObject& object) const = 0;
  /// Answers whether anything changed.
  bool TryReorderComponent(const Ref<SortedComponent>& component, SortingLayer layer, int order) const;
};

/// The handler of a kind that needs no more than to be found.
template <class T>
class GraphicsComponentHandler final : public BaseGraphicsComponentHandler {
 public:
  Ref<SortedComponent> GetComponent(SceneObject& object) const override { return object.GetComponent<T>(); }
};

using CanvasHandler = GraphicsComponentHandler<Canvas>;
using MeshDrawerHandler = GraphicsComponentHandler<MeshRenderer>;
using ParticleDrawerHandler = GraphicsComponentHandler<ParticleSystem>;
using SpriteDrawerHandler = GraphicsComponentHandler<SpriteRenderer>;

/// Texts in the world. One on a canvas is left alone, since an order of its own would lift it out of its siblings.
class MeshTextHandler final : public BaseGraphicsComponentHandler {
 public:
  Ref<SortedComponent> GetComponent(SceneObject& object) const override;
};

/// The handlers that orderers use.
class HandlerCollection {
 public:
  using Handler = std::shared_ptr<const BaseGraphicsComponentHandler>;

  static const std::vector<Handler>& Handlers();
  /// Does nothing if there is one of the same class.
  static void AddHandler(Handler handler);
};
