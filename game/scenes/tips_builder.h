#pragma once

namespace engine {
class World;
}

namespace game {

struct SceneContext;

// The tips overlay canvas (TipsUILogic with every widget of its view), the lucky wheel canvas
// (CircleDrawLogic, hidden until a boss level opens it) and CoroutineManager on the managers.
// Sets context.tipsCanvas and context.wheelCanvas and, when the level piece ran first, the
// matching canvases of GameManager.
void BuildTips(engine::World& world, SceneContext& context);

}  // namespace game
