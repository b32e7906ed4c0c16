#pragma once

#include <functional>
#include <string>

/// The full id of a product in the store.
struct ProductId {
  std::string Id;

  bool IsValid() const { return !Id.empty(); }
  const std::string& ToString() const { return Id; }
  bool operator==(const ProductId&) const = default;
};

template <>
struct std::hash<ProductId> {
  size_t operator()(const ProductId& id) const { return hash<string>()(id.Id); }
};
