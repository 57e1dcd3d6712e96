/*
 * Checks how session records, one JSON object per line, are written and read back. A header comes
 * first, then inputs and frame timings, then an end line that may be absent. One test sends a
 * record through the writer and the loader; the others hand the loader prepared text or paths and
 * look at the record or the error string it leaves. Files are made in a TempFolder of the test's
 * own.
 */
#include "engine/platform/input_record.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/input_record_writer.h"
#include "engine/storage/temp_folder.h"

namespace engine {
namespace {

constexpr const char* kHeader = R"({"header":{"seed":3,"seconds":2,"ads":"fill"}})";
// The frame number matters below: an entry of frame 2 placed after this line is refused as out of
// order.
constexpr const char* kDown = R"({"frame":4,"step":3,"kind":"down","x":10.5,"y":20,"id":0})";

struct Loaded {
  std::optional<InputRecord> record;
  std::string error;
};

// Each call truncates the same file, so nothing of an earlier text remains. The stream is a
// temporary, closed at the end of its statement, so the text is on file before Load opens it.
Loaded LoadText(const TempFolder& folder, const std::string& text) {
  const std::filesystem::path file = folder / "session.jsonl";
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  Loaded loaded;
  loaded.record = InputRecord::Load(file, &loaded.error);
  return loaded;
}

// What the writer wrote reads back: inputs, frame times with the screen where it changed, and
// the end line.
TEST(InputRecordTest, TheWrittenRecordRoundTripsAndOlderRecordsHaveNoEnd) {
  TempFolder folder;
  std::string error;
  std::unique_ptr<InputRecordWriter> writer =
      InputRecordWriter::Open(folder / "a.jsonl", {{"seed", 3}}, &error);
  ASSERT_TRUE(writer) << error;
  InputEntry click;
  click.kind = InputEntry::Kind::Click;
  click.frame = 7;
  click.step = 5;
  click.path = "Canvas/Start";
  // Added in session order: the timing of frame 6, the click of frame 7, then the timing of frame
  // 7, so frame numbers never go back.
  writer->Add(FrameTiming{6, 5, 0.1, glm::vec2(540, 960)});
  writer->Add(click);
  // Times a display gives are kept to the last bit: a replay adds them up as the session did.
  writer->Add(FrameTiming{7, 5, 0.1 / 3, std::nullopt});
  ASSERT_TRUE(
      writer->Finish(nlohmann::json{{"state_hash", "00ff00ff00ff00ff"}, {"money", 40}}, &error))
      << error;
  const std::optional<InputRecord> loaded = InputRecord::Load(folder / "a.jsonl", &error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->header["seed"], 3);
  EXPECT_EQ(loaded->endStateHash(), "00ff00ff00ff00ff");
  EXPECT_EQ((*loaded->ending)["money"], 40);
  // Inputs and timings alternate in the file but come back in two separate lists.
  ASSERT_EQ(loaded->entries.size(), 1u);
  EXPECT_EQ(loaded->entries[0].path, "Canvas/Start");
  ASSERT_EQ(loaded->frames.size(), 2u);
  EXPECT_EQ(loaded->frames[0].screen, glm::vec2(540, 960));
  // A timing written without a screen stays without one; the 540 by 960 of the frame before is not
  // filled in.
  EXPECT_EQ(loaded->frames[1].screen, std::nullopt);
  // Compared exactly on purpose: 0.1 / 3 has no short decimal form, so a writer that rounded its
  // digits would fail here.
  EXPECT_EQ(loaded->frames[1].seconds, 0.1 / 3);
  // Both the click and the last timing belong to frame 7.
  EXPECT_EQ(loaded->lastFrame, 7u);

  const Loaded older = LoadText(folder, std::string(kHeader) + "\n" + kDown + "\n");
  ASSERT_TRUE(older.record) << older.error;
  EXPECT_EQ(older.record->endStateHash(), std::nullopt);
  EXPECT_EQ(older.record->entries[0].pointer.position.x, 10.5f);
}

// Each bad file is refused with the line at fault and the reason, never with a crash, a
// wrapped number or a value read as empty.
TEST(InputRecordTest, BadLinesAreRefusedWithTheirLineAndReason) {
  struct Case {
    std::string text;
    const char* where;
    const char* reason;
  };
  const std::string header = std::string(kHeader) + "\n";
  // Several numbers are valid JSON but too large for a narrower type: 1e300 fits a double but not
  // a float, and 3000000000 is past 2147483647, the largest signed 32-bit value. That id is tried
  // both as 3e9 and written out, since a JSON parser may hold the two as different number types.
  const Case cases[] = {
      {"", ":1:", "empty"},
      {"\n" + std::string(kHeader) + "\n", ":1:", "first line"},
      {R"({"header":5})", ":1:", "first line"},
      {"[1,2]\n", ":1:", "first line"},
      {"{\"header\":{}", ":1:", "not JSON"},
      {header + R"({"frame":1e30,"step":0,"kind":"up","x":1,"y":1,"id":0})", ":2:", "\"frame\""},
      {header + R"({"frame":-1,"step":0,"kind":"up","x":1,"y":1,"id":0})", ":2:", "\"frame\""},
      {header + R"({"frame":1,"step":2.5,"kind":"up","x":1,"y":1,"id":0})", ":2:", "\"step\""},
      {header + R"({"frame":1,"step":0,"kind":"up","x":1,"y":1,"id":3e9})", ":2:", "\"id\""},
      {header + R"({"frame":1,"step":0,"kind":"up","x":1,"y":1,"id":3000000000})", ":2:", "\"id\""},
      {header + R"({"frame":1,"step":0,"kind":"up","x":1e300,"y":1,"id":0})", ":2:", "\"x\""},
      {header + R"({"frame":1,"step":0,"kind":"up","x":1,"y":"1","id":0})", ":2:", "\"y\""},
      {header + R"({"frame":1,"step":0,"kind":"click","path":5})", ":2:", "\"path\""},
      {header + R"({"frame":1,"step":0,"kind":"message","path":"a","method":"m"})",
       ":2:", "no \"argument\""},
      {header + R"({"frame":1,"step":0,"kind":"hop"})", ":2:", "unknown kind"},
      {header + R"({"frame":1,"step":0,"kind":7})", ":2:", "\"kind\""},
      {header + "\n" + kDown + "\n" + R"({"frame":2,"step":1,"kind":"up","x":1,"y":1,"id":0})",
       ":4:", "comes after"},
      {header + R"({"frame":1,"step":0,"kind":"frame","dt":-1})", ":2:", "\"dt\""},
      {header + R"({"frame":1,"step":0,"kind":"frame","dt":"x"})", ":2:", "\"dt\""},
      {header + R"({"frame":1,"step":0,"kind":"frame","dt":0.1,"w":540})", ":2:", "\"h\""},
      {header + R"({"frame":1,"step":0,"kind":"frame","dt":0.1,"w":0,"h":5})", ":2:", "\"w\""},
      {header + R"({"frame":1,"step":0,"kind":"frame","dt":0.1})" + "\n" +
           R"({"frame":1,"step":0,"kind":"frame","dt":0.1})",
       ":3:", "timed twice"},
      {header + R"({"end":{"state_hash":"xyz"}})", ":2:", "end line"},
      {header + R"({"end":5})", ":2:", "end line"},
      {header + R"({"end":{"state_hash":"0123456789abcdef"}})" + "\n" + kDown,
       ":3:", "follow the end"},
      {header + std::string(InputRecord::kLongestLine + 1, ' ') + "\n", ":2:", "longer than"},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    const Loaded loaded = LoadText(folder, c.text);
    // Cut short so that the over-long case does not flood the test output.
    EXPECT_FALSE(loaded.record) << c.text.substr(0, 200);
    EXPECT_NE(loaded.error.find(std::string("session.jsonl") + c.where), std::string::npos)
        << loaded.error;
    EXPECT_NE(loaded.error.find(c.reason), std::string::npos) << loaded.error;
    // The message stays on one line even where the text at fault spans several.
    EXPECT_EQ(loaded.error.find('\n'), std::string::npos) << loaded.error;
  }
}

// Only a regular file is read: an endless device or a FIFO without a writer is refused at once,
// and so is a folder.
TEST(InputRecordTest, WhatIsNotARegularFileIsRefusedUnread) {
  TempFolder folder;
  const std::filesystem::path fifo = folder / "session.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string file;
    const char* kind;
  } cases[] = {
      {"/dev/zero", "a device"}, {fifo.string(), "a FIFO"}, {folder.path().string(), "a folder"}};
  for (const auto& c : cases) {
    std::string error;
    // A plain blocking open of the FIFO would wait for a writer, so a regression here shows as a
    // hang, not as a failed check.
    EXPECT_FALSE(InputRecord::Load(c.file, &error));
    // The whole message is compared; it carries no line number, as no line was read.
    EXPECT_EQ(error,
              "cannot read the input record " + c.file + ": " + c.kind + ", not a regular file");
  }
}

// The longest line taken is the limit itself (one past it is refused above).
TEST(InputRecordTest, ALineAtTheLimitIsTaken) {
  TempFolder folder;
  std::string longest = kDown;
  // Pads with trailing spaces, which JSON allows, so only the length of the line is put to the
  // test.
  longest.resize(InputRecord::kLongestLine, ' ');
  const Loaded atTheLimit = LoadText(folder, std::string(kHeader) + "\n" + longest);
  EXPECT_TRUE(atTheLimit.record) << atTheLimit.error;
}

}  // namespace
}  // namespace engine
