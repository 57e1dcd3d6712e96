#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/temp_folder.h"
#include "tests/tools/binary_run.h"

// The balance lab is driven as a designer drives it, through its command line. Its runs are
// kept to a few game minutes a player: the suite shares two cores with everything else.
namespace {

namespace fs = std::filesystem;
using tools_testing::BinaryRun;
using tools_testing::ReadText;
using tools_testing::RunCommand;

std::string Lab(const std::string& arguments) {
  return std::string(DARTDOJO_SOURCE_DIR) + "/tools/lab/dartdojo-lab " + arguments;
}

// A run (or, with `command` "plan ", a plan) on the build under test.
std::string Sweep(const fs::path& out, const std::string& options,
                  const std::string& command = "") {
  return Lab(command + "--build " + std::string(DARTDOJO_BINARY_DIR) + " --out " + out.string() +
             " " + options);
}

std::vector<nlohmann::json> Lines(const fs::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

nlohmann::json Json(const fs::path& file) {
  return nlohmann::json::parse(ReadText(file));
}

TEST(LabTest, OnePlayersSamplesEndWhereAPlainHeadlessRunOfItsSeedEnds) {
  engine::TempFolder folder("dartdojo-lab-test");
  const fs::path out = folder / "out";
  const BinaryRun lab = RunCommand(Sweep(
      out, "--players 1 --first-seed 7 --hours 0.05 --session-minutes 3 --jobs 1 --no-report"));
  ASSERT_EQ(lab.exitCode, 0) << lab.output;
  const BinaryRun plain = tools_testing::RunGame(
      "--headless --fresh --bot --seed 7 --seconds 180 --report " + (folder / "r.json").string());
  ASSERT_EQ(plain.exitCode, 0) << plain.output;
  const nlohmann::json report = Json(folder / "r.json");

  const std::vector<nlohmann::json> samples = Lines(out / "samples.jsonl");
  ASSERT_EQ(samples.size(), 3u);
  for (size_t i = 0; i < samples.size(); ++i) EXPECT_EQ(samples[i]["minute"], i + 1);
  const nlohmann::json& last = samples.back();
  EXPECT_EQ(last["state_hash"], report["state_hash"]);
  EXPECT_EQ(last["level"], report["level"]);
  EXPECT_EQ(last["checkpoint"], report["checkpoint"]);
  EXPECT_EQ(last["coins"], report["money"]);
  EXPECT_EQ(last["earned"], report["coins_paid"]);
  EXPECT_EQ(last["fails"], report["runs_failed"]);
  EXPECT_EQ(last["videos"], report["videos_completed"]);
  EXPECT_EQ(last["ultimates"], report["ultimates_fired"]);
  EXPECT_EQ(Json(out / "summary.json")["players"][0]["state_hash"], report["state_hash"]);
}

// Two machines each play half of a plan's batches into a copy of its folder; their parts,
// merged, make the samples and the summary of one run of the whole on one machine.
TEST(LabTest, TheMergeOfTwoHalvesEqualsOneRunOfTheWhole) {
  engine::TempFolder folder("dartdojo-lab-test");
  // Sessions of one to three minutes, so each player comes back to its store after gaps.
  const std::string players = "--players 4 --hours 0.1 --session-minutes 1-3 --no-report ";
  const fs::path whole = folder / "whole";
  const BinaryRun run = RunCommand(Sweep(whole, players + "--batch-size 4 --jobs 1"));
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const fs::path first = folder / "first";
  const BinaryRun plan = RunCommand(Sweep(first, players + "--batch-size 2", "plan "));
  ASSERT_EQ(plan.exitCode, 0) << plan.output;
  // One command line per batch, for GNU parallel or a job array.
  ASSERT_EQ(plan.lines(), 2u) << plan.output;
  EXPECT_NE(plan.output.find(" batch " + first.string() + " 1"), std::string::npos);

  const fs::path second = folder / "second";
  fs::copy(first, second, fs::copy_options::recursive);
  ASSERT_EQ(RunCommand(Lab("batch " + first.string() + " 0")).exitCode, 0);
  // A merge before every batch is in names what is missing and how to play it.
  const BinaryRun early = RunCommand(Lab("merge " + first.string()));
  EXPECT_EQ(early.exitCode, 1);
  EXPECT_NE(early.output.find("1 of 2 batches have no result yet (first: 1)"), std::string::npos)
      << early.output;
  EXPECT_NE(early.output.find("batch " + first.string() + " 1"), std::string::npos);

  const BinaryRun other = RunCommand(Lab("batch " + second.string() + " 1"));
  ASSERT_EQ(other.exitCode, 0) << other.output;
  const BinaryRun merge = RunCommand(Lab("merge " + first.string() + " " + second.string()));
  ASSERT_EQ(merge.exitCode, 0) << merge.output;

  const std::string samples = ReadText(whole / "samples.jsonl");
  EXPECT_EQ(std::count(samples.begin(), samples.end(), '\n'), 4 * 6);
  EXPECT_EQ(ReadText(first / "samples.jsonl"), samples);
  const nlohmann::json wholeSummary = Json(whole / "summary.json");
  const nlohmann::json mergedSummary = Json(first / "summary.json");
  EXPECT_EQ(mergedSummary["players"], wholeSummary["players"]);
  EXPECT_EQ(mergedSummary["sides"], wholeSummary["sides"]);
  // Each player came back several times, on the store its earlier sessions left.
  for (const nlohmann::json& player : wholeSummary["players"]) EXPECT_GE(player["sessions"], 2);
}

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
};

Picture LoadPng(const fs::path& file) {
  Picture picture;
  int channels = 0;
  stbi_uc* pixels = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 4);
  if (!pixels) return picture;
  picture.rgba.assign(pixels, pixels + picture.width * picture.height * 4);
  stbi_image_free(pixels);
  return picture;
}

// Pixels near a side's colour: a plot that drew its data has many.
int PixelsNear(const Picture& picture, int r, int g, int b) {
  int count = 0;
  for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
    if (std::abs(picture.rgba[i] - r) + std::abs(picture.rgba[i + 1] - g) +
            std::abs(picture.rgba[i + 2] - b) <
        24) {
      ++count;
    }
  }
  return count;
}

// Also the README's picture of the report: with DARTDOJO_LAB_REPORT_DIR set, the report is left
// there.
TEST(LabTest, TheReportIsWrittenWholeWithEveryPlotDrawnForBothSides) {
  engine::TempFolder folder("dartdojo-lab-test");
  const char* keep = std::getenv("DARTDOJO_LAB_REPORT_DIR");
  const fs::path out = keep ? fs::path(keep) : folder / "out";
  if (keep) fs::remove_all(out);
  const BinaryRun lab = RunCommand(
      Sweep(out, "--players 6 --hours 0.2 --session-minutes 3-8 --compare-bot videos=no"));
  ASSERT_EQ(lab.exitCode, 0) << lab.output;
  EXPECT_NE(lab.output.find("report: " + (out / "report.html").string()), std::string::npos);

  const std::string page = ReadText(out / "report.html");
  const std::vector<std::string> plots = {"level",      "coins",    "fail_rate",
                                          "level_time", "upgrades", "videos"};
  size_t images = 0;
  for (size_t at = page.find("data:image/png;base64,"); at != std::string::npos;
       at = page.find("data:image/png;base64,", at + 1)) {
    ++images;
  }
  // Self-contained: every plot is inside the page, nothing is fetched.
  EXPECT_EQ(images, plots.size());
  EXPECT_EQ(page.find("http"), std::string::npos);
  EXPECT_NE(page.find("bot videos=no"), std::string::npos) << "the B side is described";

  for (const std::string& plot : plots) {
    SCOPED_TRACE(plot);
    const Picture picture = LoadPng(out / "plots" / (plot + ".png"));
    ASSERT_GT(picture.width, 300);
    if (plot != "upgrades") {
      EXPECT_GT(PixelsNear(picture, 0x1f, 0x5f, 0xa8), 200) << "side A's data";
    }
    // The B side watches no video: its bars there are flat.
    if (plot != "upgrades" && plot != "videos") {
      EXPECT_GT(PixelsNear(picture, 0xd9, 0x73, 0x1a), 200) << "side B's data";
    }
  }
}

std::string ShippedTable(const std::string& name) {
  return ReadText(fs::path(DARTDOJO_SOURCE_DIR) / "data/config" / name);
}

// A copy of the shipped tables with line `line` of `table` replaced.
fs::path BrokenTables(const fs::path& folder, const std::string& table, int line,
                      const std::string& text) {
  fs::create_directories(folder);
  for (const char* name : {"LevelConfig.json", "SkillConfig.json", "BigSkillConfig.json"}) {
    std::string content = ShippedTable(name);
    if (name == table) {
      std::istringstream in(content);
      std::string rebuilt;
      int number = 0;
      for (std::string row; std::getline(in, row);) {
        rebuilt += (++number == line ? text : row) + "\n";
      }
      content = rebuilt;
    }
    std::ofstream(folder / name, std::ios::binary) << content;
  }
  return folder;
}

TEST(LabTest, ABrokenConfigFolderStopsTheLabAtOnceNamingFileAndLine) {
  struct Case {
    const char* option;
    const char* table;
    int line;
    const char* text;
    // A row left out is a gap, named at the row after it.
    int named;
  };
  const Case cases[] = {
      {"--config", "LevelConfig.json", 5, R"({"id":"5","monsterlist":"0,3,)", 5},
      {"--compare", "SkillConfig.json", 2, R"({"id":"9"})", 2},
      {"--config", "BigSkillConfig.json", 1, "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + c.table);
    engine::TempFolder folder("dartdojo-lab-test");
    const fs::path tables = BrokenTables(folder / "tables", c.table, c.line, c.text);
    const fs::path out = folder / "out";
    // Far more play than the suite could wait for: only a stop before any player starts ends
    // it in time.
    const BinaryRun lab =
        RunCommand("timeout 60 " + Sweep(out, "--players 1000 --hours 100 " +
                                                  std::string(c.option) + " " + tables.string()),
                   std::chrono::seconds(90));
    EXPECT_EQ(lab.exitCode, 1) << lab.output;
    const std::string where = (tables / c.table).string() + ":" + std::to_string(c.named) + ":";
    EXPECT_NE(lab.output.find(where), std::string::npos) << lab.output;
    EXPECT_FALSE(fs::exists(out / "samples.jsonl"));
    EXPECT_TRUE(!fs::exists(out / "parts") || fs::is_empty(out / "parts"));
  }
}

}  // namespace

namespace {

TEST(LabTest, AStyleOrAdModeTheGameRefusesStopsTheLabBeforeAnyPlayer) {
  for (const std::string options :
       {"--compare-bot shop=none", "--bot videos=no, --ads fill", "--ads nope"}) {
    SCOPED_TRACE(options);
    engine::TempFolder folder("dartdojo-lab-test");
    const BinaryRun lab =
        RunCommand("timeout 60 " + Sweep(folder / "out", "--players 1000 --hours 100 " + options),
                   std::chrono::seconds(90));
    EXPECT_EQ(lab.exitCode, 1) << lab.output;
    EXPECT_NE(lab.output.find("the game refuses the player: dartdojo: --"), std::string::npos)
        << lab.output;
    EXPECT_FALSE(fs::exists(folder / "out/lab.json"));
  }
}

}  // namespace
