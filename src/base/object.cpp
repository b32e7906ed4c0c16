#include "base/object.h"

#include <vector>

#include "base/exception.h"

namespace {

/// Destroyed objects that wait for `Collect`. Never freed: objects may still die while the program exits.
std::vector<ObjectHandle>& Graveyard() {
  static auto& graveyard = *new std::vector<ObjectHandle>;
  return graveyard;
}

/// Runs the destructor, with a reference held so that one made and dropped inside it does not start it again.
void DeleteBody(detail::Lifetime& lifetime) {
  ++lifetime.references;
  lifetime.destroyed = true;
  delete lifetime.object;
  --lifetime.references;
}

}  // namespace

Object::Object() : _lifetime(new detail::Lifetime{this}) {}

Object::~Object() {
  _lifetime->object = nullptr;
  _lifetime->destroyed = true;
  if (_lifetime->references == 0) delete _lifetime;
}

void Object::MarkDestroyed() {
  if (std::exchange(_lifetime->destroyed, true)) return;
  if (_lifetime->owned) Graveyard().emplace_back(this);
}

void Object::Collect() {
  auto& graveyard = Graveyard();
  // A destructor may destroy or unpin others, so go round until nothing more comes free.
  for (bool collected = true; std::exchange(collected, false);) {
    for (size_t i = 0; i < graveyard.size(); ++i) {
      Object* object = graveyard[i].Body();
      if (!object || object->_lifetime->pins > 0) continue;
      DeleteBody(*object->_lifetime);
      collected = true;
    }
    std::erase_if(graveyard, [](const ObjectHandle& handle) { return !handle.Body(); });
  }
}

ObjectHandle::ObjectHandle(const Object* object) : _lifetime(object ? object->_lifetime : nullptr) {
  if (_lifetime) ++_lifetime->references;
}

ObjectHandle::ObjectHandle(const ObjectHandle& other) : _lifetime(other._lifetime) {
  if (_lifetime) ++_lifetime->references;
}

ObjectHandle::~ObjectHandle() {
  if (!_lifetime || --_lifetime->references > 0) return;
  if (_lifetime->object && _lifetime->owned) DeleteBody(*_lifetime);
  if (!_lifetime->object && _lifetime->references == 0) delete _lifetime;
}

void ObjectHandle::RequireBody() const {
  if (!_lifetime) throw NullReferenceException("The reference is not set");
  if (!_lifetime->object) throw NullReferenceException("The object has been destroyed");
}

Pin::Pin(const ObjectHandle& handle) : ObjectHandle(handle) {
  if (_lifetime) ++_lifetime->pins;
}

Pin::~Pin() {
  if (_lifetime) --_lifetime->pins;
}
