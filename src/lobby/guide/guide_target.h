#pragma once

#include <string>

#include "engine/scene/component.h"

class Transform;

/// Marks a button that guide steps point at, under a key. The first live one of a key wins.
class GuideTarget final : public Component {
 public:
  static constexpr const char* OpenChest = "OpenChest";
  static constexpr const char* SpeedChest = "SpeedChest";
  static constexpr const char* Stack = "Stack";
  static constexpr const char* Inventory = "Inventory";
  static constexpr const char* Book = "Book";
  static constexpr const char* Shop = "Shop";

  void Describe(Fields& f) override;
  static Ref<Transform> Find(const std::string& key);

 private:
  void OnWake() override;
  void OnDestroy() override;

  std::string _key;
};
