#include "game/art/bake/meshes/world_meshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "game/art/bake/meshes/mesh_builder.h"
#include "game/art/map_worlds.h"
#include "game/art/mesh_names.h"

namespace game::art {
namespace {

using glm::vec2;
using glm::vec3;

constexpr float kPi = std::numbers::pi_v<float>;

// A small fixed random sequence, so every bake lays the scenery out alike.
class Scatter {
 public:
  explicit Scatter(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  }
  float Between(float low, float high) { return low + (high - low) * Next(); }

 private:
  uint32_t state_;
};

// Far scenery: flat painted cards standing across the view, unlit, each vertex its own colour
// so a card can fade into the haze at its foot. Only the camera sees them, from the near end.
class Backdrop {
 public:
  explicit Backdrop(int map) : mesh_(BackdropMeshName(map)), world_(worlds::kWorlds[map]) {}

  Rgba haze() const { return Colour(world_.horizon); }
  // `colour` seen through `amount` of the haze.
  Rgba Hazed(Rgba colour, float amount) const { return Mix(colour, haze(), amount); }

  void Triangle(vec3 a, vec3 b, vec3 c, Rgba ca, Rgba cb, Rgba cc) {
    const auto first = static_cast<uint32_t>(mesh_.vertices.size());
    // Unlit and seen from either side; the normal only follows the winding.
    const vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    for (const auto& [at, colour] : {std::pair{a, ca}, std::pair{b, cb}, std::pair{c, cc}}) {
      mesh_.vertices.push_back(at);
      mesh_.normals.push_back(normal);
      mesh_.colors.push_back(colour);
    }
    for (uint32_t i = 0; i < 3; ++i) mesh_.triangles.push_back(first + i);
  }
  // Corners counter-clockwise from the bottom left; the bottom pair takes `bottom`.
  void Quad(vec3 bl, vec3 br, vec3 tr, vec3 tl, Rgba bottom, Rgba top) {
    Triangle(bl, br, tr, bottom, bottom, top);
    Triangle(bl, tr, tl, bottom, top, top);
  }
  void Quad(vec3 bl, vec3 br, vec3 tr, vec3 tl, Rgba colour) {
    Quad(bl, br, tr, tl, colour, colour);
  }

  // A skyline at depth z: the ground under `ridge`'s (x, height) points filled down to `foot`,
  // where it is all haze. Each slope is lit from the left or shaded, as the one light falls.
  void Ridge(const std::vector<vec2>& ridge, float z, float foot, Rgba body, float haze) {
    for (size_t i = 0; i + 1 < ridge.size(); ++i) {
      const vec2 a = ridge[i], b = ridge[i + 1];
      const Rgba face = Hazed(Shade(body, b.y > a.y ? 1.12f : 0.9f), haze);
      Quad({a.x, foot, z}, {b.x, foot, z}, {b.x, b.y, z}, {a.x, a.y, z}, this->haze(), face);
    }
  }

  // Nearest cards first, so the depth test spares the software rasteriser the layers behind.
  engine::Mesh Build() && {
    const size_t count = mesh_.triangles.size() / 3;
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
      return mesh_.vertices[mesh_.triangles[a * 3]].z < mesh_.vertices[mesh_.triangles[b * 3]].z;
    });
    std::vector<uint32_t> sorted;
    sorted.reserve(mesh_.triangles.size());
    for (size_t i : order) {
      for (size_t k = 0; k < 3; ++k) sorted.push_back(mesh_.triangles[i * 3 + k]);
    }
    mesh_.triangles = std::move(sorted);
    return std::move(mesh_);
  }

 private:
  engine::Mesh mesh_;
  worlds::World world_;
};

// Rolling ground from x0 to x1: `bumps` smooth rises over `base`.
std::vector<vec2> Hills(float x0, float x1, float base, float rise, int bumps, uint32_t seed) {
  Scatter random(seed);
  std::vector<vec2> ridge;
  const int steps = bumps * 6;
  std::vector<float> phases(3);
  for (float& phase : phases) phase = random.Between(0, 2 * kPi);
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    const float wave = 0.55f * std::sin(t * bumps * 2 * kPi + phases[0]) +
                       0.3f * std::sin(t * bumps * 4.3f * kPi + phases[1]) +
                       0.15f * std::sin(t * bumps * 9.1f * kPi + phases[2]);
    ridge.emplace_back(x0 + (x1 - x0) * t, base + rise * (0.5f + 0.5f * wave));
  }
  return ridge;
}

// Peaks at the given (x, height) tops, each falling to `base` over `spread` to either side.
std::vector<vec2> Peaks(const std::vector<vec2>& tops, float base, float spread) {
  std::vector<vec2> ridge;
  for (size_t i = 0; i < tops.size(); ++i) {
    const vec2 top = tops[i];
    if (i == 0) ridge.emplace_back(top.x - spread * 2, base);
    ridge.emplace_back(top.x - spread * 0.45f, base + (top.y - base) * 0.5f);
    ridge.push_back(top);
    ridge.emplace_back(top.x + spread * 0.4f, base + (top.y - base) * 0.45f);
    const float next = i + 1 < tops.size() ? tops[i + 1].x : top.x + spread * 2;
    ridge.emplace_back((top.x + next) / 2, base);
  }
  return ridge;
}

// The white of the peaks' tops: a cap over the upper part of each peak.
void SnowCaps(Backdrop& b, const std::vector<vec2>& tops, float base, float spread, float z,
              float haze) {
  const Rgba snow = b.Hazed(Rgba{255, 255, 255, 255}, haze);
  const Rgba shade = b.Hazed(Rgba{214, 228, 244, 255}, haze);
  for (const vec2& top : tops) {
    const float drop = (top.y - base) * 0.32f;
    const float h = top.y - drop;
    const float left = top.x - spread * 0.45f * 0.32f / 0.5f;
    const float right = top.x + spread * 0.4f * 0.32f / 0.55f;
    const float zCap = z - 0.5f;
    b.Triangle({left, h, zCap}, {top.x, h - drop * 0.35f, zCap}, {top.x, top.y, zCap}, snow, snow,
               snow);
    b.Triangle({top.x, h - drop * 0.35f, zCap}, {right, h, zCap}, {top.x, top.y, zCap}, shade,
               shade, shade);
  }
}

// Low enough to meet the floor's fogged end for a camera somewhat higher than today's, and no
// lower: the feet behind the floor still cost the rasteriser its depth tests.
constexpr float kFoot = -14;

void GroveBackdrop(Backdrop& b) {
  b.Ridge(Hills(-260, 260, 4, 14, 5, 11), 420, kFoot, Rgba{96, 160, 140, 255}, 0.6f);
  b.Ridge(Hills(-200, 200, -2, 10, 7, 12), 260, kFoot, Rgba{86, 150, 92, 255}, 0.45f);
  // Bamboo stands: tall stalks in clumps, their leaves in darker sprays at the top.
  Scatter random(13);
  const Rgba stalk = Colour(palette::kMaps[0].main);
  const Rgba leaves = Colour(palette::kMaps[0].accent);
  for (float x = -140; x < 140; x += random.Between(9, 16)) {
    const float z = random.Between(150, 190);
    const float haze = 0.15f + (z - 150) / 40 * 0.15f;
    const int stalks = 3 + static_cast<int>(random.Between(0, 3));
    for (int s = 0; s < stalks; ++s) {
      // Most stalks stop short of the sky; a few tall ones run out of the view.
      const float tall = s == 0 && random.Next() < 0.3f ? 12.0f : 0.0f;
      const float sx = x + random.Between(-3, 3), height = random.Between(8, 19) + tall;
      const float lean = random.Between(-1.5f, 1.5f), w = 0.55f;
      const Rgba colour = b.Hazed(Shade(stalk, random.Between(0.8f, 1.05f)), haze);
      b.Quad({sx - w, kFoot, z}, {sx + w, kFoot, z}, {sx + w + lean, height, z},
             {sx - w + lean, height, z}, b.haze(), colour);
      for (int leaf = 0; leaf < 2; ++leaf) {
        const float ly = height - random.Between(0, 8);
        const float lx = sx + lean * ly / height;
        const float reach = random.Between(2.5f, 4.5f) * (leaf % 2 == 0 ? -1.0f : 1.0f);
        const Rgba tint = b.Hazed(Shade(leaves, random.Between(0.8f, 1.1f)), haze);
        b.Triangle({lx, ly, z - 0.2f}, {lx + reach, ly + 1.2f, z - 0.2f},
                   {lx + reach * 0.9f, ly - 0.8f, z - 0.2f}, tint, tint, tint);
      }
    }
  }
}

// Tiered roofs with eaves that turn up at the ends, over red lacquer walls.
void Pagoda(Backdrop& b, float x, float z, float width, int tiers, float haze) {
  const Rgba roof = b.Hazed(Rgba{58, 48, 66, 255}, haze);
  const Rgba edge = b.Hazed(Rgba{90, 76, 96, 255}, haze);
  const Rgba wall = b.Hazed(Colour(palette::kMaps[1].accent), haze);
  const Rgba stone = b.Hazed(Colour(palette::kMaps[1].main), haze);
  b.Quad({x - width * 0.6f, kFoot, z}, {x + width * 0.6f, kFoot, z}, {x + width * 0.6f, 1, z},
         {x - width * 0.6f, 1, z}, b.haze(), stone);
  float y = 1, w = width;
  for (int tier = 0; tier < tiers; ++tier) {
    const float storey = 3.0f - tier * 0.3f;
    b.Quad({x - w * 0.35f, y, z}, {x + w * 0.35f, y, z}, {x + w * 0.35f, y + storey, z},
           {x - w * 0.35f, y + storey, z}, wall);
    y += storey;
    const float eave = w * 0.62f, lift = 1.2f, thick = 1.0f;
    b.Quad({x - eave, y + lift * 0.4f, z - 0.3f}, {x + eave, y + lift * 0.4f, z - 0.3f},
           {x + w * 0.3f, y + thick + 0.8f, z - 0.3f}, {x - w * 0.3f, y + thick + 0.8f, z - 0.3f},
           roof);
    b.Triangle({x - eave, y + lift * 0.4f, z - 0.35f}, {x - eave + 2, y + lift * 0.4f, z - 0.35f},
               {x - eave - 0.8f, y + lift + 0.8f, z - 0.35f}, edge, edge, edge);
    b.Triangle({x + eave, y + lift * 0.4f, z - 0.35f}, {x + eave - 2, y + lift * 0.4f, z - 0.35f},
               {x + eave + 0.8f, y + lift + 0.8f, z - 0.35f}, edge, edge, edge);
    y += thick + 0.8f;
    w *= 0.78f;
  }
  b.Quad({x - 0.3f, y, z}, {x + 0.3f, y, z}, {x + 0.2f, y + 3, z}, {x - 0.2f, y + 3, z}, roof);
}

// The gate: two posts, the lower beam through them, the dark top beam curving up at its ends.
void Gate(Backdrop& b, float x, float z, float span, float height) {
  const Rgba lacquer = b.Hazed(Colour(palette::kMaps[1].accent), 0.12f);
  const Rgba dark = b.Hazed(Rgba{40, 30, 40, 255}, 0.12f);
  const float post = span * 0.06f;
  for (float side : {-1.0f, 1.0f}) {
    const float px = x + side * span * 0.36f;
    b.Quad({px - post, kFoot, z}, {px + post, kFoot, z}, {px + post * 0.8f, height, z},
           {px - post * 0.8f, height, z}, b.haze(), lacquer);
  }
  const float nuki = height * 0.72f;
  b.Quad({x - span * 0.47f, nuki, z - 0.2f}, {x + span * 0.47f, nuki, z - 0.2f},
         {x + span * 0.47f, nuki + post * 1.3f, z - 0.2f},
         {x - span * 0.47f, nuki + post * 1.3f, z - 0.2f}, lacquer);
  b.Quad({x - span * 0.46f, height - 0.4f, z - 0.2f}, {x + span * 0.46f, height - 0.4f, z - 0.2f},
         {x + span * 0.46f, height + post * 1.1f, z - 0.2f},
         {x - span * 0.46f, height + post * 1.1f, z - 0.2f}, lacquer);
  const float top = height + post * 1.1f;
  const int pieces = 8;
  for (int i = 0; i < pieces; ++i) {
    const float t0 = static_cast<float>(i) / pieces * 2 - 1,
                t1 = static_cast<float>(i + 1) / pieces * 2 - 1;
    const float x0 = x + t0 * span * 0.58f, x1 = x + t1 * span * 0.58f;
    const float lift0 = t0 * t0 * t0 * t0 * post * 2.2f, lift1 = t1 * t1 * t1 * t1 * post * 2.2f;
    b.Quad({x0, top + lift0, z - 0.4f}, {x1, top + lift1, z - 0.4f},
           {x1, top + lift1 + post * 1.4f, z - 0.4f}, {x0, top + lift0 + post * 1.4f, z - 0.4f},
           dark);
  }
}

void TempleBackdrop(Backdrop& b) {
  b.Ridge(Peaks({{-150, 24}, {-60, 19}, {40, 27}, {150, 22}}, 0, 70), 440, kFoot,
          Rgba{122, 92, 138, 255}, 0.55f);
  b.Ridge(Hills(-200, 200, 0, 10, 6, 21), 280, kFoot, Rgba{110, 84, 96, 255}, 0.45f);
  // Trees clumped round the halls, so their roofs stand out against them.
  Scatter random(22);
  const Rgba pine = Rgba{70, 84, 70, 255};
  for (float x = -150; x < 150; x += random.Between(7, 12)) {
    const float z = random.Between(205, 225), h = random.Between(8, 15);
    const Rgba tint = b.Hazed(Shade(pine, random.Between(0.85f, 1.1f)), 0.35f);
    b.Triangle({x - 5, kFoot, z}, {x + 5, kFoot, z}, {x, h, z}, b.haze(), b.haze(), tint);
    b.Triangle({x - 4.5f, h * 0.35f, z - 0.1f}, {x + 4.5f, h * 0.35f, z - 0.1f}, {x, h, z - 0.1f},
               tint, tint, tint);
  }
  Pagoda(b, -52, 190, 20, 3, 0.25f);
  Pagoda(b, 58, 175, 16, 4, 0.22f);
  Pagoda(b, 150, 200, 18, 2, 0.3f);
  Pagoda(b, -150, 185, 18, 2, 0.3f);
  Gate(b, 0, 150, 22, 11);
}

void SnowBackdrop(Backdrop& b) {
  const std::vector<vec2> far = {{-230, 22}, {-120, 28}, {-20, 23}, {90, 30}, {200, 24}};
  b.Ridge(Peaks(far, 0, 70), 460, kFoot, Colour(palette::kMaps[2].accent), 0.35f);
  SnowCaps(b, far, 0, 70, 460, 0.3f);
  const std::vector<vec2> near = {{-110, 17}, {-35, 12}, {50, 19}, {140, 14}};
  b.Ridge(Peaks(near, -6, 40), 280, kFoot, Rgba{122, 150, 186, 255}, 0.25f);
  SnowCaps(b, near, -6, 40, 280, 0.2f);
  // Dark firs at the foot of the peaks, their tips powdered white.
  Scatter random(31);
  const Rgba fir = Rgba{46, 82, 84, 255};
  for (float x = -130; x < 130; x += random.Between(4, 9)) {
    const float z = random.Between(160, 185), h = random.Between(6, 13);
    const Rgba tint = b.Hazed(Shade(fir, random.Between(0.85f, 1.1f)), 0.3f);
    const Rgba snow = b.Hazed(Rgba{250, 252, 255, 255}, 0.25f);
    b.Triangle({x - 2.6f, kFoot, z}, {x + 2.6f, kFoot, z}, {x, h, z}, b.haze(), b.haze(), tint);
    b.Triangle({x - 2.6f, h * 0.2f, z - 0.1f}, {x + 2.6f, h * 0.2f, z - 0.1f}, {x, h, z - 0.1f},
               tint, tint, tint);
    b.Triangle({x - 0.9f, h * 0.72f, z - 0.2f}, {x + 0.9f, h * 0.72f, z - 0.2f}, {x, h, z - 0.2f},
               snow, snow, snow);
  }
}

// The cone, lava running from its crater, its glow and the smoke above it.
void Volcano(Backdrop& b, float x, float z, float height, float width) {
  const Rgba basalt = b.Hazed(Colour(palette::kMaps[3].main), 0.2f);
  const Rgba lava = Colour(palette::kMaps[3].accent);
  const Rgba gold = Colour(palette::kGold);
  const float crater = width * 0.09f;
  b.Ridge({{x - width, -8},
           {x - width * 0.45f, height * 0.45f},
           {x - crater, height},
           {x + crater, height * 0.97f},
           {x + width * 0.5f, height * 0.4f},
           {x + width, -8}},
          z, kFoot, Colour(palette::kMaps[3].main), 0.2f);
  // The glow: a fan round the crater from lava gold to the sky's own dusk, opaque, so it costs
  // no blending; then the rivers down the flanks.
  const Rgba dusk = Colour(worlds::kWorlds[3].skyTop);
  const vec3 mouth{x, height + 0.5f, z + 0.5f};
  for (int i = 0; i < 10; ++i) {
    const float a0 = kPi * i / 10, a1 = kPi * (i + 1) / 10;
    const float r = width * 0.16f;
    b.Triangle(mouth, {x + r * std::cos(a0), height + r * 0.4f * std::sin(a0), z + 0.5f},
               {x + r * std::cos(a1), height + r * 0.4f * std::sin(a1), z + 0.5f}, lava,
               Mix(lava, dusk, 0.85f), Mix(lava, dusk, 0.85f));
  }
  b.Quad({x - crater, height - 0.6f, z - 0.3f}, {x + crater, height - 0.9f, z - 0.3f},
         {x + crater, height + 0.3f, z - 0.3f}, {x - crater, height + 0.3f, z - 0.3f}, lava, gold);
  Scatter random(41);
  for (int river = 0; river < 5; ++river) {
    const float side = river % 2 == 0 ? -1.0f : 1.0f;
    float rx = x + random.Between(-crater, crater) * 0.8f, ry = height;
    const float slope = random.Between(0.45f, 0.9f);
    for (int step = 0; step < 4; ++step) {
      const float nx = rx + side * random.Between(3, 7) * slope * 2;
      const float ny = ry - random.Between(3, 6);
      const float w = 0.9f - step * 0.15f;
      b.Quad({nx - w, ny, z - 0.2f}, {nx + w, ny, z - 0.2f}, {rx + w, ry, z - 0.2f},
             {rx - w, ry, z - 0.2f}, Mix(lava, basalt, 0.15f + step * 0.2f),
             Mix(gold, lava, 0.3f + step * 0.15f));
      rx = nx;
      ry = ny;
      if (ry < 0) break;
    }
  }
  // Smoke: puffs widening as they climb and drift, dark at the top, lit by the glow below.
  const Rgba smoke = Rgba{92, 70, 66, 255};
  for (int puff = 0; puff < 7; ++puff) {
    const float t = static_cast<float>(puff) / 6;
    const float px = x + t * t * 30 + random.Between(-2, 2);
    const float py = height + 4 + t * 34;
    const float r = 4 + t * 9;
    const Rgba lit = Mix(Mix(smoke, lava, 0.35f * (1 - t)), dusk, t * 0.4f);
    const int sides = 9;
    for (int i = 0; i < sides; ++i) {
      const float a0 = 2 * kPi * i / sides, a1 = 2 * kPi * (i + 1) / sides;
      const float w0 = 1 + 0.18f * std::sin(a0 * 3 + puff),
                  w1 = 1 + 0.18f * std::sin(a1 * 3 + puff);
      b.Triangle(
          {px, py, z + 1 + puff * 0.1f},
          {px + r * w0 * std::cos(a0), py + r * 0.8f * w0 * std::sin(a0), z + 1 + puff * 0.1f},
          {px + r * w1 * std::cos(a1), py + r * 0.8f * w1 * std::sin(a1), z + 1 + puff * 0.1f}, lit,
          Mix(lit, dusk, 0.25f), Mix(lit, dusk, 0.25f));
    }
  }
}

void VolcanoBackdrop(Backdrop& b) {
  b.Ridge(Hills(-280, 280, -4, 8, 4, 51), 440, kFoot, Rgba{70, 40, 44, 255}, 0.5f);
  Volcano(b, 25, 260, 9, 80);
  b.Ridge(Hills(-200, 200, -6, 8, 8, 52), 200, kFoot, Rgba{60, 34, 32, 255}, 0.3f);
  // Embers along the near ridge: lava breaking through the basalt.
  Scatter random(53);
  const Rgba lava = Colour(palette::kMaps[3].accent);
  for (int i = 0; i < 14; ++i) {
    const float x = random.Between(-150, 150), y = random.Between(-6, -1);
    b.Triangle({x - 2.5f, y, 199}, {x + 2.5f, y, 199}, {x, y + random.Between(1, 2.5f), 199},
               Mix(lava, b.haze(), 0.4f), Mix(lava, b.haze(), 0.4f), lava);
  }
}

// Props beside the floor: lit and fogged like the field, laid out in 50-unit repeats so the
// floor's snap back to its origin continues them as it does its pattern.
constexpr float kPropRepeat = 50;
constexpr float kPropsFrom = -50;
constexpr float kPropsTo = 150;
// In the floor's coordinates, the stretch that can ever be seen short of the whole fog: the
// floor stands from its origin to 50 behind it; past it the props are only vertices to shade.
constexpr float kPropsSeenFrom = -15;
constexpr float kPropsSeenTo = 130;

// Each prop is a few dozen faces: the software rasteriser shades every vertex of the strip each
// frame, seen or not.
void BambooClump(MeshBuilder& m, vec3 at, Scatter& random, float scale) {
  const Rgba green = Colour(palette::kMaps[0].main), dark = Colour(palette::kMaps[0].accent);
  for (int s = 0; s < 3; ++s) {
    const vec3 base = at + vec3(random.Between(-1, 1), 0, random.Between(-1, 1)) * scale;
    const float h = random.Between(4.5f, 8) * scale;
    const Rgba tint = Shade(green, random.Between(0.85f, 1.1f));
    m.Cylinder({base + vec3(0, h / 2, 0), vec3(0.5f, h, 0.5f) * vec3(scale, 1, scale),
                vec3(random.Between(-6, 6), 45, random.Between(-6, 6))},
               4, [tint, dark](const vec3& u) { return u.y > 0.45f ? dark : tint; });
    // Leaves: single blades off the upper stalk, drooping outward.
    for (int leaf = 0; leaf < 2; ++leaf) {
      const float yaw = glm::radians(random.Between(0, 360)), y = h * random.Between(0.6f, 1.0f);
      const vec3 out(std::sin(yaw), 0, std::cos(yaw)), across(std::cos(yaw), 0, -std::sin(yaw));
      const vec3 root = base + vec3(0, y, 0);
      const vec3 tip = root + (out * 2.4f + vec3(0, -0.9f, 0)) * scale;
      m.Triangle(root + across * 0.35f * scale, root - across * 0.35f * scale, tip,
                 Shade(dark, random.Between(0.9f, 1.25f)));
    }
  }
}

void StoneLantern(MeshBuilder& m, vec3 at, Scatter& random, float scale) {
  const Rgba stone = Colour(palette::kMaps[1].main);
  const Rgba dark = Shade(stone, 0.75f);
  const Rgba glow = Colour(palette::kGold);
  const float s = scale * random.Between(0.9f, 1.15f);
  m.Box({at + vec3(0, 0.3f, 0) * s, vec3(1.8f, 0.6f, 1.8f) * s}, Solid(dark));
  m.Box({at + vec3(0, 1.6f, 0) * s, vec3(0.6f, 2.0f, 0.6f) * s}, Solid(stone));
  m.Box({at + vec3(0, 3.2f, 0) * s, vec3(1.2f, 1.2f, 1.2f) * s},
        [stone, glow](const vec3& u) { return std::abs(u.y) < 0.45f ? glow : stone; });
  m.Cylinder({at + vec3(0, 4.2f, 0) * s, vec3(2.6f, 0.8f, 2.6f) * s, vec3(0, 45, 0)}, 4,
             Solid(dark), 0.15f);
}

void RedPosts(MeshBuilder& m, vec3 at, Scatter& random, float scale) {
  const Rgba lacquer = Colour(palette::kMaps[1].accent);
  const int posts = 3 + static_cast<int>(random.Between(0, 1.99f));
  for (int i = 0; i < posts; ++i) {
    m.Box({at + vec3(0, 1.1f, i * 1.8f) * scale, vec3(0.35f, 2.2f, 0.35f) * scale}, Solid(lacquer));
  }
  m.Box({at + vec3(0, 1.8f, (posts - 1) * 0.9f) * scale,
         vec3(0.25f, 0.25f, (posts - 1) * 1.8f + 0.4f) * scale},
        Solid(Shade(lacquer, 0.7f)));
}

void SnowPine(MeshBuilder& m, vec3 at, Scatter& random, float scale) {
  const Rgba fir{52, 96, 92, 255}, snow{246, 250, 255, 255}, bark{110, 82, 66, 255};
  const float s = scale * random.Between(0.8f, 1.25f);
  m.Box({at + vec3(0, 0.6f, 0) * s, vec3(0.5f, 1.2f, 0.5f) * s}, Solid(bark));
  for (int tier = 0; tier < 2; ++tier) {
    const float y = 1.2f + tier * 2.0f, w = 3.4f - tier * 1.1f;
    m.Cone({at + vec3(0, y + 1.4f, 0) * s, vec3(w, 3.0f, w) * s}, 6,
           [fir, snow](const vec3& u) { return u.y > 0.1f ? snow : fir; });
  }
}

void SnowMound(MeshBuilder& m, vec3 at, Scatter& random, float scale) {
  const Rgba snow = Colour(palette::kMaps[2].main);
  m.Sphere({at, vec3(random.Between(2.5f, 4), 1.2f, random.Between(2, 3)) * scale}, 6, 3,
           Solid(snow));
  m.Box({at + vec3(0.6f, 0.5f, 0.4f) * scale, vec3(0.9f, 1.0f, 0.8f) * scale, vec3(10, 30, 5)},
        Solid(Rgba{150, 170, 196, 255}));
}

void LavaRock(MeshBuilder& m, vec3 at, Scatter& random, float scale) {
  const Rgba basalt = Shade(Colour(palette::kMaps[3].main), 1.25f);
  const Rgba lava = Colour(palette::kMaps[3].accent);
  const float s = scale * random.Between(0.8f, 1.3f);
  const vec3 turn(6, random.Between(0, 90), -4);
  m.Box({at + vec3(0, 0.8f, 0) * s, vec3(2.2f, 1.6f, 1.9f) * s, turn}, Solid(basalt));
  // A glowing seam round the rock's middle, just proud of its faces.
  m.Box({at + vec3(0, 0.7f, 0) * s, vec3(2.3f, 0.14f, 2.0f) * s, turn}, Solid(lava));
  m.Box({at + vec3(1.1f, 0.5f, 0.7f) * s, vec3(1.2f, 1.0f, 1.1f) * s, vec3(-12, 40, 10)},
        Solid(Shade(basalt, 0.85f)));
}

void EmberVent(MeshBuilder& m, vec3 at, Scatter& random, float scale) {
  const Rgba basalt = Shade(Colour(palette::kMaps[3].main), 1.15f);
  const Rgba lava = Colour(palette::kMaps[3].accent), gold = Colour(palette::kGold);
  const float s = scale * random.Between(0.9f, 1.2f);
  m.Cylinder({at + vec3(0, 0.8f, 0) * s, vec3(2.6f, 1.6f, 2.6f) * s}, 6, Solid(basalt), 0.45f);
  m.Cylinder({at + vec3(0, 1.62f, 0) * s, vec3(1.0f, 0.05f, 1.0f) * s}, 6,
             [lava, gold](const vec3& u) { return u.y > 0 ? gold : lava; });
}

using PropMaker = void (*)(MeshBuilder&, vec3, Scatter&, float);

struct PropSet {
  PropMaker near;
  PropMaker far;
  // The size beside the field; farther out they stand a little larger.
  float scale;
};

constexpr std::array<PropSet, 4> kPropSets = {
    PropSet{BambooClump, BambooClump, 0.7f}, PropSet{StoneLantern, RedPosts, 0.8f},
    PropSet{SnowPine, SnowMound, 0.8f}, PropSet{LavaRock, EmberVent, 1.2f}};

// A prop out of sight is still made into a throwaway mesh, so the random draws stay in step
// and every repeat keeps the same layout.
void MakeIfSeen(MeshBuilder& m, PropMaker make, vec3 at, Scatter& random, float scale) {
  if (at.z >= kPropsSeenFrom && at.z <= kPropsSeenTo) {
    make(m, at, random, scale);
    return;
  }
  MeshBuilder unseen("unseen");
  make(unseen, at, random, scale);
}

}  // namespace

engine::Mesh MakeBackdrop(int map) {
  Backdrop b(map);
  switch (map) {
    case 0:
      GroveBackdrop(b);
      break;
    case 1:
      TempleBackdrop(b);
      break;
    case 2:
      SnowBackdrop(b);
      break;
    default:
      VolcanoBackdrop(b);
      break;
  }
  return std::move(b).Build();
}

engine::Mesh MakeSideProps(int map) {
  MeshBuilder m(SidePropsMeshName(map));
  const PropSet& set = kPropSets[static_cast<size_t>(map)];
  // One repeat's layout, then copies of it: the same seed every repeat.
  for (float repeat = kPropsFrom; repeat < kPropsTo; repeat += kPropRepeat) {
    Scatter random(61 + static_cast<uint32_t>(map));
    for (float side : {-1.0f, 1.0f}) {
      // One beside the field, of either kind...
      const float besideZ = repeat + random.Between(2, 22);
      const float besideX = side * random.Between(11.5f, 15);
      const PropMaker beside = random.Next() < 0.6f ? set.near : set.far;
      MakeIfSeen(m, beside, {besideX, 0, besideZ}, random, set.scale);
      // ...and one farther out, larger, where the view widens.
      const float outerZ = repeat + random.Between(27, 47);
      const float outerX = side * random.Between(20, 27);
      MakeIfSeen(m, set.far, {outerX, 0, outerZ}, random, set.scale * 1.15f);
    }
  }
  return std::move(m).Build();
}

}  // namespace game::art
