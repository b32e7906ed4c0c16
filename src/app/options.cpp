/*
 * Turns the command line into an `Options` with CLI11. `Declare` binds each option to a field of
 * one local object, which the parser fills as it reads. Values with a format or range of their own
 * pass through a parse function by way of `AddParsed`, whose refusal becomes a usage error.
 * `Parse` then returns the filled object, or an exit status if the parser stopped early.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <limits>

#include "base/build_info.h"
#include "base/strings.h"
#include "engine/driver/script.h"

namespace {

// The help and error texts in `Declare` spell out these limits for sizes and years, so change both
// together.
constexpr int SmallestSide = 16;
constexpr int LargestSide = 8192;
constexpr int FirstYear = 1970;
constexpr int LastYear = 2999;

std::optional<Vector2Int> ParseSize(std::string_view text) {
  const std::vector<std::string_view> sides = Strings::SplitViews(text, 'x');
  if (sides.size() != 2) return std::nullopt;
  // A side that is no number becomes 0 and falls to the range check below: "540x" is refused just
  // as "540x8" is.
  const Vector2Int size{Strings::TryParseInt(sides[0]).value_or(0), Strings::TryParseInt(sides[1]).value_or(0)};
  if (std::min(size.x, size.y) < SmallestSide || std::max(size.x, size.y) > LargestSide) return std::nullopt;
  return size;
}

std::optional<uint32_t> ParseSeed(std::string_view text) {
  // Read in 64 bits so that 4294967296 is seen as too large and does not wrap to 0. Text that is
  // no number becomes -1 and is refused with the negatives.
  const int64_t seed = Strings::TryParseLong(text).value_or(-1);
  if (seed < 0 || seed > std::numeric_limits<uint32_t>::max()) return std::nullopt;
  return seed;
}

/// The game counts from the Unix epoch and plans ahead, so it needs room on both sides.
std::optional<DateTime> ParseClock(std::string_view text) {
  const std::optional<DateTime> time = DateTime::TryParse(text);
  return time && time->Year() >= FirstYear && time->Year() <= LastYear ? time : std::nullopt;
}

// Adds an option whose text goes through `parse`. The reader runs only during `app.parse`, so
// `value` must live until then; the name and texts are kept as bare pointers and should be
// literals.
template <class T>
CLI::Option* AddParsed(CLI::App& app, const char* name, std::optional<T>& value,
                       std::optional<T> (*parse)(std::string_view), const char* wanted, const char* help) {
  const auto read = [=, &value](const std::string& text) {
    // Assigns and tests in one step; a refused text leaves the option empty and ends the parse.
    if (!(value = parse(text))) throw CLI::ValidationError(name, "\"" + text + "\" is not " + wanted);
  };
  return app.add_option_function<std::string>(name, read, help);
}

void Declare(CLI::App& app, Options& options) {
  // Must come first, as CLI11 copies these defaults into each option when it is added. A repeated
  // option then counts by its last use: `--seed 1 --seed 2` gives 2.
  app.option_defaults()->take_last();
  app.set_version_flag("--version", "Vorabell " + std::string(BuildInfo::Version()));
  app.add_option("--data-dir", options.DataFolder, "Where saves are kept (default: your data folder)")
      ->type_name("DIR");
  app.add_flag("--headless", options.Headless, "No display or sound; frames of 1/60 s, as fast as they run");
  app.add_option("--script", options.Script, "Play these commands, then quit; - reads standard input")
      ->type_name("FILE");
  AddParsed(app, "--seed", options.Seed, ParseSeed, "a whole number from 0 to 4294967295", "Makes chance repeatable")
      ->type_name("N");
  AddParsed(app, "--clock", options.StartTime, ParseClock, "a time such as 2027-01-04T10:00:00, from 1970 to 2999",
            "Start at this UTC time, such as 2027-01-04T10:00:00")
      ->type_name("TIME");
  AddParsed(app, "--size", options.Size, ParseSize, "a size such as 540x960, with sides from 16 to 8192",
            "Size of the window and of screenshots")
      ->type_name("WxH");
  // Either check may pass: one of the two words, or the path of an existing file. The blank
  // description keeps the check's own wording out of the help.
  app.add_option("--services", options.Services, "local (default), offline, or a JSON file of addresses and keys")
      ->type_name("WHICH")
      ->check((CLI::IsMember({"local", "offline"}) | CLI::ExistingFile).description(""));
  app.add_option("--scene", options.Scene, "Open this scene first")->type_name("NAME");
  app.add_option("--content", options.ContentRoot, "Use another content folder")->check(CLI::ExistingDirectory);
  app.add_flag("--check-content", options.CheckContent, "Load all content, name each fault, and quit");
  app.add_flag("--debug", options.Debug, "Open the testers' tools");
  app.add_option("--redeem-play-points", options.RedeemPlayPoints,
                 "Spend the test store's points on this product, which the game then receives")
      ->type_name("PRODUCT");
  // A crash test's tools, apart from the rest.
  app.add_option("--crash-at-write", options.CrashAtWrite,
                 "End as a kill would, just before the K-th write to a file or database (from 1)")
      ->type_name("K")
      ->check(CLI::PositiveNumber.description(""))
      ->group("Crash tests");
  app.add_flag("--count-writes", options.CountWrites,
               "Log each write to a file or database, and print their count at the end")
      ->group("Crash tests");
  // A name without dashes makes this positional, so the link can stand bare on the command line.
  app.add_option("link", options.Link, "A link of the game's own, such as vorabell://reward?id=..., to open with")
      ->type_name("URL");
  // Built from the commands themselves, so a new script command needs no edit here.
  app.footer("Script commands:\n  " + Strings::Join("\n  ", ScriptCommand::Usages()));
}

}  // namespace

std::variant<Options, ExitStatus> Options::Parse(std::vector<std::string> arguments, std::ostream& out,
                                                 std::ostream& errors) {
  Options options;
  CLI::App app("Vorabell: a lobby to renovate, boards to merge and kitchens to cook in.", "vorabell");
  Declare(app, options);
  try {
    // The parser takes them from the back.
    std::ranges::reverse(arguments);
    app.parse(arguments);
  } catch (const CLI::ParseError& error) {
    // Help and version requests arrive as exceptions too. `exit` prints the fitting text and
    // returns 0 for them; each other code becomes `BadUsage`, 64.
    return app.exit(error, out, errors) == 0 ? ExitStatus::Success : ExitStatus::BadUsage;
  }
  return options;
}
