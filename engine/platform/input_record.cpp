#include "engine/platform/input_record.h"

#include <fstream>

namespace engine {
namespace {

const char* KindName(const InputEntry& entry) {
  if (entry.kind == InputEntry::Kind::Click) return "click";
  if (entry.kind == InputEntry::Kind::Message) return "message";
  switch (entry.pointer.kind) {
    case PointerEvent::Kind::Down:
      return "down";
    case PointerEvent::Kind::Move:
      return "move";
    case PointerEvent::Kind::Up:
      return "up";
  }
  return "down";
}

nlohmann::json ToJson(const InputEntry& entry) {
  nlohmann::json line = {{"frame", entry.frame}, {"step", entry.step}, {"kind", KindName(entry)}};
  if (entry.kind == InputEntry::Kind::Click) {
    line["path"] = entry.path;
  } else if (entry.kind == InputEntry::Kind::Message) {
    line["path"] = entry.path;
    line["method"] = entry.method;
    line["argument"] = entry.argument;
  } else {
    line["x"] = entry.pointer.position.x;
    line["y"] = entry.pointer.position.y;
    line["id"] = entry.pointer.pointerId;
  }
  return line;
}

InputEntry FromJson(const nlohmann::json& line) {
  InputEntry entry;
  entry.frame = line.at("frame").get<uint64_t>();
  entry.step = line.at("step").get<uint64_t>();
  const std::string kind = line.at("kind").get<std::string>();
  if (kind == "click") {
    entry.kind = InputEntry::Kind::Click;
    entry.path = line.at("path").get<std::string>();
    return entry;
  }
  if (kind == "message") {
    entry.kind = InputEntry::Kind::Message;
    entry.path = line.at("path").get<std::string>();
    entry.method = line.at("method").get<std::string>();
    entry.argument = line.at("argument").get<std::string>();
    return entry;
  }
  if (kind == "down") {
    entry.pointer.kind = PointerEvent::Kind::Down;
  } else if (kind == "move") {
    entry.pointer.kind = PointerEvent::Kind::Move;
  } else if (kind == "up") {
    entry.pointer.kind = PointerEvent::Kind::Up;
  } else {
    throw std::invalid_argument("unknown kind \"" + kind + "\"");
  }
  entry.pointer.position = {line.at("x").get<float>(), line.at("y").get<float>()};
  entry.pointer.pointerId = line.at("id").get<int>();
  return entry;
}

}  // namespace

bool InputRecord::Save(const std::filesystem::path& file, std::string* error) const {
  std::ofstream out(file);
  if (out) {
    out << nlohmann::json{{"header", header}}.dump() << '\n';
    for (const InputEntry& entry : entries) out << ToJson(entry).dump() << '\n';
  }
  if (!out) {
    if (error) *error = "cannot write the input record " + file.string();
    return false;
  }
  return true;
}

std::optional<InputRecord> InputRecord::Load(const std::filesystem::path& file,
                                             std::string* error) {
  std::ifstream in(file);
  if (!in) {
    if (error) *error = "cannot read the input record " + file.string();
    return std::nullopt;
  }
  InputRecord record;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    if (text.empty()) continue;
    try {
      const nlohmann::json line = nlohmann::json::parse(text);
      if (number == 1) {
        record.header = line.at("header");
      } else {
        record.entries.push_back(FromJson(line));
      }
    } catch (const std::exception& failure) {
      if (error) *error = file.string() + ":" + std::to_string(number) + ": " + failure.what();
      return std::nullopt;
    }
  }
  return record;
}

}  // namespace engine
