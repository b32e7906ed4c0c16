/*
 * Shows the purchase sheet and carries the player's choice back to the store. A boot hook
 * registers `Present` before the first scene, so the presenter is in place before a scene can sell
 * anything. `Present` fills a new sheet and gives it the answer callback; a button or the sheet's
 * destruction then uses that callback up.
 */
#include "lobby/shop/billing/store_sheet.h"

#include "base/singleton.h"
#include "engine/content/resources.h"
#include "engine/driver/script.h"
#include "engine/render/text.h"
#include "engine/scene/application.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/board/visuals/indicator.h"

REGISTER_COMPONENT(StoreSheet);

namespace {

const BootHook DrawSheets{BootStage::BeforeFirstScene,
                          [] { StoreKit::Current().SetSheetPresenter(&StoreSheet::Present); }};

// As the store's own app spends its points: the product comes as a purchase that the game never started.
const ScriptCommand RedeemCommand{"redeem-play-points", "PRODUCT", [](Script& script) {
                                    if (!StoreKit::Current().RedeemPlayPoints(script.Text(0)))
                                      script.Fail("the store cannot redeem play points for " + script.Text(0));
                                  }};

}  // namespace

void StoreSheet::Present(const StoreSheetRequest& request, StoreKit::SheetAnswer answer) {
  const Ref<SceneObject> shown = Instantiate(Resources::Get("common/store_sheet"));
  shown->KeepAcrossScenes();
  const Ref<StoreSheet> sheet = shown->GetComponent<StoreSheet>();
  sheet->_product->SetText(request.Title);
  sheet->_price->SetText(request.PriceText);
  sheet->_answer = std::move(answer);
  // Remembered per sheet, so that `OnDestroy` releases the indicator only for a sheet that held it
  // back, and only once.
  sheet->_holdsIndicator = true;
  Indicator::HoldBack(true);
}

void StoreSheet::Describe(Fields& f) {
  f("Product", _product).Required();
  f("Price", _price).Required();
  f("Buy", _buy).Required();
  f("Cancel", _cancel).Required();
}

void StoreSheet::OnWake() {
  _buy->OnClick.Add(this, [this] { Answer(true); });
  _cancel->OnClick.Add(this, [this] { Answer(false); });
}

void StoreSheet::OnDestroy() {
  if (std::exchange(_holdsIndicator, false)) Indicator::HoldBack(false);
  // A sheet that goes without a choice, say with its scene, cancels.
  if (_answer) std::exchange(_answer, nullptr)(false);
}

void StoreSheet::Answer(bool buy) {
  // A second click that comes before the object is gone finds the answer already used.
  if (!_answer) return;
  // The callback is taken out before it is called and before the sheet is destroyed; otherwise
  // `OnDestroy` would follow a Buy with a cancel.
  std::exchange(_answer, nullptr)(buy);
  GetObject().Destroy();
}
