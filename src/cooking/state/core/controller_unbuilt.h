#pragma once

#include "cooking/state/core/controller_state.h"
#include "framework/xml/xml_document.h"

/// A copy of a saved element, to be written back as it was.
class KeptElement {
 public:
  void Load(XmlNode node);
  void Save(XmlNode node) const;

 private:
  XmlDocument _copy;
};

/// The base of a controller whose feature is not written yet: its saved elements pass through untouched. Declare the
/// operations that callers need in the final header, and register it there.
template <class T>
class Controller_Unbuilt : public Controller_State<T> {
 public:
  using Controller_State<T>::Controller_State;

  void Load(XmlNode node) final { _global.Load(node); }
  void Save(XmlNode node) final { _global.Save(node); }
  void LocalLoad(XmlNode node) final { _local.Load(node); }
  void LocalSave(XmlNode node) final { _local.Save(node); }

 private:
  KeptElement _global;
  KeptElement _local;
};
