/*
 * Helpers shared by pages and game rules: button wiring, tips, time scale, random draws,
 * number-list parsing, colours and stored flags. They keep no state of their own and look up
 * managers and the running engine when called. Without the manager it needs, a helper does nothing
 * beyond logging at most; those that use Engine::Current() depend on a running engine.
 */
#include "game/core/ui_util.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>

#include "engine/core/debug_log.h"
#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/canvas.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/ui/coroutine_manager.h"
#include "game/ui/tips_ui_logic.h"

namespace game {

namespace {

// Only spaces and tabs go; a line break stays and makes ParseDecimal refuse the piece. Blank text
// gives an empty view, which is refused too.
std::string_view TrimSpaces(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::optional<int> ParseDecimal(std::string_view piece) {
  if (!piece.empty() && piece.front() == '+') {
    piece.remove_prefix(1);
    // from_chars takes a minus but no plus, hence the strip by hand; without this check "+-5"
    // would read as -5.
    if (!piece.empty() && piece.front() == '-') return std::nullopt;
  }
  if (piece.empty()) return std::nullopt;
  int value = 0;
  const auto [end, status] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  // The end check refuses "12a", which from_chars reads as 12; the status check refuses numbers
  // outside the int range.
  if (status != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
  return value;
}

}  // namespace

void UIUtil::BtnRegister(engine::Button& button, std::function<void()> action,
                         AllEnum::音效类型 sound) {
  if (!action) {
    engine::DebugLog::Log("UIUtil::BtnRegister: no action given, the button keeps its listeners");
    return;
  }
  // Clearing first lets a button be registered again without its old action running as well.
  button.onClick.RemoveAllListeners();
  button.onClick.AddListener(std::move(action));
  button.onClick.AddListener(ClickSound(sound));
}

std::function<void()> UIUtil::ClickSound(AllEnum::音效类型 sound) {
  return [sound] {
    // Looked up at each click, so a button may be wired before the manager exists.
    if (SoundManager* sounds = SoundManager::InstanceOrNull()) sounds->PlaySound(sound, 1.0f);
  };
}

void UIUtil::DestroyChid(engine::Transform& parent) {
  for (engine::Transform* child : parent.children()) parent.world().Destroy(child->gameObject());
}

glm::vec3 UIUtil::BezierCurve(float t, const glm::vec3& p0, const glm::vec3& p1,
                              const glm::vec3& p2) {
  // Only the upper end is clamped: t past 1 stays at p2, while t below 0 extrapolates beyond p0.
  // At 0.5 the points weigh 0.25, 0.5 and 0.25.
  const float u = std::min(t, 1.0f);
  const float rest = 1.0f - u;
  return rest * rest * p0 + 2.0f * rest * u * p1 + u * u * p2;
}

void UIUtil::PauseGame() {
  CoroutineManager* animations = CoroutineManager::InstanceOrNull();
  if (!animations) {
    engine::DebugLog::Log("UIUtil::PauseGame: no CoroutineManager in the scene");
    return;
  }
  animations->StartTimeScaleReduce();
}

void UIUtil::ShowNormalTips(const std::string& text, float duration,
                            std::function<void()> callback) {
  TipsUILogic* tips = TipsUILogic::InstanceOrNull();
  if (!tips) {
    engine::DebugLog::Log("UIUtil::ShowNormalTips: no TipsUILogic in the scene for \"" + text +
                          "\"");
    return;
  }
  if (GameManager* flow = GameManager::InstanceOrNull(); flow && flow->tipsCanvas) {
    flow->tipsCanvas->gameObject().SetActive(true);
  }
  tips->ShowNormalTips(text, duration, std::move(callback));
}

void UIUtil::ReStartGame() {
  engine::Engine::Current().clock().SetTimeScale(1);
}

void UIUtil::SetImgFade(engine::Image& image, float alpha) {
  image.color.w = alpha;
}

bool UIUtil::RandomPercent(int percentage) {
  return engine::Engine::Current().random().Range(0, 100) < percentage;
}

// All or nothing: "3, 7" gives 3 and 7, while an empty text or a trailing comma leaves an empty
// piece and fails the whole list.
std::optional<std::vector<int>> UIUtil::JsonToIntList(std::string_view text, std::string* error) {
  std::vector<int> numbers;
  size_t begin = 0;
  for (;;) {
    const size_t comma = text.find(',', begin);
    const std::string_view piece = text.substr(
        begin, comma == std::string_view::npos ? std::string_view::npos : comma - begin);
    const std::optional<int> number = ParseDecimal(TrimSpaces(piece));
    if (!number) {
      if (error) {
        *error = "piece " + std::to_string(numbers.size() + 1) + " \"" + std::string(piece) +
                 "\" of \"" + std::string(text) + "\" is not an integer";
      }
      return std::nullopt;
    }
    numbers.push_back(*number);
    if (comma == std::string_view::npos) return numbers;
    begin = comma + 1;
  }
}

// Picks an outcome by weight and returns its number counted from 1. With weights 20, 30 and 50, a
// roll of 20 gives 1, 21 gives 2 and 51 gives 3. Weights that do not add up to exactly 100 give 1
// without using up a random draw.
int UIUtil::互斥事件发生概率分配机制(const std::vector<int>& weights) {
  int64_t sum = 0;
  for (int weight : weights) sum += weight;
  if (sum != 100) return 1;
  const int roll = engine::Engine::Current().random().Range(1, 101);
  int64_t total = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    total += weights[i];
    if (total >= roll) return static_cast<int>(i) + 1;
  }
  return 1;
}

engine::Color UIUtil::CreatColor(float r, float g, float b, float a) {
  // Alpha is scaled like the other channels, so opaque is 255, not 1.
  return engine::Color(r, g, b, a) / 255.0f;
}

std::string UIUtil::SetStringColor(std::string_view text, std::string_view hex) {
  std::string marked = "<color=#";
  marked.append(hex).append(">").append(text).append("</color>");
  return marked;
}

// With start 4 and interval 8, levels 4, 12 and 20 match. An interval of 0 or less leaves start as
// the only match.
bool UIUtil::起始关卡间隔关卡工具(int start, int interval, int current) {
  if (current < start) return false;
  if (current == start) return true;
  if (interval <= 0) return false;
  // In 64 bits: current - start overflows an int for far-apart extremes.
  const int64_t distance = static_cast<int64_t>(current) - start;
  if (distance < interval) return false;
  return distance % interval == 0;
}

bool UIUtil::判断是否存在这个持久化数据(std::string_view key) {
  return engine::Engine::Current().prefs().HasKey(key);
}

void UIUtil::写入一个持久化数据(std::string_view key) {
  // HasKey tests the key alone, so this text is a mere marker.
  engine::Engine::Current().prefs().SetString(key, "has");
}

}  // namespace game
