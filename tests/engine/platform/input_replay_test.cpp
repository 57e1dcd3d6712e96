/*
 * Records a session in one engine, replays it in a second and expects both to log the same presses
 * and clicks at the same fixed steps. Scene builds the same objects each time and reports into a
 * Log; Player drives the first run, InputReplayer the second. Both engines start from seed 9 and
 * advance by one second, so that the source of the input is what differs. Two smaller tests cover
 * the errors of broken records and the paths that name objects.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/input_record.h"
#include "engine/platform/input_record_writer.h"
#include "engine/platform/input_replayer.h"
#include "engine/scene/object_path.h"
#include "engine/scene/world.h"
#include "engine/storage/temp_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_down_handler.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// A full-screen surface noting each press with the fixed step it arrived in.
class Surface : public Component, public PointerDownHandler {
 public:
  explicit Surface(Log& log) : log_(log) {}
  void OnPointerDown(const PointerEventData& event) override {
    log_.push_back("press " + std::to_string(static_cast<int>(event.position.x)) + " at step " +
                   std::to_string(engine().clock().fixedStepCount()));
  }

 private:
  // A reference, so the Log has to outlive the engine; the replay test declares each Log before
  // its engine.
  Log& log_;
};

// Plays like the automatic player: pushes presses and clicks a button on chosen frames.
class Player : public Component {
 public:
  void Update() override {
    const uint64_t frame = engine().clock().frameCount();
    // Presses fall on frames 7, 14, 21 and so on, each released one frame later. The frame number
    // serves as x, which tells the presses apart in the log.
    if (frame % 7 == 0) engine().PushPointer({PointerEvent::Kind::Down, {float(frame), 500}, 0});
    if (frame % 7 == 1) engine().PushPointer({PointerEvent::Kind::Up, {float(frame), 500}, 0});
    // Clicks the button directly, with no pointer event, on two frames running, neither of which
    // has a press or release.
    if (frame == 30 || frame == 31) button->Click();
  }
  Button* button = nullptr;
};

struct Scene {
  explicit Scene(Engine& engine, Log& log) {
    World& world = engine.world();
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    // The two children named "Item" are deliberate: a replayed click has to find the right one of
    // two siblings with the same name.
    for (const char* name : {"Surface", "Item", "Item"}) {
      GameObject& object = world.CreateObject(name, &canvas.transform());
      auto& rect = object.AddComponent<RectTransform>();
      rect.anchorMin = {0, 0};
      rect.anchorMax = {1, 1};
      rect.sizeDelta = {0, 0};
      if (std::string(name) == "Surface") {
        object.AddComponent<Image>();
        object.AddComponent<Surface>(log);
      } else {
        // Overwritten on the second pass, so the last "Item" is kept.
        button = &object.AddComponent<Button>();
      }
    }
    // The second "Item" is the one clicked.
    button->onClick.AddListener([&log, &engine] {
      log.push_back("click at step " + std::to_string(engine.clock().fixedStepCount()));
    });
  }
  Button* button = nullptr;
};

TEST(InputReplayTest, AReplayedSessionReceivesTheSameInputsAtTheSameSteps) {
  TempFolder folder;
  Log recorded;
  {
    Engine engine(9);
    Scene scene(engine, recorded);
    std::string error;
    auto writer = InputRecordWriter::Open(folder / "session.jsonl", {{"seed", 9}}, &error);
    ASSERT_TRUE(writer) << error;
    engine.StartRecording(std::move(writer));
    // Added once recording has started, so none of its input is missed.
    engine.world().CreateObject("player").AddComponent<Player>().button = scene.button;
    engine.Advance(1.0);
    ASSERT_TRUE(engine.recording()->Finish(std::nullopt, &error)) << error;
  }
  // Keeps two empty logs from passing as equal. Presses on frames 7 to 56 make eight, and the two
  // clicks bring it to ten.
  ASSERT_GE(recorded.size(), 10u);

  std::string error;
  auto record = InputRecord::Load(folder / "session.jsonl", &error);
  ASSERT_TRUE(record) << error;
  EXPECT_EQ(record->header["seed"], 9);
  Log replayed;
  Engine engine(9);
  Scene scene(engine, replayed);
  // Takes the place of Player, so each line in the second log stems from the record.
  auto& replayer = engine.world().CreateObject("player").AddComponent<InputReplayer>(*record);
  engine.Advance(1.0);
  EXPECT_TRUE(replayer.finished());
  EXPECT_EQ(replayer.mismatches(), 0u);
  EXPECT_EQ(replayed, recorded);
}

TEST(InputReplayTest, ABrokenRecordNamesItsFileAndLine) {
  TempFolder folder;
  std::ofstream(folder / "bad.jsonl")
      << "{\"header\":{}}\n{\"frame\":1,\"step\":0,\"kind\":\"hop\"}\n";
  std::string error;
  EXPECT_FALSE(InputRecord::Load(folder / "bad.jsonl", &error));
  EXPECT_NE(error.find("bad.jsonl:2:"), std::string::npos) << error;
  EXPECT_FALSE(InputRecord::Load(folder / "missing.jsonl", &error));
}

TEST(ObjectPathTest, NamesTellSameNamedSiblingsAndRootsApart) {
  Engine engine;
  World& world = engine.world();
  world.CreateObject("Root");
  GameObject& root = world.CreateObject("Root");
  world.CreateObject("Child", &root.transform());
  GameObject& second = world.CreateObject("Child", &root.transform());
  const std::string path = ObjectPath::Of(second);
  // The suffix counts same-named siblings from 0, so "#1" is the second; roots are numbered the
  // same way.
  EXPECT_EQ(path, "Root#1/Child#1");
  EXPECT_EQ(ObjectPath::Find(world, path), &second);
  // An index past the last sibling, or one that is not a number, finds nothing rather than a near
  // match.
  EXPECT_EQ(ObjectPath::Find(world, "Root#1/Child#2"), nullptr);
  EXPECT_EQ(ObjectPath::Find(world, "Root#x"), nullptr);
}

}  // namespace
}  // namespace engine
