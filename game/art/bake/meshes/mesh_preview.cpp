/*
 * Renders meshes to PNG contact sheets in software with cairo. WriteMeshPreview splits the list
 * into sheets, WriteSheet lays out two cells per mesh, and DrawCell fills the triangles that
 * Project has turned, culled, lit and sorted from far to near. The projection is parallel, so size
 * on the sheet does not depend on distance.
 */
#include "game/art/bake/meshes/mesh_preview.h"

#include <algorithm>
#include <cmath>

#include <cairo.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "game/art/palette.h"

namespace game::art {
namespace {

constexpr int kCell = 220;
constexpr int kColumns = 8;
// Meshes per sheet, so a sheet stays small enough to look at whole.
constexpr size_t kMeshesPerSheet = 16;
// Pixels per world unit for meshes that fit; larger ones (the floor) are shrunk to fit.
constexpr float kPixelsPerUnit = 34;

struct View {
  float yaw = 0;
  float pitch = 28;
};

// A triangle ready to paint: corners in world units on the view plane, depth growing away from the
// viewer.
struct Projected {
  glm::vec2 corners[3];
  float depth = 0;
  glm::vec3 colour{0};
};

glm::vec3 Turn(const glm::vec3& p, float yawDegrees) {
  const float c = std::cos(glm::radians(yawDegrees)), s = std::sin(glm::radians(yawDegrees));
  return {c * p.x + s * p.z, p.y, -s * p.x + c * p.z};
}

// The slot-0 tint the game's materials give: the rank colour for a ninja's first run.
glm::vec3 RunTint(const engine::Mesh& mesh, size_t index) {
  // `index` counts entries in the triangle list, three per face, to match indexCount. A mesh with
  // fewer than two runs stays untinted.
  if (mesh.submeshes.size() < 2 || index >= mesh.submeshes[0].indexCount) return glm::vec3(1);
  const palette::Rgb rank = palette::kNinjaRanks[0];
  return {rank.red(), rank.green(), rank.blue()};
}

std::vector<Projected> Project(const engine::Mesh& mesh, const View& view) {
  const float pitch = glm::radians(view.pitch);
  // `forward` and `up` are perpendicular unit vectors. Pitch turns about x, so screen x is simply
  // the turned x; at 28 degrees `forward` is about (0, -0.47, 0.88).
  const glm::vec3 forward{0, -std::sin(pitch), std::cos(pitch)};
  const glm::vec3 up{0, std::cos(pitch), std::sin(pitch)};
  const glm::vec3 light =
      glm::normalize(glm::vec3(palette::kLightX, palette::kLightY, palette::kLightZ));
  std::vector<Projected> faces;
  for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    const glm::vec3 normal = Turn(mesh.normals[mesh.triangles[t]], view.yaw);
    // A normal along the view direction belongs to a face seen from behind.
    if (glm::dot(normal, forward) > 0) continue;
    Projected face;
    for (int k = 0; k < 3; ++k) {
      const glm::vec3 p = Turn(mesh.vertices[mesh.triangles[t + k]], view.yaw);
      face.corners[k] = {p.x, glm::dot(p, up)};
      face.depth += glm::dot(p, forward) / 3;
    }
    const glm::u8vec4 c = mesh.colors.empty() ? glm::u8vec4(255) : mesh.colors[mesh.triangles[t]];
    const float lit =
        palette::kAmbient + (1 - palette::kAmbient) * std::max(0.0f, glm::dot(normal, light));
    face.colour =
        glm::min(glm::vec3(c.x, c.y, c.z) / 255.0f * RunTint(mesh, t) * lit, glm::vec3(1));
    faces.push_back(face);
  }
  // With no depth buffer, far faces must be drawn first for near ones to cover them.
  std::sort(faces.begin(), faces.end(),
            [](const Projected& a, const Projected& b) { return a.depth > b.depth; });
  return faces;
}

void DrawCell(cairo_t* cr, const engine::Mesh& mesh, const View& view, double left, double top) {
  const std::vector<Projected> faces = Project(mesh, view);
  glm::vec2 low(1e9f), high(-1e9f);
  for (const Projected& face : faces) {
    for (const glm::vec2& p : face.corners) {
      low = glm::min(low, p);
      high = glm::max(high, p);
    }
  }
  const float extent = std::max(high.x - low.x, high.y - low.y);
  // A cell leaves 190 pixels for the mesh: 34 per unit up to an extent of about 5.6 units, but 19
  // for an extent of 10.
  const float scale = std::min(kPixelsPerUnit, (kCell - 30) / std::max(extent, 0.01f));
  const glm::vec2 centre = (low + high) / 2.0f;
  for (const Projected& face : faces) {
    for (int k = 0; k < 3; ++k) {
      const double x = left + kCell / 2.0 + (face.corners[k].x - centre.x) * scale;
      // Cairo's y grows downwards, hence the minus; the 8 pixels lift the mesh away from the
      // label.
      const double y = top + kCell / 2.0 - 8 - (face.corners[k].y - centre.y) * scale;
      k == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, face.colour.x, face.colour.y, face.colour.z);
    // The thin outline in the same colour hides the seams that antialiasing leaves between
    // neighbouring faces.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
  }
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
  cairo_move_to(cr, left + 6, top + kCell - 8);
  const std::string label = mesh.name() + " " + std::to_string(mesh.triangles.size() / 3) + "t h" +
                            std::to_string(high.y - low.y).substr(0, 3);
  cairo_show_text(cr, label.c_str());
}

bool WriteSheet(const std::filesystem::path& file, const engine::Mesh* meshes, size_t count,
                std::string* error) {
  const int cells = static_cast<int>(count) * 2;
  // Rounds up: 5 meshes need 10 cells, and (10 + 7) / 8 gives 2 rows.
  const int rows = (cells + kColumns - 1) / kColumns;
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kColumns * kCell, rows * kCell);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.86, 0.83, 0.76);
  cairo_paint(cr);
  cairo_set_font_size(cr, 12);
  for (size_t i = 0; i < count; ++i) {
    for (int turned = 0; turned < 2; ++turned) {
      const int cell = static_cast<int>(i) * 2 + turned;
      const View view = turned ? View{40, 12} : View{};
      DrawCell(cr, meshes[i], view, (cell % kColumns) * kCell, (cell / kColumns) * kCell);
    }
  }
  cairo_destroy(cr);
  // Cairo keeps errors in the surface, so one that could not be created is also reported here.
  const cairo_status_t status = cairo_surface_write_to_png(surface, file.string().c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    if (error) *error = file.string() + ": " + cairo_status_to_string(status);
    return false;
  }
  return true;
}

}  // namespace

bool WriteMeshPreview(const std::filesystem::path& folder, const std::vector<engine::Mesh>& meshes,
                      std::string* error) {
  // 40 meshes give sheets 0, 1 and 2 with 16, 16 and 8 of them. A failure leaves the earlier
  // sheets on disk.
  for (size_t first = 0; first < meshes.size(); first += kMeshesPerSheet) {
    const auto file = folder / ("meshes_" + std::to_string(first / kMeshesPerSheet) + ".png");
    if (!WriteSheet(file, meshes.data() + first, std::min(kMeshesPerSheet, meshes.size() - first),
                    error)) {
      return false;
    }
  }
  return true;
}

}  // namespace game::art
