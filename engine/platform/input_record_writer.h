#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/input_record.h"

namespace engine {

// Writes a session's record as it is played: the header at once, each frame's lines gathered
// and handed to the file whole at the frame's end, at least once a second, so a session killed
// mid-way leaves a record that replays up to where it stopped; the end line when it ends.
class InputRecordWriter {
 public:
  static constexpr std::chrono::milliseconds kMostHeld{1000};
  // A burst of input goes out before the second is up rather than pile up.
  static constexpr size_t kMostHeldBytes = 64 * 1024;

  // Null with the reason in *error when the file cannot be made or take the header.
  static std::unique_ptr<InputRecordWriter> Open(const std::filesystem::path& file,
                                                 const nlohmann::json& header, std::string* error);
  ~InputRecordWriter();
  InputRecordWriter(const InputRecordWriter&) = delete;
  InputRecordWriter& operator=(const InputRecordWriter&) = delete;

  void Add(const InputEntry& entry);
  void Add(const FrameTiming& timing);
  // The frame's lines go to the file when a second has passed since the last write.
  void EndFrame();
  // Writes what is held and, given the session's report, the end line; closes the file. False
  // with the reason in *error when some line could not be written.
  bool Finish(const std::optional<nlohmann::json>& ending, std::string* error);

  const std::filesystem::path& file() const { return file_; }
  // Empty while every write went through.
  const std::string& failure() const { return failure_; }

 private:
  explicit InputRecordWriter(std::filesystem::path file) : file_(std::move(file)) {}
  void Hold(const std::string& line);
  void WriteHeld();

  std::filesystem::path file_;
  int fd_ = -1;
  std::string held_;
  std::chrono::steady_clock::time_point lastWrite_;
  std::string failure_;
};

}  // namespace engine
