/*
 * Checks the log AnalyticsClient keeps in analytics.jsonl, one JSON object a line, numbered by
 * seq. Events sent before the session opens are held; once the folder is set and Start has been
 * given a key, they are written in order, and the newest lines also stay in memory. Some tests
 * look at a single session's lines, times and secrets. The others open a session on what is
 * already at that path, be it an earlier log, a torn line, the largest seq or something that is no
 * regular file, and check the numbering and the warnings.
 */
#include "sdk/analytics/analytics_client.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "engine/storage/temp_folder.h"
#include "tests/engine/storage/log_capture.h"

namespace sdk {
namespace {

// Parses strictly: a damaged line throws and fails the test, so tests that expect damage read the
// file in their own way.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// Reads the raw bytes, so that a torn tail and each line feed can be compared exactly.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The engine and the folder are declared ahead of client, whose initialiser needs the engine's
// world. The constructor sets the folder but does not start the session, so a test can send events
// first.
struct Analytics {
  engine::Engine engine;
  engine::TempFolder folder{"analytics"};
  AnalyticsClient& client =
      engine.world().CreateObject("analytics").AddComponent<AnalyticsClient>();
  Analytics() { client.SetDataFolder(folder.path()); }
};

TEST(AnalyticsClient, WritesOneLinePerEventInOrderOnceStarted) {
  Analytics a;
  a.client.Event("level1");  // sent before the session opens: kept, then written
  // Setting the folder and sending an event create no file; that waits for Start.
  EXPECT_FALSE(std::filesystem::exists(a.client.file()));
  ASSERT_TRUE(a.client.Start("0123456789abcdef01234567", "website"));
  a.client.StartLevel("3");
  a.client.FinishLevel("3");
  a.client.FailLevel("4");
  a.client.Event("UniqueUp");

  std::vector<nlohmann::json> lines = ReadLines(a.folder / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 5u);
  const std::vector<std::pair<std::string, std::string>> expected = {{"event", "level1"},
                                                                     {"level_start", "3"},
                                                                     {"level_finish", "3"},
                                                                     {"level_fail", "4"},
                                                                     {"event", "UniqueUp"}};
  for (size_t i = 0; i < lines.size(); ++i) {
    // seq begins at 1, and the event held back before Start takes that first number.
    EXPECT_EQ(lines[i]["seq"], i + 1);
    EXPECT_EQ(lines[i]["kind"], expected[i].first);
    // A plain event has its value under "id", a level event under "level".
    const char* key = expected[i].first == "event" ? "id" : "level";
    EXPECT_EQ(lines[i][key], expected[i].second);
  }
  EXPECT_EQ(a.client.eventCount(), 5);
}

// The lines are made by hand: each must read exactly as the JSON library would write it.
TEST(AnalyticsClient, LinesReadExactlyAsAJsonObjectOfTheirFields) {
  Analytics a;
  const auto time = std::chrono::system_clock::time_point(std::chrono::milliseconds(1714564834567));
  // A fixed clock makes the whole line predictable; 1714564834567 milliseconds after the epoch is
  // the time expected below.
  a.client.SetClock([time] { return time; });
  ASSERT_TRUE(a.client.Start("0123456789abcdef01234567", "website"));
  // The mix covers both sides of JSON escaping: quotes, backslash, tab and \x01 must be escaped,
  // while \x7f and the multi-byte text pass through unchanged.
  const std::vector<std::string> values = {"UniqueUp",  "12",   "say \"hi\"", "back\\slash",
                                           "tab\there", "\x7f", "忍术",       "\x01"};
  for (const std::string& value : values) {
    a.client.Event(value);
    a.client.StartLevel(value);
  }
  ASSERT_EQ(a.client.lines().size(), 2 * values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    // Each value gives two lines, so value i has seq 2i+1 for its event and 2i+2 for its level:
    // the fourth value, i = 3, has 7 and 8.
    const nlohmann::json event = {{"seq", 2 * i + 1},
                                  {"time", "2024-05-01T12:00:34.567Z"},
                                  {"kind", "event"},
                                  {"id", values[i]}};
    const nlohmann::json level = {{"seq", 2 * i + 2},
                                  {"time", "2024-05-01T12:00:34.567Z"},
                                  {"kind", "level_start"},
                                  {"level", values[i]}};
    // The text is compared, not the parsed object, so the order of the keys counts. The library
    // sorts them by name: id, kind, seq, time for an event and kind, level, seq, time for a level.
    EXPECT_EQ(a.client.lines()[2 * i], event.dump()) << values[i];
    EXPECT_EQ(a.client.lines()[2 * i + 1], level.dump()) << values[i];
  }
}

// A long session keeps only the newest written lines in memory, the same number from the
// moment it has that many, while the file keeps them all.
TEST(AnalyticsClient, MemoryHoldsASteadyTailOfTheWrittenLines) {
  Analytics a;
  ASSERT_TRUE(a.client.Start("0123456789abcdef01234567", "website"));
  const size_t kept = AnalyticsClient::kKeptWrittenLines;
  // Runs well past the limit and stops off a multiple of it, so a tail that was trimmed in blocks
  // would show.
  const size_t sent = 3 * kept + 7;
  for (size_t i = 1; i <= sent; ++i) {
    a.client.Event(std::to_string(i));
    // Checked after each send: the tail grows to the limit and then neither grows nor shrinks.
    ASSERT_EQ(a.client.lines().size(), std::min(i, kept)) << "after " << i << " sends";
  }
  EXPECT_EQ(a.client.eventCount(), static_cast<int>(sent));
  EXPECT_EQ(ReadLines(a.client.file()).size(), sent);
  // Oldest first: the last `kept` sends.
  EXPECT_EQ(nlohmann::json::parse(a.client.lines().front())["seq"], sent - kept + 1);
  // If 100 lines were kept, 307 would be sent, and the tail would run from seq 208 to 307.
  EXPECT_EQ(nlohmann::json::parse(a.client.lines().back())["seq"], sent);
}

// seq counts on across sessions of one store, from the file's last line (a damaged one falls
// back to the file's line count), and every event carries the wall time it was sent at.
TEST(AnalyticsClient, SeqGoesOnAcrossSessionsAndEachEventHasItsTime) {
  // Declared outside the sessions, so that one log outlives the engine of each.
  engine::TempFolder folder{"analytics"};
  const auto noon = std::chrono::sys_days{std::chrono::year{2024} / 5 / 1} +
                    std::chrono::hours{12} + std::chrono::milliseconds{34'567};
  // Writes as many lines as `events` says: "before" is the first and the loop, which starts at 1,
  // adds the rest.
  const auto session = [&](int events) {
    engine::Engine engine;
    auto& client = engine.world().CreateObject("analytics").AddComponent<AnalyticsClient>();
    client.SetClock([noon] { return noon; });
    client.Event("before");  // numbered once the folder is known
    client.SetDataFolder(folder.path());
    client.Start("0123456789abcdef01234567", "website");
    for (int i = 1; i < events; ++i) client.Event("DrawAgain");
  };
  // Gives seq 1 and 2; the next session goes on with 3, 4 and 5.
  session(2);
  session(3);
  // The damaged line ends with a line feed, so it counts as the sixth line although no seq can be
  // read from it.
  std::ofstream(folder / "analytics.jsonl", std::ios::app) << "{\"seq\":\n";
  session(1);

  const std::filesystem::path file = folder / "analytics.jsonl";
  std::ifstream in(file);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) {
    // With exceptions off, the damaged line becomes a discarded value and the reading goes on.
    lines.push_back(nlohmann::json::parse(line, nullptr, false));
  }
  ASSERT_EQ(lines.size(), 7u);
  for (size_t i : {0u, 1u, 2u, 3u, 4u}) {
    EXPECT_EQ(lines[i]["seq"], i + 1);
    EXPECT_EQ(lines[i]["time"], "2024-05-01T12:00:34.567Z");
  }
  EXPECT_TRUE(lines[5].is_discarded());
  EXPECT_EQ(lines[6]["seq"], 7) << "six lines in the file, the damaged one included";
}

TEST(AnalyticsClient, TimesAreUtcWithMilliseconds) {
  using namespace std::chrono;
  EXPECT_EQ(AnalyticsClient::IsoTime(system_clock::time_point{}), "1970-01-01T00:00:00.000Z");
  // A time before the epoch must be rounded down to its day and second; cutting towards zero would
  // put it in 1970.
  EXPECT_EQ(AnalyticsClient::IsoTime(system_clock::time_point{milliseconds{-1}}),
            "1969-12-31T23:59:59.999Z");
  // The last millisecond of a leap day, which must not spill over into March.
  EXPECT_EQ(AnalyticsClient::IsoTime(sys_days{year{2000} / 2 / 29} + milliseconds{86'399'999}),
            "2000-02-29T23:59:59.999Z");
}

TEST(AnalyticsClient, KeyAndChannelNeverReachTheFile) {
  Analytics a;
  a.client.Start("feedfacefeedfacefeedface", "secretstore");
  a.client.Event("DrawAgain");
  std::ifstream in(a.client.file());
  std::string all((std::istreambuf_iterator<char>(in)), {});
  // Shows that the file was written at all; without it the two searches below would pass on an
  // empty file.
  EXPECT_NE(all.find("DrawAgain"), std::string::npos);
  // Searches for a piece of the key, so that a shortened key would be found too.
  EXPECT_EQ(all.find("feedface"), std::string::npos);
  EXPECT_EQ(all.find("secretstore"), std::string::npos);
}

TEST(AnalyticsClient, WithoutKeyItStaysUnstartedAndWritesNothing) {
  Analytics a;
  EXPECT_FALSE(a.client.Start("", "website"));
  a.client.Event("BossReward");
  EXPECT_FALSE(a.client.started());
  EXPECT_FALSE(std::filesystem::exists(a.client.file()));
  // eventCount() counts what was sent, whether or not it could be written.
  EXPECT_EQ(a.client.eventCount(), 1);
}

// One session of two events on a folder whose analytics.jsonl holds `before`; what the file
// holds after it, and the warnings the session gave.
struct SessionOnFile {
  std::string after;
  std::vector<std::string> warnings;
};

SessionOnFile RunSessionOn(const std::string& before) {
  engine::TempFolder folder{"analytics"};
  // The stream is a temporary, closed at the end of this statement and so before the client looks
  // at the file.
  std::ofstream(folder / "analytics.jsonl", std::ios::binary) << before;
  // Starts listening ahead of the client, so that a warning given while the file is opened is
  // caught as well.
  engine::testing::LogCapture log;
  {
    // The engine ends with this block, so the file is read after the client is gone.
    engine::Engine engine;
    auto& client = engine.world().CreateObject("analytics").AddComponent<AnalyticsClient>();
    client.SetDataFolder(folder.path());
    client.Start("0123456789abcdef01234567", "website");
    client.Event("first");
    client.Event("second");
    // Both events count even when the file takes neither of them.
    EXPECT_EQ(client.eventCount(), 2);
  }
  return {ReadText(folder / "analytics.jsonl"), log.lines()};
}

std::string Line(uint64_t seq, const std::string& id) {
  return nlohmann::json{
      {"seq", seq}, {"time", "2024-05-01T12:00:00.000Z"}, {"kind", "event"}, {"id", id}}
      .dump();
}

// The seqs a session writes after the file it found, and whether it starts on a fresh line:
// a line torn by a full disk keeps its place and the number it may have held.
TEST(AnalyticsClient, ATornLastLineIsLeftOnItsOwnAndItsSeqIsNotGivenAgain) {
  const std::string whole = Line(1, "a") + "\n" + Line(2, "b") + "\n";
  const struct {
    const char* name;
    std::string tail;
    // It is 4 in each case, for two reasons. A tail that shows seq 3 may have used that number. A
    // tail cut after `{"seq":1` may have been any number beginning with 1, so taking it at its
    // word would give 2 again; the file's three lines, the torn one included, lead to 4.
    uint64_t firstSeq;
  } cases[] = {
      {"torn inside", R"({"seq":3,"ti)", 4},
      {"torn before its line feed", Line(3, "c"), 4},
      {"torn after the seq's first digit", R"({"seq":1)", 4},
  };
  for (const auto& c : cases) {
    const SessionOnFile session = RunSessionOn(whole + c.tail);
    // rfind from position 0 asks whether the text starts with this: the old bytes are untouched,
    // and a line feed now closes the torn line.
    ASSERT_EQ(session.after.rfind(whole + c.tail + "\n", 0), 0u) << c.name << ": " << session.after;
    // The extra 1 steps over that added line feed, leaving only the session's own lines.
    std::istringstream added(session.after.substr(whole.size() + c.tail.size() + 1));
    std::vector<uint64_t> seqs;
    for (std::string line; std::getline(added, line);) {
      seqs.push_back(nlohmann::json::parse(line).at("seq").get<uint64_t>());
    }
    EXPECT_EQ(seqs, (std::vector<uint64_t>{c.firstSeq, c.firstSeq + 1})) << c.name;
  }
}

// seq never wraps to 0: the largest is given once, then the file takes no more, said once.
TEST(AnalyticsClient, TheLastSeqIsGivenOnceAndNeverWrapsToZero) {
  constexpr uint64_t kLast = std::numeric_limits<uint64_t>::max();
  const struct {
    uint64_t fileSeq;
    // How many of the session's two events still find a number: none after the largest, one after
    // the number before it, both after the one before that.
    size_t written;
  } cases[] = {{kLast, 0}, {kLast - 1, 1}, {kLast - 2, 2}};
  for (const auto& c : cases) {
    const std::string before = Line(c.fileSeq, "old") + "\n";
    const SessionOnFile session = RunSessionOn(before);
    std::istringstream added(session.after.substr(before.size()));
    uint64_t seq = c.fileSeq;
    size_t written = 0;
    for (std::string line; std::getline(added, line); ++written) {
      // Raised before it is compared, so the first new line must hold the file's seq plus one.
      EXPECT_EQ(nlohmann::json::parse(line).at("seq").get<uint64_t>(), ++seq) << c.fileSeq;
    }
    EXPECT_EQ(written, c.written) << c.fileSeq;
    const size_t told = std::count_if(
        session.warnings.begin(), session.warnings.end(), [](const std::string& line) {
          return line.find("no events are written") != std::string::npos;
        });
    // The warning comes with the first event that gets no number. When both fit, the second takes
    // the largest seq and nothing is said.
    EXPECT_EQ(told, c.written < 2 ? 1u : 0u) << c.fileSeq;
  }
}

// What is not a regular file (an endless device, a folder, a FIFO without a reader) is never
// read or opened: the session goes on with its events in memory, after one warning.
TEST(AnalyticsClient, AnOddFileInPlaceOfTheLogIsLeftAloneWithOneWarning) {
  const struct {
    const char* name;
    // Puts the odd thing at the log's path. Reading /dev/full never ends, and opening a FIFO can
    // wait for its other end, so a client that touched them might hang the test and not just fail
    // it.
    std::function<void(const std::filesystem::path&)> make;
    const char* kind;
  } cases[] = {
      {"full device", [](const auto& file) { std::filesystem::create_symlink("/dev/full", file); },
       "a device"},
      {"folder", [](const auto& file) { std::filesystem::create_directories(file); }, "a folder"},
      {"FIFO", [](const auto& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, "a FIFO"},
  };
  for (const auto& c : cases) {
    engine::TempFolder folder{"analytics"};
    const std::filesystem::path file = folder / "analytics.jsonl";
    // Must come before SetDataFolder, so that the client meets the odd file from the start.
    c.make(file);
    engine::testing::LogCapture log;
    engine::Engine engine;
    auto& client = engine.world().CreateObject("analytics").AddComponent<AnalyticsClient>();
    client.SetDataFolder(folder.path());
    client.Start("0123456789abcdef01234567", "website");
    for (int i = 0; i < 3; ++i) client.Event("level1");

    EXPECT_EQ(client.eventCount(), 3) << c.name;
    // Three events and still one line in the log: the warning belongs to the session, not to each
    // event.
    EXPECT_EQ(log.lines().size(), 1u) << c.name;
    // The one warning has to name the path and the kind of thing found there.
    EXPECT_NE(log.Find({file.string(), c.kind, "no events are written"}), "") << c.name;
  }
}

}  // namespace
}  // namespace sdk
