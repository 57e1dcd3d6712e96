/*
 * Turns a list of meshes into one byte buffer and back. The layout is magic, version and mesh
 * count, then for each mesh its name, five counts and its arrays, in an order that WriteMesh and
 * ReadMesh must share. Flaw holds the rules for a sound mesh and runs before a mesh is serialised
 * and after one is parsed. Both entry points commit last: the writer opens its file only when
 * every mesh has passed, and the reader replaces the caller's list only when the whole file is
 * accepted.
 */
#include "engine/render/mesh_file.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <unordered_set>

namespace engine {
namespace {

// "DDMS", then the version: a reader refuses versions it does not know rather than guessing.
constexpr std::array<uint8_t, 4> kMagic{'D', 'D', 'M', 'S'};
// The reader accepts only an exact match, so a change to the layout needs a new number here.
constexpr uint32_t kVersion = 1;
// Longer names than this are damage, not a mesh.
constexpr uint32_t kMaxNameLength = 256;

// Little-endian whatever the machine, so a file baked on one host loads on any other.
class ByteWriter {
 public:
  // Low byte first: 0x01020304 goes out as 04 03 02 01.
  void U32(uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(uint8_t(value >> shift));
  }
  // The bit pattern is stored as it is, so a float comes back exactly, with no rounding through
  // text.
  void F32(float value) { U32(std::bit_cast<uint32_t>(value)); }
  void U8(uint8_t value) { bytes_.push_back(value); }
  void Bytes(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// Every read checks what is left, so a truncated file ends with a reason, never past the end.
class ByteReader {
 public:
  explicit ByteReader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

  // Each read tests this before it moves at_, so at_ stays within the size and the unsigned
  // subtraction cannot wrap.
  size_t left() const { return bytes_.size() - at_; }
  bool U32(uint32_t& value) {
    if (left() < 4) return false;
    value = 0;
    // The cast comes before the shift, so a high byte moved up by 24 does not land in the sign bit
    // of an int.
    for (int i = 0; i < 4; ++i) value |= uint32_t(bytes_[at_ + i]) << (8 * i);
    at_ += 4;
    return true;
  }
  bool F32(float& value) {
    uint32_t raw = 0;
    if (!U32(raw)) return false;
    value = std::bit_cast<float>(raw);
    return true;
  }
  bool U8(uint8_t& value) {
    if (left() < 1) return false;
    value = bytes_[at_++];
    return true;
  }
  bool Text(size_t length, std::string& text) {
    // The length is compared with what is left rather than added to at_, so a huge length cannot
    // overflow the test.
    if (left() < length) return false;
    text.assign(reinterpret_cast<const char*>(bytes_.data() + at_), length);
    at_ += length;
    return true;
  }

 private:
  // Held by reference: the byte vector must outlive the reader and keep its contents meanwhile.
  const std::vector<uint8_t>& bytes_;
  size_t at_ = 0;
};

// Returns false so that a caller can report and leave in one statement; a null error drops the
// reason.
bool Fail(std::string* error, const std::string& reason) {
  if (error) *error = reason;
  return false;
}

bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(const glm::vec2& v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

// What is wrong with a mesh's arrays, or nothing: the same rules bind the writer and the reader,
// so the baker cannot write a file the game would refuse.
std::optional<std::string> Flaw(const Mesh& mesh) {
  const size_t vertexCount = mesh.vertices.size();
  if (mesh.name().empty()) return "a mesh without a name";
  if (mesh.name().size() > kMaxNameLength) return "name longer than 256 bytes";
  if (mesh.normals.size() != vertexCount) return "normal count differs from vertex count";
  if (!mesh.uvs.empty() && mesh.uvs.size() != vertexCount) {
    return "uv count differs from vertex count";
  }
  if (!mesh.colors.empty() && mesh.colors.size() != vertexCount) {
    return "colour count differs from vertex count";
  }
  if (mesh.triangles.size() % 3 != 0) return "index count is not a multiple of 3";
  // The size checks above must come first, because this loop indexes normals and uvs by vertex
  // number.
  for (size_t i = 0; i < vertexCount; ++i) {
    if (!Finite(mesh.vertices[i]) || !Finite(mesh.normals[i]) ||
        (!mesh.uvs.empty() && !Finite(mesh.uvs[i]))) {
      return "vertex " + std::to_string(i) + " is not a finite number";
    }
  }
  for (size_t i = 0; i < mesh.triangles.size(); ++i) {
    // A mesh without vertices can have no triangles, since even index 0 fails here; a mesh with
    // both arrays empty passes.
    if (mesh.triangles[i] >= vertexCount) {
      return "index " + std::to_string(mesh.triangles[i]) + " at " + std::to_string(i) +
             " is past its " + std::to_string(vertexCount) + " vertices";
    }
  }
  for (size_t i = 0; i < mesh.submeshes.size(); ++i) {
    const Mesh::Submesh& run = mesh.submeshes[i];
    // The sum is taken in 64 bits: a run starting at 4294967292 with 6 indices would wrap to 2 in
    // 32 bits and pass.
    if (run.firstIndex % 3 != 0 || run.indexCount % 3 != 0 ||
        uint64_t(run.firstIndex) + run.indexCount > mesh.triangles.size()) {
      return "sub-mesh run " + std::to_string(i) + " does not lie on whole triangles";
    }
  }
  return std::nullopt;
}

void WriteMesh(ByteWriter& out, const Mesh& mesh) {
  out.U32(uint32_t(mesh.name().size()));
  out.Bytes(mesh.name());
  // Normals get no count of their own, as Flaw has already made sure there is one per vertex.
  out.U32(uint32_t(mesh.vertices.size()));
  out.U32(uint32_t(mesh.uvs.size()));
  out.U32(uint32_t(mesh.colors.size()));
  out.U32(uint32_t(mesh.triangles.size()));
  out.U32(uint32_t(mesh.submeshes.size()));
  for (const glm::vec3& v : mesh.vertices) {
    for (int c = 0; c < 3; ++c) out.F32(v[c]);
  }
  for (const glm::vec3& n : mesh.normals) {
    for (int c = 0; c < 3; ++c) out.F32(n[c]);
  }
  for (const glm::vec2& uv : mesh.uvs) {
    out.F32(uv.x);
    out.F32(uv.y);
  }
  for (const glm::u8vec4& color : mesh.colors) {
    for (int c = 0; c < 4; ++c) out.U8(color[c]);
  }
  for (uint32_t index : mesh.triangles) out.U32(index);
  for (const Mesh::Submesh& run : mesh.submeshes) {
    out.U32(run.firstIndex);
    out.U32(run.indexCount);
  }
}

struct MeshCounts {
  uint32_t vertices = 0, uvs = 0, colors = 0, indices = 0, submeshes = 0;

  // Bytes the arrays take, to refuse a count the file cannot hold before allocating for it.
  uint64_t bytes() const {
    // The 24 covers a position and a normal of 12 bytes each. Four vertices with uvs, no colours,
    // six indices and one run need 96 + 32 + 24 + 8 = 160 bytes. The 64-bit products leave room
    // for the largest counts.
    return uint64_t(vertices) * 24 + uint64_t(uvs) * 8 + uint64_t(colors) * 4 +
           uint64_t(indices) * 4 + uint64_t(submeshes) * 8;
  }
};

// Allocates before it reads, so the count must have been checked against the bytes left.
bool ReadVec3s(ByteReader& in, uint32_t count, std::vector<glm::vec3>& into) {
  into.resize(count);
  for (glm::vec3& v : into) {
    if (!in.F32(v.x) || !in.F32(v.y) || !in.F32(v.z)) return false;
  }
  return true;
}

// One mesh; false with `reason` when its header or arrays do not add up.
bool ReadMesh(ByteReader& in, std::vector<Mesh>& meshes, std::string& reason) {
  uint32_t nameLength = 0;
  std::string name;
  // The comma expression sets the reason and then yields false as the return value.
  if (!in.U32(nameLength)) return (reason = "cut short in a mesh name"), false;
  if (nameLength == 0 || nameLength > kMaxNameLength) {
    return (reason = "mesh name length " + std::to_string(nameLength) + " is out of range"), false;
  }
  if (!in.Text(nameLength, name)) return (reason = "cut short in a mesh name"), false;
  const std::string where = "mesh " + name + ": ";
  MeshCounts counts;
  if (!in.U32(counts.vertices) || !in.U32(counts.uvs) || !in.U32(counts.colors) ||
      !in.U32(counts.indices) || !in.U32(counts.submeshes)) {
    return (reason = where + "cut short in its counts"), false;
  }
  // This must stay ahead of the resizes below, or a damaged count could ask for gigabytes. Spare
  // bytes are fine here, as further meshes may follow.
  if (counts.bytes() > in.left()) {
    return (reason = where + "cut short: its arrays need " + std::to_string(counts.bytes()) +
                     " bytes, " + std::to_string(in.left()) + " are left"),
           false;
  }
  Mesh mesh(name);
  bool whole =
      ReadVec3s(in, counts.vertices, mesh.vertices) && ReadVec3s(in, counts.vertices, mesh.normals);
  mesh.uvs.resize(counts.uvs);
  // Once a read fails, whole stays false and the short circuit keeps the remaining loops from
  // touching the reader.
  for (glm::vec2& uv : mesh.uvs) whole = whole && in.F32(uv.x) && in.F32(uv.y);
  mesh.colors.resize(counts.colors);
  for (glm::u8vec4& color : mesh.colors) {
    for (int c = 0; c < 4; ++c) whole = whole && in.U8(color[c]);
  }
  mesh.triangles.resize(counts.indices);
  for (uint32_t& index : mesh.triangles) whole = whole && in.U32(index);
  mesh.submeshes.resize(counts.submeshes);
  for (Mesh::Submesh& run : mesh.submeshes) {
    whole = whole && in.U32(run.firstIndex) && in.U32(run.indexCount);
  }
  if (!whole) return (reason = where + "cut short in its arrays"), false;
  // All bytes can be present and still hold an index past the vertices or a NaN, so the content is
  // checked separately from the length.
  if (const auto flaw = Flaw(mesh)) return (reason = where + *flaw), false;
  meshes.push_back(std::move(mesh));
  return true;
}

bool ReadAll(const std::filesystem::path& file, std::vector<uint8_t>& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

bool WriteMeshFile(const std::filesystem::path& file, const std::vector<Mesh>& meshes,
                   std::string* error) {
  const std::string where = file.string() + ": ";
  ByteWriter out;
  for (uint8_t byte : kMagic) out.U8(byte);
  out.U32(kVersion);
  out.U32(uint32_t(meshes.size()));
  // The views point into the names of the caller's meshes, which stay unchanged for the whole
  // call.
  std::unordered_set<std::string_view> names;
  for (const Mesh& mesh : meshes) {
    if (const auto flaw = Flaw(mesh))
      return Fail(error, where + "mesh " + mesh.name() + ": " + *flaw);
    if (!names.insert(mesh.name()).second) {
      return Fail(error, where + "mesh " + mesh.name() + " appears twice");
    }
    WriteMesh(out, mesh);
  }
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream.write(reinterpret_cast<const char*>(out.bytes().data()),
               std::streamsize(out.bytes().size()));
  // Closing flushes what is still buffered, so a late write error shows in the stream state tested
  // next.
  stream.close();
  if (!stream) return Fail(error, where + "cannot be written");
  return true;
}

bool ReadMeshFile(const std::filesystem::path& file, std::vector<Mesh>& meshes,
                  std::string* error) {
  const std::string where = file.string() + ": ";
  std::vector<uint8_t> bytes;
  if (!ReadAll(file, bytes)) return Fail(error, where + "cannot be read");
  ByteReader in(bytes);
  std::array<uint8_t, 4> magic{};
  for (uint8_t& byte : magic) {
    if (!in.U8(byte)) return Fail(error, where + "not a mesh file (too short)");
  }
  if (magic != kMagic) return Fail(error, where + "not a mesh file (bad magic)");
  uint32_t version = 0, meshCount = 0;
  if (!in.U32(version) || !in.U32(meshCount)) return Fail(error, where + "cut short in its header");
  if (version != kVersion) {
    return Fail(error, where + "version " + std::to_string(version) + " is not " +
                           std::to_string(kVersion));
  }
  std::vector<Mesh> read;
  // These are copies, not views as in the writer, because the growing vector moves its meshes and
  // could leave views dangling.
  std::unordered_set<std::string> names;
  std::string reason;
  // The count is not used to reserve memory; one that is too large makes ReadMesh run out of bytes
  // and fail with a reason.
  for (uint32_t i = 0; i < meshCount; ++i) {
    if (!ReadMesh(in, read, reason)) return Fail(error, where + reason);
    if (!names.insert(read.back().name()).second) {
      return Fail(error, where + "mesh " + read.back().name() + " appears twice");
    }
  }
  // Bytes left over mean the mesh count and the content disagree, so the file is refused.
  if (in.left() != 0) {
    return Fail(error, where + std::to_string(in.left()) + " bytes after the last mesh");
  }
  meshes = std::move(read);
  return true;
}

}  // namespace engine
