/*
 * Reads the display data of the tutorials from XML into a list of holders and their steps, and
 * collects names it cannot read as faults instead of stopping at them. Load fills the list, and
 * the first Get after it builds a lookup from name to place in that list. Search and Insert move
 * holders about and correct those places, so a built lookup stays usable without a rebuild. Shared
 * loads one collection for the whole program and logs its faults, while the content check loads a
 * collection of its own and reports them. Pointers from Get lead into the list itself, so Load and
 * Insert can leave them dangling, and Search can put another holder behind them.
 */
#include "cooking/tutorials/gui_tutorials.h"

#include <algorithm>
#include <sstream>

#include "base/format.h"
#include "engine/content/content_files.h"
#include "framework/log/log.h"
#include "framework/xml/xml_document.h"
#include "framework/xml/xml_node.h"

namespace {

/// The value of `attribute` read as an `E`, or `fallback` with a fault when it names none.
template <class E>
E ParseName(XmlNode node, std::string_view attribute, std::string_view fallback, std::vector<std::string>& faults) {
  // A missing attribute takes the fallback and so adds no fault; only a text that is present and
  // unknown does. With no bubble_type the result is GrandmaL in silence, while bubble_type="Foo"
  // also gives GrandmaL but adds the fault: bubble_type "Foo" is unknown.
  const std::string text = node.GetAttrValue(attribute, std::string(fallback));
  if (const auto value = ParseEnum<E>(text)) return *value;
  faults.push_back(Format("{0} \"{1}\" is unknown", attribute, text));
  // The fallback is dereferenced unchecked, so a caller must pass a name that E really has.
  return *ParseEnum<E>(fallback);
}

// Splits on any run of whitespace and keeps the order and any duplicates. An unknown word costs
// only itself: "kitchen_burn nope newcombo_1" gives two targets and one fault. An empty text gives
// no targets and no fault.
std::vector<TutorialTargetType> ParseTargets(const std::string& text, std::vector<std::string>& faults) {
  std::vector<TutorialTargetType> targets;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    if (const auto key = ParseEnum<TutorialTargetType>(word)) {
      targets.push_back(*key);
    } else {
      faults.push_back(Format("target \"{0}\" is unknown", word));
    }
  }
  return targets;
}

}  // namespace

// The plain values use the member's present value as their default, so a missing attribute leaves
// what the step held. The targets, the hollow scale and the three enums are replaced whatever they
// held before. Index is not read here: the collection sets it from the step's place.
void State_Tutorial_Step::Load(XmlNode node, std::vector<std::string>& faults) {
  UserBackground = node.GetAttrValue("background", UserBackground);
  UseBubble = node.GetAttrValue("bubble", UseBubble);
  SkipTimeLimit = node.GetAttrValue("skip_time", SkipTimeLimit);
  IsTweenAnimation = node.GetAttrValue("tween", IsTweenAnimation);
  // One number scales both width and height, and z stays 1: hollow_scale="1.5" gives {1.5, 1.5,
  // 1}.
  const float scale = node.GetAttrValue("hollow_scale", 1.0f);
  HollowScale = {scale, scale, 1};
  Target = ParseTargets(node.GetAttrValue("targets", ""), faults);
  FingerTarget = ParseName<TutorialTargetType>(node, "finger", "None", faults);
  // The leading :: is needed because the member BubbleType hides the enum of the same name inside
  // this struct.
  BubbleType = ParseName<::BubbleType>(node, "bubble_type", "GrandmaL", faults);
  Expression_Type = ParseName<ExpressionType>(node, "expression", "IDLE", faults);
  // Each coordinate falls back by itself: on a new step, bubble_x="50" alone gives {50, -262}.
  Bubble.AnchoredPosition = {node.GetAttrValue("bubble_x", Bubble.AnchoredPosition.x),
                             node.GetAttrValue("bubble_y", Bubble.AnchoredPosition.y)};
}

void Collection_Gui_Tutorials::Load(XmlNode root) {
  List.clear();
  Faults.clear();
  // The old lookup entries stay in the map until the next Get clears them. Without this reset, Get
  // would go on using places that belong to the previous list.
  _built = false;
  for (const XmlNode tutorial : root.Children("tutorial")) {
    // This reference holds only until the list grows again, which happens no sooner than the next
    // tutorial.
    State_Tutorial_Holder& holder = List.emplace_back();
    holder.Name = tutorial.GetAttrValue("name", "");
    for (const XmlNode node : tutorial.Children("step")) {
      State_Tutorial_Step& step = holder.Steps.emplace_back();
      // The step is already in the vector, so the first one gets 0. Since the index ties a step to
      // the definition's step, the order of the step elements in the XML matters.
      step.Index = static_cast<int>(holder.Steps.size()) - 1;
      // A fresh list for each step, so that its faults can be given the tutorial and step they
      // belong to, as in: tutorial "NewCombo", step 2: finger "Foo" is unknown.
      std::vector<std::string> faults;
      step.Load(node, faults);
      for (const std::string& fault : faults) {
        Faults.push_back(Format("tutorial \"{0}\", step {1}: {2}", holder.Name, step.Index, fault));
      }
    }
  }
}

const State_Tutorial_Holder* Collection_Gui_Tutorials::Get(std::string_view name) {
  if (!_built) {
    _nameToHolder.clear();
    // Assigning over an earlier entry is what makes the later of two holders win: with one name at
    // places 0 and 3, the lookup ends with 3. A plain insert would keep 0.
    for (size_t i = 0; i < List.size(); ++i) _nameToHolder.insert_or_assign(List[i].Name, i);
    _built = true;
  }
  // The map's std::less<> lets it be searched with the string_view directly, without building a
  // std::string.
  const auto found = _nameToHolder.find(name);
  return found == _nameToHolder.end() ? nullptr : &List[found->second];
}

void Collection_Gui_Tutorials::Search(std::string_view name) {
  // Scans the list rather than using the lookup, so it works before any Get and finds the first
  // holder of a repeated name, where Get finds the last.
  const auto found = std::ranges::find(List, name, &State_Tutorial_Holder::Name);
  // An unknown name, or a holder already in front, changes nothing.
  if (found == List.end() || found == List.begin()) return;
  const size_t other = static_cast<size_t>(found - List.begin());
  std::swap(List.front(), *found);
  // The lookup names places in the list: it follows the two that moved.
  for (auto& [key, index] : _nameToHolder) {
    // The two cases must exclude each other: as separate tests, an index just changed from 0 to
    // the other place would be changed straight back. With the found holder at 3, 0 becomes 3, 3
    // becomes 0 and 2 stays.
    if (index == 0) {
      index = other;
    } else if (index == other) {
      index = 0;
    }
  }
}

void Collection_Gui_Tutorials::Insert() {
  // The new holder has no steps. Every older holder moves one place back, so the stored places
  // must follow: 4 becomes 5.
  List.insert(List.begin(), State_Tutorial_Holder{.Name = "Empty"});
  for (auto& [key, index] : _nameToHolder) ++index;
}

Collection_Gui_Tutorials& Collection_Gui_Tutorials::Shared() {
  // The initializer runs once, on the first call, so the file is read and its faults are logged a
  // single time; should it throw, the next call tries again.
  static Collection_Gui_Tutorials shared = [] {
    Collection_Gui_Tutorials loaded;
    // Without the file the collection stays empty, and Get then returns null for any name.
    if (ContentFiles::Exists(Path))
      loaded.Load(XmlDocument::Parse(ContentFiles::Read(Path)).Node().SelectFirstNode("tutorials"));
    // Faults are only logged: the steps that have them stay in the collection, with the unknown
    // targets left out and fallbacks for the other names.
    for (const std::string& fault : loaded.Faults)
      Log::TraceErrorFormat(Tag_Cooking_Log::Tutorial, "{0}: {1}", Path, fault);
    return loaded;
  }();
  return shared;
}
