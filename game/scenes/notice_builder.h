#pragma once

namespace engine {
class World;
}

namespace game {

// The notice toast on a canvas of its own above every other, hidden until it has news.
void BuildNoticeToast(engine::World& world);

}  // namespace game
