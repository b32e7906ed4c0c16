// Script commands that check the battle pass's, the chests' and the chef card's saved records.

#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "engine/driver/script.h"
#include "framework/delivery/bundles_holder.h"
#include "framework/xml/xml_document.h"

namespace {

// The comparison is by text, so a script has to write a number just as std::to_string prints it: 5
// matches a progress of 5, while 05 fails the script.
void Expect(Script& script, const std::string& what, const std::string& actual) {
  if (actual != script.Text(1)) script.Fail(Format("{0} is {1}", what, actual));
}

/// `saved:ATTRIBUTE` reads the pass's element as it is saved (`saved:event_progress_info/name`); `progress`,
/// `premium`, `completed:NAME`, `collected:INDEX` (its flags), `left` (rewards kept for the end popup), `bundle`
/// (the name of its open bundle, or "(none)").
void ExpectPass(Script& script) {
  Controller_Battle_Pass& pass = *Controller_Battle_Pass::Instance();
  const std::string what = script.Text(0);
  std::string actual;
  if (what.starts_with("saved:")) {
    // The pass is saved into a fresh document first, so the check sees what a save would hold now
    // and not the live fields behind it.
    XmlDocument document = XmlDocument::Parse("<battle_pass/>");
    const XmlNode node = document.Node().SelectFirstNode("battle_pass");
    pass.Save(node);
    // The last slash parts the element's path from the attribute: event_progress_info/name reads
    // name on event_progress_info, while a path with no slash reads an attribute of battle_pass
    // itself.
    const std::string path = what.substr(6);
    const size_t slash = path.rfind('/');
    const XmlNode element = slash == std::string::npos ? node : node.SelectFirstNode(path.substr(0, slash));
    // With no slash, npos + 1 wraps round to 0 and the whole path is taken as the attribute's
    // name. A missing element and a missing attribute both read as (none).
    actual = element ? element.GetAttrValue(path.substr(slash + 1), std::string("(none)")) : "(none)";
  } else if (what == "progress") {
    actual = std::to_string(pass.GetCurrentProgress());
  } else if (what == "premium") {
    actual = pass.IsPremiumActive() ? "1" : "0";
  } else if (what.starts_with("completed:")) {
    actual = pass.SavedState().CompletedEvents.Contains(what.substr(10)) ? "1" : "0";
  } else if (what.starts_with("collected:")) {
    actual = std::to_string(pass.SavedState().CollectedRewardStates.GetOr(std::stoi(what.substr(10)), 0));
  } else if (what == "left") {
    actual = std::to_string(pass.GetStateUncollectedRewards().size());
  } else if (what == "bundle") {
    actual = pass.BundleWrapper() ? pass.BundleWrapper()->BundleName() : "(none)";
  } else {
    // Returning here keeps Expect from comparing an empty value and failing a second time with a
    // misleading text.
    return script.Fail("no such value: " + what);
  }
  Expect(script, what, actual);
}

/// The tickets of a chest: `expect-chest Bronze 0.5`.
void ExpectChest(Script& script) {
  const auto chest = ParseEnum<ChestName>(script.Text(0));
  if (!chest) return script.Fail("no such chest: " + script.Text(0));
  const float count = Controller_Chests::Instance()->GetCurCount(*chest);
  // Tickets come in fractions, so the count is compared as a number with a tolerance: 0.50005
  // passes for 0.5, and 0.5002 does not.
  if (std::abs(count - std::stof(script.Text(1))) > 1e-4f) script.Fail(Format("{0} holds {1}", script.Text(0), count));
}

/// `card` (its name), `state`, `new`, `ever`, `count:INGREDIENT`, `received:INGREDIENT`, `completed:CARD` (the state
/// it ended in, or none).
void ExpectChef(Script& script) {
  const Controller_Chef_Card& chef = *Controller_Chef_Card::Instance();
  const auto& state = chef.SavedState();
  const std::string what = script.Text(0);
  std::string actual;
  if (what == "card") {
    actual = state.Card.Name;
  } else if (what == "state") {
    actual = EnumName(state.Card.CurEventState);
  } else if (what == "new") {
    actual = state.Card.IsNew ? "1" : "0";
  } else if (what == "ever") {
    actual = state.EverAppeared ? "1" : "0";
  } else if (what.starts_with("count:")) {
    actual = std::to_string(chef.GetIngredientCount(what.substr(6)));
  } else if (what.starts_with("received:")) {
    actual = chef.IsRewardReceived(what.substr(9)) ? "1" : "0";
  } else if (what.starts_with("completed:")) {
    const auto* ended = state.CompletedCards.Find(what.substr(10));
    // A card with no record reads as none, so a script can also check that a card has not ended
    // yet.
    actual = ended ? ended->EventState : "none";
  } else {
    return script.Fail("no such value: " + what);
  }
  Expect(script, what, actual);
}

// The usage text is plain words that nothing checks against the handler, so a value added to a
// handler's branches has to be added here too.
const ScriptCommand ExpectPassCommand{
    "expect-pass", "saved:PATH|progress|premium|completed:NAME|collected:INDEX|left|bundle VALUE", ExpectPass};
const ScriptCommand ExpectChestCommand{"expect-chest", "CHEST TICKETS", ExpectChest};
const ScriptCommand ExpectChefCommand{"expect-chef",
                                      "card|state|new|ever|count:NAME|received:NAME|completed:CARD VALUE", ExpectChef};

}  // namespace
