/*
 * Keeps one process-wide table from tutorial name to kit factory: Register fills it, and Create
 * looks a name up and hands the caller a kit already started.
 */
#include <map>
#include <string>

#include "cooking/tutorials/tutorial_kit.h"

namespace {

std::map<std::string, TutorialKitCreator::Factory, std::less<>>& Kits() {
  // Built on first use, so a registration made during static initialization finds it ready.
  static std::map<std::string, TutorialKitCreator::Factory, std::less<>> kits;
  return kits;
}

}  // namespace

namespace TutorialKitCreator {

bool Register(std::string_view tutorialKey, Factory make) {
  Kits().insert_or_assign(std::string(tutorialKey), make);
  return true;
}

std::unique_ptr<ITutorialKit> Create(std::string_view tutorialKey) {
  const auto found = Kits().find(tutorialKey);
  if (found == Kits().end()) return nullptr;
  std::unique_ptr<ITutorialKit> kit = found->second();
  kit->Start();
  return kit;
}

}  // namespace TutorialKitCreator
