#pragma once

#include <memory>
#include <vector>

#include "base/singleton.h"

/// Borrows a record from a pool of its type until the scope ends. It is not reset: overwrite every field you use.
template <class T>
class ClassPoolScope {
 public:
  static ClassPoolScope Spawn() { return ClassPoolScope(); }
  ClassPoolScope(const ClassPoolScope&) = delete;
  ClassPoolScope& operator=(const ClassPoolScope&) = delete;
  ~ClassPoolScope() { Global<Idle>().stack.push_back(Value); }

  const std::shared_ptr<T> Value = Take();

 private:
  struct Idle {
    std::vector<std::shared_ptr<T>> stack;
  };

  ClassPoolScope() = default;

  static std::shared_ptr<T> Take() {
    auto& stack = Global<Idle>().stack;
    if (stack.empty()) return std::make_shared<T>();
    auto record = std::move(stack.back());
    stack.pop_back();
    return record;
  }
};
