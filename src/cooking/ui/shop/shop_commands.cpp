#include "base/format.h"
#include "boot/profile/user_data.h"
#include "engine/driver/script.h"
#include "framework/xml/xml_document.h"

namespace {

/// What the cooking save, as last written to the profile, holds of the kitchens' purchases: the times a purchase
/// was bought, or the spoon pack or bundle bought last.
void ExpectSavedPurchase(Script& script) {
  const auto& user = UserData::Instance();
  if (!user) script.Fail("no profile");
  const XmlDocument save = XmlDocument::Parse(user->CookSaveData);
  const XmlNode purchases = save.Root().SelectFirstNode("purchases");
  const std::string what = script.Text(0);
  std::string actual;
  if (what == "last-spoons") {
    actual = purchases.GetAttrValue("last_spoons_pack_purchase", std::string());
  } else if (what == "last-bundle") {
    actual = purchases.GetAttrValue("last_bundle_pack_purchase", std::string());
  } else {
    actual = "0";
    for (XmlNode purchase : purchases.Children("purchase")) {
      if (purchase.GetAttrValue("name", std::string()) == what) actual = purchase.GetAttrValue("count", std::string());
    }
  }
  if (actual != script.Text(1)) script.Fail(Format("{0} is \"{1}\"", what, actual));
}

const ScriptCommand ExpectSavedPurchaseCommand{"expect-saved-purchase", "NAME|last-spoons|last-bundle VALUE",
                                               ExpectSavedPurchase};

}  // namespace
