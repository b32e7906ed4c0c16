/*
 * Turns the element tree of a scene or template into a tree of blueprints. Each file goes through
 * ExpandFile, where Substitution fills in parameters and stamps a new scope number on the copy.
 * ExpandObject then expands the `use` template, which leads back to ExpandFile, and ApplyElement
 * lays the user's objects, edits and fields over the result, so later writes replace inherited
 * ones. The scope numbers tell which file wrote an object, and Search ranks matches by them; slot
 * marks tell where a user's objects go.
 */
#include "engine/content/blueprint.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "base/exception.h"
#include "base/strings.h"
#include "engine/content/content_library.h"
#include "engine/content/shorthand.h"

namespace {

using Attributes = std::vector<ContentAttribute>;

// The message in AddChild spells this number out, so the two change together.
constexpr int MaxRepeat = 1000;

void Put(Attributes& attributes, ContentAttribute attribute) {
  std::erase_if(attributes, [&](const ContentAttribute& each) { return each.Name == attribute.Name; });
  attributes.push_back(std::move(attribute));
}

const ContentAttribute* Lookup(const Attributes& attributes, std::string_view name) {
  const auto found = std::ranges::find(attributes, name, &ContentAttribute::Name);
  return found == attributes.end() ? nullptr : &*found;
}

/// Removes an attribute and gives it back; one with no name when it was absent.
ContentAttribute Take(ContentElement& element, std::string_view name) {
  const auto found = std::ranges::find(element.Attributes, name, &ContentAttribute::Name);
  if (found == element.Attributes.end()) return {};
  ContentAttribute taken = std::move(*found);
  element.Attributes.erase(found);
  return taken;
}

// An absent attribute counts as false, as Take gives an empty value for it; "0" counts as true.
bool IsTrue(const ContentAttribute& attribute) { return !attribute.Value.empty() && attribute.Value != "false"; }

/// Writes the values of parameters into a file's elements, and works out `if`, `unless` and `repeat`.
class Substitution {
 public:
  Substitution(Attributes parameters, int scope) : _parameters(std::move(parameters)), _scope(scope) {}

  ContentElement Apply(const ContentElement& source) const {
    ContentElement element{.Name = source.Name, .Place = source.Place};
    element.Place.Scope = _scope;
    element.Text = Apply(ContentAttribute{"", source.Text, source.Place}).Value;
    for (const ContentAttribute& attribute : source.Attributes) {
      // AddChild reads these; left in, they would be looked up as shorthands or fields.
      if (attribute.Name == "if" || attribute.Name == "unless" || attribute.Name == "repeat") continue;
      ContentAttribute filled = Apply(attribute);
      // An empty parameter leaves the attribute out, which makes parameters optional.
      if (!filled.Value.empty() || attribute.Value.empty()) element.Attributes.push_back(std::move(filled));
    }
    for (const ContentElement& child : source.Children) {
      if (child.Name != "Params") AddChild(element, child);
    }
    return element;
  }

 private:
  void AddChild(ContentElement& parent, const ContentElement& child) const {
    const ContentAttribute *condition = child.Find("if"), *exclusion = child.Find("unless");
    // Decided once, before the repeat sets its counters, so a condition on the repeated element
    // itself cannot differ between copies.
    if ((condition && !IsTrue(Apply(*condition))) || (exclusion && IsTrue(Apply(*exclusion)))) return;
    const ContentAttribute* repeat = child.Find("repeat");
    if (!repeat) return parent.Children.push_back(Apply(child));

    // Text that is no number becomes -1 and fails the same range check; 0 makes no copies.
    const int count = Strings::TryParseInt(Apply(*repeat).Value).value_or(-1);
    if (count < 0 || count > MaxRepeat) repeat->Place.Fail("repeat takes a count from 0 to 1000");
    // A copy, so a nested repeat hides the outer $i and $n without changing them. A count of 3
    // gives i as 0, 1, 2 and n as 1, 2, 3.
    Substitution counted = *this;
    for (int i = 0; i < count; ++i) {
      Put(counted._parameters, {"i", std::to_string(i)});
      Put(counted._parameters, {"n", std::to_string(i + 1)});
      parent.Children.push_back(counted.Apply(child));
    }
  }

  // Copies the text and replaces each $name on the way: "Box${n}" with n at 2 gives "Box2".
  // Inserted values are not scanned again, so a dollar sign inside one stays as it is.
  ContentAttribute Apply(const ContentAttribute& source) const {
    ContentAttribute result{source.Name, "", source.Place};
    result.Place.Scope = _scope;
    std::string_view rest = source.Value;
    for (size_t dollar; (dollar = rest.find('$')) != rest.npos;) {
      result.Value += rest.substr(0, dollar);
      rest.remove_prefix(dollar + 1);
      const std::string_view name = TakeName(rest);
      if (name.empty()) {
        result.Value += '$';
        continue;
      }
      const ContentAttribute* parameter = Lookup(_parameters, name);
      if (!parameter) source.Place.Fail("there is no parameter $" + std::string(name));
      result.Value += parameter->Value;
      // A value handed in is its writer's: faults and references go back there.
      if (parameter->Place.Scope != 0) result.Place = parameter->Place;
    }
    result.Value += rest;
    return result;
  }

  /// Takes "name" or "{name}" off the text after a dollar sign. "$$" and "$4" name nothing.
  static std::string_view TakeName(std::string_view& rest) {
    // Without braces a name is letters only, so "$n2" is $n followed by a 2. An opening brace with
    // no closing one names nothing and stays as text.
    const std::string_view text = rest;
    if (const size_t close = text.find('}'); text.starts_with('{') && close != text.npos) {
      rest.remove_prefix(close + 1);
      return text.substr(1, close - 1);
    }
    size_t length = 0;
    while (length < text.size() && std::isalpha(static_cast<unsigned char>(text[length]))) ++length;
    rest.remove_prefix(text.starts_with('$') ? 1 : length);
    return text.substr(0, length);
  }

  Attributes _parameters;
  int _scope;
};

Attributes DeclaredParameters(const ContentElement& root) {
  Attributes parameters;
  for (const ContentElement& child : root.Children) {
    if (child.Name == "Params") parameters.insert(parameters.end(), child.Attributes.begin(), child.Attributes.end());
  }
  return parameters;
}

Blueprint* FindSlot(Blueprint& node, Blueprint::Slot kind) {
  if (node.IsSlot == kind) return &node;
  for (const auto& child : node.Children) {
    if (Blueprint* slot = FindSlot(*child, kind)) return slot;
  }
  return nullptr;
}

// The index counts components of this type alone, from 0: the decrement runs only when the name
// matches.
ContentElement* FindComponent(Blueprint& node, std::string_view type, int index = 0) {
  for (ContentElement& component : node.Components) {
    if (component.Name == type && index-- == 0) return &component;
  }
  return nullptr;
}

// A field may be written as an attribute or as a child element, so both forms go.
void DropField(ContentElement& component, std::string_view name) {
  std::erase_if(component.Attributes, [name](const ContentAttribute& each) { return each.Name == name; });
  std::erase_if(component.Children, [name](const ContentElement& each) { return each.Name == name; });
}

void MergeComponent(Blueprint& node, ContentElement added, int index) {
  ContentElement* existing = FindComponent(node, added.Name, index);
  if (!existing) return node.Components.push_back(std::move(added));
  // The old fields go before the new ones are appended, so several child elements of one name in
  // the addition survive together.
  for (const ContentAttribute& attribute : added.Attributes) DropField(*existing, attribute.Name);
  for (const ContentElement& field : added.Children) DropField(*existing, field.Name);
  std::ranges::move(added.Attributes, std::back_inserter(existing->Attributes));
  std::ranges::move(added.Children, std::back_inserter(existing->Children));
  existing->Place = added.Place;
}

void ApplyFieldShorthand(Blueprint& node, const ObjectShorthand& shorthand, const ContentAttribute& attribute) {
  if (!shorthand.Companion.empty() && !FindComponent(node, shorthand.Companion)) {
    node.Components.push_back({.Name = std::string(shorthand.Companion), .Place = attribute.Place});
  }
  const auto typeOf = [](std::string_view target) { return target.substr(0, target.rfind('.')); };
  // The first target whose component is present wins: given "A.Color" and "B.Color" on an object
  // with B alone, B gets the field. With neither, the first target is used or the attribute fails,
  // as Absent says.
  auto target = std::ranges::find_if(
      shorthand.Targets, [&](std::string_view each) { return FindComponent(node, typeOf(each)) != nullptr; });
  if (target == shorthand.Targets.end()) {
    target = shorthand.Targets.begin();
    if (shorthand.Absent == ObjectShorthand::WhenAbsent::Fail) {
      attribute.Place.Fail(attribute.Name + " needs a component such as " + std::string(typeOf(*target)));
    }
  }
  const std::string type(typeOf(*target));
  // MergeComponent overwrites the component's place, so an existing one is handed its own back.
  const ContentPlace place = FindComponent(node, type) ? FindComponent(node, type)->Place : attribute.Place;
  const ContentAttribute field{std::string(target->substr(type.size() + 1)), attribute.Value, attribute.Place};
  MergeComponent(node, {.Name = type, .Attributes = {field}, .Place = place}, 0);
}

void ApplyShorthands(Blueprint& node, const Attributes& attributes) {
  using enum ObjectShorthand::WhenAbsent;
  // Shorthands that may add their component run first, so those that need one find it whatever the
  // order of writing.
  for (const auto pass : {AddFirst, Fail}) {
    for (const ContentAttribute& attribute : attributes) {
      const ObjectShorthand* shorthand = ObjectShorthand::Find(attribute.Name);
      // Attributes that no template took as parameters end up here too, so a misspelt parameter
      // fails on this check.
      if (!shorthand) attribute.Place.Fail("an object has no attribute or parameter \"" + attribute.Name + "\"");
      if (shorthand->Absent != pass) continue;
      shorthand->Apply ? Put(node.Shorthands, attribute) : ApplyFieldShorthand(node, *shorthand, attribute);
    }
  }
}

Blueprint& RequireBelow(Blueprint& node, const ContentAttribute& path) {
  try {
    if (Blueprint* found = path.Value == "." ? &node : node.FindBelow(path.Value, path.Place.Scope)) return *found;
  } catch (const FormatException& error) {
    path.Place.Fail(error.what());
  }
  path.Place.Fail("there is no \"" + path.Value + "\" under \"" + node.Name + "\"");
}

auto PositionOf(Blueprint& child) {
  return std::ranges::find_if(child.Parent->Children, [&](const auto& each) { return each.get() == &child; });
}

void Remove(Blueprint& node, const ContentElement& element) {
  if (const ContentAttribute* type = element.Find("component")) {
    if (std::erase_if(node.Components, [&](const ContentElement& each) { return each.Name == type->Value; })) return;
    type->Place.Fail("\"" + node.Name + "\" has no " + type->Value);
  }
  Blueprint& child = RequireBelow(node, element.Require("name"));
  // The path "." gives the node itself, which the caller is still filling in.
  if (&child == &node) element.Place.Fail("an object cannot remove itself");
  child.Parent->Children.erase(PositionOf(child));
}

class Expander {
 public:
  explicit Expander(ContentLibrary& library) : _library(library) {}

  std::unique_ptr<Blueprint> ExpandFile(const ContentElement& root, const Attributes& arguments) {
    Attributes parameters = DeclaredParameters(root);
    Attributes forBase;
    for (const ContentAttribute& argument : arguments) {
      Put(Lookup(parameters, argument.Name) ? parameters : forBase, argument);
    }
    ContentElement element = Substitution(std::move(parameters), ++_lastScope).Apply(root);
    // These are arguments that this file does not declare, meant for the template it is built on.
    // Added after substitution, they keep their writer's place and win over what the root passes
    // to its base itself.
    for (const ContentAttribute& argument : forBase) Put(element.Attributes, argument);
    Take(element, "abstract");

    std::unique_ptr<Blueprint> node = ExpandObject(std::move(element));
    // If this file marked a slot of its own, the inherited one closes. Otherwise the inherited one
    // is passed on as Own, so a base's slot still works through several templates.
    if (Blueprint* inherited = FindSlot(*node, Blueprint::Slot::Inherited)) {
      inherited->IsSlot = FindSlot(*node, Blueprint::Slot::Own) ? Blueprint::Slot::No : Blueprint::Slot::Own;
    }
    return node;
  }

 private:
  const ContentElement& TemplateAt(const ContentAttribute& use) {
    const ContentElement* root = _library.FindTemplateSource(use.Value);
    if (!root) use.Place.Fail("there is no template \"" + use.Value + "\"");
    return *root;
  }

  /// A template also takes the parameters of the one it is built on.
  bool TakesParameter(const ContentElement& root, std::string_view name, int depth = 0) {
    if (Lookup(DeclaredParameters(root), name)) return true;
    const ContentAttribute* use = root.Find("use");
    // The depth stops a chain of templates that loops; ExpandUse reports the loop once it comes
    // round.
    return use && depth < 50 && TakesParameter(TemplateAt(*use), name, depth + 1);
  }

  std::unique_ptr<Blueprint> ExpandUse(const ContentAttribute& use, ContentElement& element) {
    if (std::ranges::count(_inUse, use.Value) > 0) use.Place.Fail("\"" + use.Value + "\" uses itself");
    const ContentElement& root = TemplateAt(use);
    Attributes arguments;
    std::erase_if(element.Attributes, [&](const ContentAttribute& attribute) {
      return TakesParameter(root, attribute.Name) && (arguments.push_back(attribute), true);
    });
    // Marks the template just while it is being expanded, so using it twice side by side is
    // allowed.
    _inUse.push_back(use.Value);
    std::unique_ptr<Blueprint> node = ExpandFile(root, arguments);
    _inUse.pop_back();
    // "ui/Button" gives "Button"; without a slash, npos + 1 is 0 and the whole value is kept.
    if (node->Name.empty()) node->Name = use.Value.substr(use.Value.rfind('/') + 1);
    return node;
  }

  std::unique_ptr<Blueprint> ExpandObject(ContentElement element) {
    const ContentAttribute name = Take(element, "name"), use = Take(element, "use");
    std::unique_ptr<Blueprint> node = use.Name.empty() ? std::make_unique<Blueprint>() : ExpandUse(use, element);
    if (Strings::Contains(name.Value, "/")) name.Place.Fail("a name has no \"/\"; <Edit> reaches a nested object");
    if (!name.Name.empty()) node->Name = name.Value;
    // From here the object counts as written by its user and not by the template, which the scope
    // tests in AddChild and Search rely on.
    node->Place = element.Place;
    // The template's own slot is an inherited one to this element. The change has to come before
    // ApplyElement, which puts objects into the Inherited slot and may mark a new Own.
    if (Blueprint* slot = FindSlot(*node, Blueprint::Slot::Own)) slot->IsSlot = Blueprint::Slot::Inherited;
    ApplyElement(*node, std::move(element), true);
    return node;
  }

  // Children are applied in written order, so an Edit or Remove reaches objects that stand above
  // it in the same element. Attributes come last and override the component fields. Edits pass
  // useSlot as false, so their new objects go right under the edited one.
  void ApplyElement(Blueprint& node, ContentElement element, bool useSlot) {
    if (!Strings::IsBlank(element.Text)) element.Place.Fail("<" + element.Name + "> holds stray text");
    std::vector<std::string> types;
    for (ContentElement& child : element.Children) {
      if (child.Name == "Object") {
        Blueprint* slot = useSlot ? FindSlot(node, Blueprint::Slot::Inherited) : nullptr;
        AddChild(slot ? *slot : node, std::move(child));
      } else if (child.Name == "Edit") {
        Blueprint& target = RequireBelow(node, child.Require("name"));
        Take(child, "name");
        ApplyElement(target, std::move(child), false);
      } else if (child.Name == "Remove") {
        Remove(node, child);
      } else {
        // The second element of a type changes the second component of that type, or adds one if
        // there is none.
        const int index = static_cast<int>(std::ranges::count(types, child.Name));
        types.push_back(child.Name);
        MergeComponent(node, std::move(child), index);
      }
    }
    if (IsTrue(Take(element, "slot"))) node.IsSlot = Blueprint::Slot::Own;
    ApplyShorthands(node, element.Attributes);
  }

  void AddChild(Blueprint& parent, ContentElement element) {
    const ContentAttribute before = Take(element, "before");
    std::unique_ptr<Blueprint> child = ExpandObject(std::move(element));
    // The slot of a part is no slot of the whole.
    if (Blueprint* slot = FindSlot(*child, Blueprint::Slot::Inherited)) slot->IsSlot = Blueprint::Slot::No;
    if (child->Name.empty()) child->Name = "Object";
    child->Parent = &parent;
    for (const auto& sibling : parent.Children) {
      // A repeat may make equal names within one scope; the same name from another scope means
      // that the template brought it.
      if (sibling->Name == child->Name && sibling->Place.Scope != child->Place.Scope && child->Name != "Object") {
        child->Place.Fail("the template has a \"" + child->Name + "\" here already; <Edit> changes it");
      }
    }
    auto position = parent.Children.end();
    if (!before.Name.empty()) {
      Blueprint& sibling = RequireBelow(parent, before);
      // The search also reaches deeper objects, but the insert position must lie among the
      // parent's own children.
      if (sibling.Parent != &parent) before.Place.Fail("\"" + before.Value + "\" is not a sibling");
      position = PositionOf(sibling);
    }
    parent.Children.insert(position, std::move(child));
  }

  ContentLibrary& _library;
  std::vector<std::string> _inUse;
  // Raised before use, so files get 1 and up and 0 is left to mean no scope; two expansions of one
  // template get different numbers.
  int _lastScope = 0;
};

// Compares from the last part upward: "A/B" needs a B whose direct parent is an A.
bool PathEndsWith(const Blueprint* node, std::string_view path) {
  const size_t slash = path.rfind('/');
  if (!node || node->Name != path.substr(slash + 1)) return false;
  return slash == path.npos || PathEndsWith(node->Parent, path.substr(0, slash));
}

/// The best matches of a search so far.
struct Search {
  void Visit(Blueprint& node, int depth) {
    for (const auto& child : node.Children) {
      if (PathEndsWith(child.get(), Path)) Offer(*child, depth);
      Visit(*child, depth + 1);
    }
  }

  void Offer(Blueprint& node, int depth) {
    // False sorts before true, so an object of the searched scope at depth 3 beats one of another
    // scope at depth 0.
    const std::pair rank(node.Place.Scope != Scope, depth);
    if (Best && rank > BestRank) return;
    Tied = Best && rank == BestRank;
    Best = &node;
    BestRank = rank;
  }

  std::string_view Path;
  int Scope;
  Blueprint* Best = nullptr;
  std::pair<bool, int> BestRank;
  bool Tied = false;
};

}  // namespace

std::unique_ptr<Blueprint> Blueprint::Expand(const ContentElement& root, std::string_view defaultName,
                                             ContentLibrary& library) {
  std::unique_ptr<Blueprint> node = Expander(library).ExpandFile(root, {});
  // Asks the raw root, so a name that comes only from a used template gives way to the default.
  if (!root.Find("name")) node->Name = defaultName;
  return node;
}

Blueprint* Blueprint::FindBelow(std::string_view path, int scope) {
  Search search{path, scope};
  search.Visit(*this, 0);
  if (search.Tied) throw FormatException("several objects match \"" + std::string(path) + "\"; give more of the path");
  return search.Best;
}

Blueprint* Blueprint::Resolve(std::string_view path, int scope) {
  if (path == "." || path.empty()) return this;
  if (path == "..") return Parent;
  if (path.starts_with("../")) return Parent ? Parent->Resolve(path.substr(3), scope) : nullptr;
  // Takes the nearest level first, and what is below it before the level itself, so a descendant
  // wins over an ancestor of the same name. A tie throws at once, without looking further up.
  for (Blueprint* level = this; level; level = level->Parent) {
    if (Blueprint* found = level->FindBelow(path, scope)) return found;
    if (PathEndsWith(level, path)) return level;
  }
  return nullptr;
}
