#pragma once

/// A crash on purpose, so that testers can see the crash reports arrive.
namespace Helper_Cooking_Crash {

/// Reports "This is a test crash, ignore." as an uncaught exception, then ends the process as one would.
[[noreturn]] void ForceCrash();

}  // namespace Helper_Cooking_Crash
