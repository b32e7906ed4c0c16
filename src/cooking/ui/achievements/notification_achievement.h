#pragma once

#include <string>

#include "cooking/ui/windows/controller_window.h"

class Text;

/// Tells the player that an achievement reached its next level, on the map.
class Notification_Achievement final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override {
    op("OnButtonOk", &Notification_Achievement::OnButtonOk);
    op("OnButtonAll", &Notification_Achievement::OnButtonAll);
  }

  void Show(const std::string& name);
  void OnButtonOk();
  /// To the list, at the achievement that was told of.
  void OnButtonAll();

  Ref<Text> Title, Description, Progress;

 private:
  std::string _name;
};
