/*
 * Copies a scene object with its descendants and brings the copy to life in a set order. TreeCopy
 * builds the whole shape first and notes which copy stands for which original, then copies the
 * described fields and redirects references through those notes. The copy is built detached, then
 * held while it is placed and prepared, and wakes only at Release. The hooks for the injection
 * layer are kept here too, as two plain function pointers.
 */
#include "engine/scene/instantiate.h"

#include <unordered_map>

#include "base/console.h"
#include "base/exception.h"
#include "engine/scene/event_list.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scenes.h"

namespace {

// Constant initialisation sets these to null before any constructor runs, so an InjectionHook
// built during static initialisation is not overwritten afterwards.
constinit void (*injectScene)(Scene&) = nullptr;
constinit void (*injectObject)(SceneObject&) = nullptr;

/// Copies one tree: first its shape, so that every counterpart exists, then the fields.
class TreeCopy {
 public:
  // Calls itself for each child with the new transform as parent. The root is made without a
  // parent, and so starts out detached.
  Ref<SceneObject> CopyShape(const SceneObject& original, const Ref<Transform>& parent) {
    Ref<SceneObject> copy =
        parent ? SceneObject::Create(original.Name(), parent) : Lifecycle::CreateDetached(original.Name());
    copy->SetTag(original.Tag());
    copy->SetLayer(original.Layer());
    copy->SetActive(original.IsActiveSelf());
    copy->GetTransform().CopyPlacement(original.GetTransform());
    _counterparts[&original] = copy.Get();
    _counterparts[&original.GetTransform()] = &copy->GetTransform();

    for (const Ref<Component>& component : original.Components()) {
      // Components without a name are helpers that code attached for its own use.
      const RegisteredType* type = RegisteredType::Find(TypeOf(*component));
      // A skipped component gets no counterpart, so a copied reference to it keeps pointing at the
      // original.
      if (!type) continue;
      const Ref<Component> twin = type->Create().As<Component>();
      twin->SetEnabled(component->IsEnabled());
      copy->Attach(*twin);
      _counterparts[component.Get()] = twin.Get();
      _components.emplace_back(component.Get(), twin.Get());
    }
    for (const Ref<Transform>& child : original.GetTransform().Children()) {
      CopyShape(child->GetObject(), &copy->GetTransform());
    }
    return copy;
  }

  void CopyFields() {
    // Runs after the shape is complete, since a field of the first component may refer to an
    // object deep in the last branch.
    for (const auto& [original, twin] : _components) CopyValue(FieldRefOf(*original), FieldRefOf(*twin));
  }

  /// What lies outside the tree stands for itself.
  Object* CounterpartOf(Object* original) const {
    // Null is not in the map either, so an empty reference comes back empty.
    const auto found = _counterparts.find(original);
    return found == _counterparts.end() ? original : found->second;
  }

 private:
  static const std::type_info& TypeOf(const Component& component) { return typeid(component); }

  // Containers, wrappers and records call back into this for their parts, so a reference nested in
  // a list of records is redirected as well. A custom field throws, which makes Copy abandon the
  // whole copy.
  void CopyValue(FieldRef from, FieldRef to) {
    switch (from.Kind()) {
      case FieldKind::Bool: to.As<bool>() = from.As<bool>(); break;
      case FieldKind::Float: to.As<float>() = from.As<float>(); break;
      case FieldKind::Double: to.As<double>() = from.As<double>(); break;
      case FieldKind::String: to.As<std::string>() = from.As<std::string>(); break;
      case FieldKind::DateTime: to.As<DateTime>() = from.As<DateTime>(); break;
      case FieldKind::Integer:
      case FieldKind::Enum: CopyInteger(from, to); break;
      case FieldKind::Text: CopyText(from, to); break;
      case FieldKind::Wrapper: CopyWrapper(from, to); break;
      case FieldKind::List:
      case FieldKind::Set: CopySequence(from, to); break;
      case FieldKind::Map: CopyMap(from, to); break;
      case FieldKind::Record: CopyRecord(from, to); break;
      case FieldKind::Custom: throw NotSupportedException("A field of " + from.type->Name() + " cannot be copied");
    }
  }

  static void CopyInteger(FieldRef from, FieldRef to) {
    const auto& type = from.TypeAs<IntegerFieldType>();
    const int64_t value = type.Get(from.data);
    // Values travel as int64_t. For an unsigned type the cast undoes the change of sign: -1
    // becomes 18446744073709551615 again.
    type.IsSigned() ? type.Set(to.data, value) : type.Set(to.data, static_cast<uint64_t>(value), false);
  }

  void CopyText(FieldRef from, FieldRef to) {
    if (const auto* reference = dynamic_cast<const ReferenceFieldType*>(from.type)) {
      reference->Set(to.data, CounterpartOf(reference->Get(from.data)));
      return;
    }
    from.TypeAs<TextFieldType>().Copy(from.data, to.data);
    // Other text types are finished after a plain copy. Wired calls hold references of their own,
    // which would still lead to the original tree.
    if (from.type != &FieldTypeOf<WiredCalls>()) return;
    for (WiredCall& call : to.As<WiredCalls>().Calls) {
      // The cast holds because the map pairs components with components, and anything unmapped
      // comes back as itself.
      call.Target = static_cast<Component*>(CounterpartOf(call.Target.Get()));
      call.Reference = CounterpartOf(call.Reference.Get());
    }
  }

  void CopyWrapper(FieldRef from, FieldRef to) {
    const auto& type = from.TypeAs<WrapperFieldType>();
    const FieldRef held = type.Get(from.data);
    // The twin's constructor may have filled the wrapper, so an empty source has to empty it too.
    if (!held) return type.Reset(to.data);
    // A named subtype is created by that name, so the copy holds the same kind of object as the
    // source and not just the declared one.
    const std::string_view subtype = type.SubtypeName(from.data);
    CopyValue(held, subtype.empty() ? type.Emplace(to.data) : type.EmplaceSubtype(to.data, subtype));
  }

  void CopySequence(FieldRef from, FieldRef to) {
    const auto& type = from.TypeAs<SequenceFieldType>();
    type.Clear(to.data, type.Size(from.data));
    size_t index = 0;
    type.ForEach(from.data, [&](FieldRef item) {
      type.Add(to.data, index++, [&](FieldRef added) { return CopyValue(item, added), true; });
    });
  }

  void CopyMap(FieldRef from, FieldRef to) {
    const auto& type = from.TypeAs<MapFieldType>();
    // Clears what the twin's constructor may have put there, so that defaults do not mix with the
    // copied entries.
    type.Clear(to.data);
    type.ForEach(from.data, [&](FieldRef key, FieldRef item) {
      type.Add(to.data, [&](FieldRef newKey, FieldRef newItem) {
        CopyValue(key, newKey);
        CopyValue(item, newItem);
        return true;
      });
    });
  }

  void CopyRecord(FieldRef from, FieldRef to) {
    const Fields source(from), target(to);
    // Fields are paired by position, so both sides must describe them in the same order. If one
    // lists five and the other four, the first four are copied.
    for (size_t i = 0; i < std::min(source.size(), target.size()); ++i) {
      CopyValue(source.begin()[i].value, target.begin()[i].value);
    }
    // Has to follow the loop, so that the step sees the fields already copied.
    target.RunAfterRead();
  }

  std::unordered_map<const Object*, Object*> _counterparts;
  std::vector<std::pair<Component*, Component*>> _components;
};

// A null pointer fails both casts and ends in the exception, like an object of an unrelated class.
SceneObject& TreeOf(Object* original) {
  if (auto* object = dynamic_cast<SceneObject*>(original)) return *object;
  if (auto* component = dynamic_cast<Component*>(original)) return component->GetObject();
  throw ArgumentException("There is nothing to instantiate: the reference is empty, destroyed or no scene object");
}

}  // namespace

Object& instantiation::Copy(Object* original, const Ref<Transform>& parent, Placement placement,
                            FunctionRef<void(SceneObject&)> prepare) {
  const SceneObject& source = TreeOf(original);
  TreeCopy tree;
  // Gets no parent even when the caller gave one: the copy joins the hierarchy only after its
  // fields are set.
  const Ref<SceneObject> copy = tree.CopyShape(source, nullptr);
  Object& counterpart = *tree.CounterpartOf(original);
  try {
    // CounterpartOf returns its argument when there is no copy, which here means that the
    // requested component's class is unregistered. Without this check the caller would receive the
    // original.
    if (&counterpart == original) throw InvalidOperationException(TypeName(typeid(*original)) + " is not registered");
    tree.CopyFields();
  } catch (...) {
    // Nothing has woken or been linked yet, so the copy can be dropped without running hooks.
    Lifecycle::Discard(*copy);
    throw;
  }

  // Must come before Place, which may mark the copy active. The hold keeps hooks back until
  // `prepare` has moved it or injected services.
  Lifecycle::Hold(*copy);
  Lifecycle::Place(*copy, parent, parent ? nullptr : &Scenes::Active());
  // Done after placing, because the local placement that gives the same world placement depends on
  // the new parent.
  if (placement == Placement::KeepWorld) copy->GetTransform().CopyWorldPlacement(source.GetTransform());
  try {
    prepare(*copy);
  } catch (...) {
    // By now the copy is linked into a scene or under a parent, so it needs the full destruction,
    // which also unlinks it.
    Lifecycle::DestroyNow({&copy, 1});
    throw;
  }
  Lifecycle::Release({&copy, 1});
  return counterpart;
}

void instantiation::Inject(SceneObject& root) {
  if (injectObject) injectObject(root);
}

InjectionHook::InjectionHook(void (*sceneLoaded)(Scene&), void (*instantiated)(SceneObject&)) {
  // A later InjectionHook replaces both functions of an earlier one.
  injectScene = sceneLoaded;
  injectObject = instantiated;
}

void InjectionHook::RunFor(Scene& scene) {
  if (injectScene) injectScene(scene);
}
