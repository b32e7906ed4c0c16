/*
 * Records how a type or an existing object is offered, and decides whether it answers a request
 * for a given type and id. The setters return the binding itself, so they can be chained in any
 * order before Provides is asked.
 */
#include "engine/injection/binding.h"

#include <algorithm>
#include <map>
#include <utility>

#include "base/exception.h"

namespace {

bool Implements(const InjectedType& type, const InjectedType& interface) {
  // Facts about types, so they hold for every game of the process.
  static std::map<std::pair<const InjectedType*, const InjectedType*>, bool> known;
  // Adding the key first means that the test runs once for each pair.
  const auto [entry, added] = known.try_emplace({&type, &interface});
  if (added) entry->second = interface.catchesPointer(type.throwPointer);
  return entry->second;
}

}  // namespace

Binding& Binding::AndInterfaces() {
  _interfaces = true;
  return *this;
}

Binding& Binding::InterfacesOnly() {
  _self = false;
  return AndInterfaces();
}

Binding& Binding::WithId(std::string id) {
  _id = std::move(id);
  return *this;
}

Binding& Binding::Eager() {
  _eager = true;
  return *this;
}

Binding& Binding::Order(int order) {
  _order = order;
  return *this;
}

Binding& Binding::OnCreated(std::function<void(Container&)> callback) {
  _onCreated = std::move(callback);
  return *this;
}

bool Binding::Provides(const InjectedType& type, std::string_view id) const {
  if (id != _id) return false;
  if (!_type) {
    Object* object = _object.Body();
    // An existing object is judged by its own type: interfaces by a cast, classes only by an exact
    // match, so asking for its base class fails.
    return object && (type.isInterface ? type.cast(object) != nullptr : typeid(*object) == type.info);
  }
  // After InterfacesOnly the type itself no longer matches here, but aliases still do.
  if ((_self && _type == &type) || std::ranges::find(_aliases, &type) != _aliases.end()) return true;
  return _interfaces && type.isInterface && Implements(*_type, type);
}

std::string Binding::Name() const { return _type ? TypeName(_type->info) : "a component"; }
