#pragma once

#include "engine/scene/component.h"
#include "platform/store_kit.h"

class Button;
class Text;

/// The desktop's stand-in for the phone store's purchase sheet. It says plainly that nothing is charged.
class StoreSheet final : public Component {
 public:
  /// Shows a new sheet over every scene; the answer comes once, from Buy, Cancel or the sheet's end.
  static void Present(const StoreSheetRequest& request, StoreKit::SheetAnswer answer);

  void Describe(Fields& f) override;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void Answer(bool buy);

  Ref<Text> _product;
  Ref<Text> _price;
  Ref<Button> _buy;
  Ref<Button> _cancel;
  StoreKit::SheetAnswer _answer;
  bool _holdsIndicator = false;
};
