#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "base/singleton.h"

namespace {

/// Gives every test a fresh game.
class GlobalsReset final : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override { ResetGlobals(); }
};

/// A filter that selects the tests written in files whose path contains `path`.
std::string FilterFor(std::string_view path) {
  std::string filter;
  const auto& tests = *testing::UnitTest::GetInstance();
  for (int i = 0; i < tests.total_test_suite_count(); ++i) {
    const auto& suite = *tests.GetTestSuite(i);
    for (int j = 0; j < suite.total_test_count(); ++j) {
      const auto& test = *suite.GetTestInfo(j);
      if (std::string_view(test.file()).find(path) == std::string_view::npos) continue;
      filter += std::string(suite.name()) + '.' + test.name() + ':';
    }
  }
  return filter;
}

}  // namespace

// Usage: vorabell_tests [GoogleTest options] [file or folder of tests/ ...]
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc > 1) {
    std::string filter;
    for (int i = 1; i < argc; ++i) filter += FilterFor(argv[i]);
    if (filter.empty()) {
      std::fprintf(stderr, "No tests in %s\n", argv[1]);
      return 1;
    }
    GTEST_FLAG_SET(filter, filter);
  }
  testing::UnitTest::GetInstance()->listeners().Append(new GlobalsReset);
  return RUN_ALL_TESTS();
}
