#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/bundle_target.h"
#include "fuzz/hex_text.h"
#include "fuzz/options_target.h"
#include "fuzz/replay_target.h"
#include "fuzz/store_target.h"
#include "fuzz/table_target.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

const fs::path kFuzzFolder = fs::path(DARTDOJO_SOURCE_DIR) / "fuzz";

struct Target {
  const char* name;
  std::function<bool(std::string_view)> run;
  friend void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }
};

std::vector<fs::path> CasesIn(const fs::path& folder) {
  std::vector<fs::path> cases;
  std::error_code missing;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, missing)) {
    if (entry.is_regular_file()) cases.push_back(entry.path());
  }
  std::sort(cases.begin(), cases.end());
  return cases;
}

// A .hex case holds the bytes of a binary input; any other case is the input itself.
std::optional<std::string> ReadCase(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (file.extension() == ".hex") return HexToBytes(text);
  return text;
}

class CorpusReplayTest : public ::testing::TestWithParam<Target> {};

// Seeds named "refused-..." are inputs the reader must turn down; every other seed it must
// take, so the corpus reaches past the first check into the code behind it.
TEST_P(CorpusReplayTest, SeedsAreTakenOrRefusedAsTheirNamesSay) {
  const std::vector<fs::path> seeds = CasesIn(kFuzzFolder / "corpus" / GetParam().name);
  ASSERT_FALSE(seeds.empty()) << "no seeds for the target " << GetParam().name;
  for (const fs::path& seed : seeds) {
    const std::optional<std::string> input = ReadCase(seed);
    ASSERT_TRUE(input) << seed.filename() << " is not valid hex";
    const bool refused = seed.filename().string().starts_with("refused-");
    EXPECT_EQ(GetParam().run(*input), !refused) << seed.filename();
  }
}

// Every crash the fuzzer found and that was fixed stays here; replaying it must now finish.
TEST_P(CorpusReplayTest, KeptCrashesReplayCleanly) {
  for (const fs::path& kept : CasesIn(kFuzzFolder / "regressions" / GetParam().name)) {
    SCOPED_TRACE(kept.filename().string());
    const std::optional<std::string> input = ReadCase(kept);
    ASSERT_TRUE(input) << kept.filename() << " is not valid hex";
    GetParam().run(*input);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplayTest,
                         ::testing::Values(Target{"table", TableTarget},
                                           Target{"bundle", BundleTarget},
                                           Target{"replay", ReplayTarget},
                                           Target{"store", StoreTarget},
                                           Target{"options", OptionsTarget}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HexToBytesTest, DecodesPairsAndRefusesBrokenText) {
  struct Case {
    const char* text;
    std::optional<std::string> bytes;
  };
  const Case cases[] = {
      {"00ff7A", std::string("\x00\xff\x7a", 3)},
      {"50 4b\n0506\n", std::string("PK\x05\x06")},
      {"abc", std::nullopt},
      {"a bc", std::nullopt},
      {"zz", std::nullopt},
      {" \n", std::nullopt},
  };
  for (const Case& testCase : cases) {
    EXPECT_EQ(HexToBytes(testCase.text), testCase.bytes) << '"' << testCase.text << '"';
  }
}

}  // namespace
}  // namespace fuzz
