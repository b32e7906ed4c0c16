#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/task.h"

#include "cooking/tutorials/gui_tutorials.h"

/// The scripted companion of one tutorial: it readies the scene for a step before the display looks for the step's
/// targets, mostly by keying targets on things that exist only in play.
class ITutorialKit {
 public:
  virtual ~ITutorialKit() = default;
  virtual void Start() {}
  virtual void Finish() {}
  /// Awaited before the step is shown. Each step's work stands alone: a restart begins with a fresh kit.
  virtual Task<> HandleStepChange(State_Tutorial_Step state, int step) = 0;
  /// The term of a step's bubble: the configured one, unless the kit words the step for what the scene holds.
  virtual std::string StepTerm(int /*step*/, std::string_view configured) const { return std::string(configured); }
};

namespace TutorialKitCreator {

using Factory = std::unique_ptr<ITutorialKit> (*)();

/// The kit of a tutorial, started; none when the tutorial has no kit.
std::unique_ptr<ITutorialKit> Create(std::string_view tutorialKey);
/// Binds a tutorial's name to its kit. Each file of kits registers its own.
bool Register(std::string_view tutorialKey, Factory make);

template <class Kit>
std::unique_ptr<ITutorialKit> Make() {
  return std::make_unique<Kit>();
}

}  // namespace TutorialKitCreator

#define REGISTER_TUTORIAL_KIT(Name, Kit) \
  [[maybe_unused]] const bool Kit##Registered = TutorialKitCreator::Register(Name, &TutorialKitCreator::Make<Kit>)
