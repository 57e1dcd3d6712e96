/*
 * Checks that meshes written to the binary mesh file come back unchanged, and that the writer and
 * the reader refuse bad data with a reason. One sample pair of meshes feeds the tests: it is
 * compared after a round trip, damaged in its stored bytes, or spoiled in memory before writing.
 * The damage is aimed by byte offsets worked out from the sample, so the sample and the offsets
 * must change together. Each damaged case starts from a fresh copy of the intact bytes, so the
 * cases do not build on one another.
 */
#include "engine/render/mesh_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include "engine/storage/temp_folder.h"

namespace engine {
namespace {

// Two triangles in two runs, with every optional array, and a bare second mesh.
std::vector<Mesh> SampleMeshes() {
  // kFirstCounts relies on the ten letters of this name, and kFirstIndices on four vertices that
  // have both uvs and colours.
  Mesh quad("floor_tile");
  quad.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
  quad.normals.assign(4, {0, 1, 0});
  quad.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  quad.colors = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 128}, {1, 2, 3, 4}};
  quad.triangles = {0, 1, 2, 0, 2, 3};
  // Each run is a first index and an index count, so these two cover indices 0 to 2 and 3 to 5,
  // all six.
  quad.submeshes = {{0, 3}, {3, 3}};
  // Without uvs, colours or runs, this mesh shows that the optional arrays may stay empty. Being
  // last, it is also the one hit when the file's end is cut off.
  Mesh bare("dart");
  bare.vertices = {{0, 0, 0}, {0, 1, 0}, {0, 0, -1.5f}};
  bare.normals.assign(3, {1, 0, 0});
  bare.triangles = {0, 2, 1};
  return {quad, bare};
}

std::vector<uint8_t> Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Store(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  // Opening the file truncates what an earlier case left, and the temporary stream closes at the
  // end of the statement, so the file is complete before it is read.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Overwrites four existing bytes, low byte first: 0x40000000 becomes 00 00 00 40. The vector must
// already reach to at + 4.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(value >> (8 * i));
}

// Offsets in the sample's file: header 12 bytes, then "floor_tile"'s name length and name.
constexpr size_t kFirstCounts = 12 + 4 + 10;
// Five 4-byte counts, then for four vertices 24 bytes each of position and normal, 8 of uv and 4
// of colour: 26 + 20 + 96 + 32 + 16 = 190.
constexpr size_t kFirstIndices = kFirstCounts + 20 + 4 * 24 + 4 * 8 + 4 * 4;

TEST(MeshFileTest, RoundTripKeepsEveryArray) {
  TempFolder folder;
  const auto file = folder / "meshes.bin";
  const std::vector<Mesh> written = SampleMeshes();
  std::string error;
  ASSERT_TRUE(WriteMeshFile(file, written, &error)) << error;

  std::vector<Mesh> read;
  ASSERT_TRUE(ReadMeshFile(file, read, &error)) << error;
  ASSERT_EQ(read.size(), written.size());
  for (size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].name(), written[i].name());
    EXPECT_EQ(read[i].vertices, written[i].vertices);
    EXPECT_EQ(read[i].normals, written[i].normals);
    EXPECT_EQ(read[i].uvs, written[i].uvs);
    EXPECT_EQ(read[i].colors, written[i].colors);
    EXPECT_EQ(read[i].triangles, written[i].triangles);
    ASSERT_EQ(read[i].submeshes.size(), written[i].submeshes.size());
    for (size_t r = 0; r < read[i].submeshes.size(); ++r) {
      EXPECT_EQ(read[i].submeshes[r].firstIndex, written[i].submeshes[r].firstIndex);
      EXPECT_EQ(read[i].submeshes[r].indexCount, written[i].submeshes[r].indexCount);
    }
  }
  // Little-endian on disk whatever the host: the first mesh count byte comes first.
  const std::vector<uint8_t> bytes = Bytes(file);
  EXPECT_EQ(bytes[8], 2);
  EXPECT_EQ(bytes[9], 0);
}

TEST(MeshFileTest, DamagedFilesAreRefusedWithTheReason) {
  TempFolder folder;
  const auto good = folder / "good.bin";
  std::string error;
  ASSERT_TRUE(WriteMeshFile(good, SampleMeshes(), &error)) << error;
  const std::vector<uint8_t> intact = Bytes(good);

  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* reason;
  };
  // 0x40000000 vertices at 24 bytes come to 6 * 2^32, which would wrap to 0 in 32 bits and slip
  // past a size check done that way. The run case sets run 1's count to 6: starting at index 3 it
  // would end at 9, past the six stored.
  const Case cases[] = {
      {"empty", [](auto& b) { b.clear(); }, "too short"},
      {"bad magic", [](auto& b) { b[0] = 'X'; }, "bad magic"},
      {"unknown version", [](auto& b) { PutU32(b, 4, 9); }, "version 9"},
      {"truncated header", [](auto& b) { b.resize(10); }, "header"},
      {"truncated arrays", [](auto& b) { b.resize(b.size() - 5); }, "mesh dart: cut short"},
      {"more meshes than stored", [](auto& b) { PutU32(b, 8, 3); }, "cut short in a mesh name"},
      {"trailing bytes", [](auto& b) { b.push_back(0); }, "1 bytes after the last mesh"},
      {"name too long", [](auto& b) { PutU32(b, 12, 100000); }, "out of range"},
      {"vertex count too large", [](auto& b) { PutU32(b, kFirstCounts, 0x40000000); },
       "mesh floor_tile: cut short: its arrays need"},
      {"index count too large", [](auto& b) { PutU32(b, kFirstCounts + 12, 0xFFFFFFFF); },
       "arrays need"},
      {"index past the vertices", [](auto& b) { PutU32(b, kFirstIndices + 4, 4); },
       "index 4 at 1 is past its 4 vertices"},
      {"uvs for some vertices only",
       [](auto& b) {
         // The count drops to 3 and the fourth uv's 8 bytes go with it, so the file's length still
         // agrees with its counts and the mismatch with four vertices is what remains to report.
         PutU32(b, kFirstCounts + 4, 3);
         b.erase(b.begin() + kFirstCounts + 20 + 4 * 24 + 3 * 8,
                 b.begin() + kFirstCounts + 20 + 4 * 24 + 4 * 8);
       },
       "uv count differs"},
      {"run past the triangles", [](auto& b) { PutU32(b, kFirstIndices + 6 * 4 + 12, 6); },
       "sub-mesh run 1"},
      {"not a number", [](auto& b) { PutU32(b, kFirstCounts + 20, 0x7FC00000); },
       "vertex 0 is not a finite number"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = intact;
    c.damage(bytes);
    const auto file = folder / "damaged.bin";
    Store(file, bytes);
    std::vector<Mesh> meshes = {Mesh("kept")};
    // The string outlives each pass of the loop, so a reason left by the case before could
    // otherwise satisfy the checks below.
    error.clear();
    EXPECT_FALSE(ReadMeshFile(file, meshes, &error)) << c.what;
    EXPECT_NE(error.find("damaged.bin: "), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
    ASSERT_EQ(meshes.size(), 1u) << c.what << ": a refused file leaves the output alone";
  }

  std::vector<Mesh> meshes;
  EXPECT_FALSE(ReadMeshFile(folder / "missing.bin", meshes, &error));
  EXPECT_NE(error.find("missing.bin: cannot be read"), std::string::npos) << error;
}

TEST(MeshFileTest, WriterRefusesMeshesTheReaderWould) {
  TempFolder folder;
  const auto file = folder / "meshes.bin";
  const struct {
    const char* what;
    std::function<void(std::vector<Mesh>&)> spoil;
    const char* reason;
  } cases[] = {
      {"missing normals", [](auto& m) { m[0].normals.pop_back(); }, "normal count"},
      {"colours for some vertices",
       [](auto& m) {
         // Dart has three vertices, so two colours is neither none at all nor one for each.
         m[1].colors.assign(2, {255, 255, 255, 255});
       },
       "mesh dart: colour count"},
      {"half a triangle", [](auto& m) { m[1].triangles.push_back(0); }, "multiple of 3"},
      {"index past the vertices", [](auto& m) { m[1].triangles[2] = 3; }, "past its 3 vertices"},
      {"infinite position",
       [](auto& m) { m[0].vertices[2].y = std::numeric_limits<float>::infinity(); }, "vertex 2"},
      {"same name twice", [](auto& m) { m.push_back(m[1]); }, "dart appears twice"},
      {"no name", [](auto& m) { m.push_back(Mesh("")); }, "without a name"},
  };
  for (const auto& c : cases) {
    std::vector<Mesh> meshes = SampleMeshes();
    c.spoil(meshes);
    std::string error;
    EXPECT_FALSE(WriteMeshFile(file, meshes, &error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
}  // namespace engine
