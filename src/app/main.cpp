/*
 * Parses the arguments, then runs the program or returns the status that parsing settled on.
 */
#include <iostream>

#include "app/options.h"
#include "app/program.h"

int main(int argc, char** argv) {
  const auto parsed = Options::Parse({argv + 1, argv + argc}, std::cout, std::cerr);
  const Options* options = std::get_if<Options>(&parsed);
  return static_cast<int>(options ? RunProgram(*options) : std::get<ExitStatus>(parsed));
}
