#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/enum.h"
#include "base/geometry.h"
#include "cooking/tutorials/tutorial_target_type.h"

class XmlNode;

NAMED_ENUM(BubbleType, GrandmaL, LadyL, GrandmaR, SmallLadyL);
NAMED_ENUM(ExpressionType, IDLE, POSITIVE, SHOCK, THINKING);

struct State_Tutorial_Bubble {
  Vector2 AnchoredPosition{123, -262};
};

/// What the display shows for one step. Its text is the locale key of the definition's step of the same index.
struct State_Tutorial_Step {
  int Index = 0;
  /// Dims the screen behind the holes.
  bool UserBackground = true;
  bool UseBubble = false;
  /// Taps on the mask send "skip" only after this long.
  float SkipTimeLimit = 0;
  bool IsTweenAnimation = true;
  Vector3 HollowScale{1, 1, 1};
  /// A hole is cut over each, once it is registered.
  std::vector<TutorialTargetType> Target;
  TutorialTargetType FingerTarget = TutorialTargetType::None;
  ::BubbleType BubbleType = BubbleType::GrandmaL;
  ExpressionType Expression_Type = ExpressionType::IDLE;
  State_Tutorial_Bubble Bubble;

  /// A name that means nothing here is left out and told to `faults`, since a lost hole can leave no way on.
  void Load(XmlNode node, std::vector<std::string>& faults);
};

struct State_Tutorial_Holder {
  std::string Name;
  std::vector<State_Tutorial_Step> Steps;
};

/// The display data of every tutorial, from `cooking/tutorials/gui_tutorials.xml`.
class Collection_Gui_Tutorials {
 public:
  static constexpr std::string_view Path = "cooking/tutorials/gui_tutorials.xml";

  std::vector<State_Tutorial_Holder> List;
  /// What the last `Load` could not read, one line each.
  std::vector<std::string> Faults;

  /// Null for a name without a holder; of two holders with one name, the later.
  const State_Tutorial_Holder* Get(std::string_view name);
  /// For writing the data: the first holder of that name changes places with the first of the list. A lookup built
  /// before keeps finding the holders it found.
  void Search(std::string_view name);
  /// For writing the data: a new holder "Empty" at the front of the list, which a lookup built before does not know.
  void Insert();
  void Load(XmlNode root);
  static Collection_Gui_Tutorials& Shared();

 private:
  std::map<std::string, size_t, std::less<>> _nameToHolder;
  bool _built = false;
};
