// Bakes the game's look (pictures, glyphs, meshes) into the build's assets/art folder.
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "game/art/bake/bakers.h"

namespace fs = std::filesystem;

// Returns 0 when everything is baked, 1 when the folder or a bake step fails, and 2 for a bad
// command line.
int main(int argc, char** argv) {
  fs::path out;
  std::vector<fs::path> textFolders;
  // Options are read as flag and value pairs. A lone --out has no value, so the loop never runs,
  // out stays empty and the usage text follows.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--out") {
      out = argv[i + 1];
    } else if (flag == "--text") {
      textFolders.emplace_back(argv[i + 1]);
    } else {
      std::cerr << "art_baker: unknown option " << flag << '\n';
      return 2;
    }
  }
  if (out.empty()) {
    std::cerr << "usage: art_baker --out FOLDER [--text FOLDER]...\n";
    return 2;
  }
  // With an error code the call does not throw, and a folder that already exists is no error.
  std::error_code made;
  fs::create_directories(out, made);
  if (made) {
    std::cerr << "art_baker: cannot create " << out.string() << ": " << made.message() << '\n';
    return 1;
  }
  const auto started = std::chrono::steady_clock::now();
  std::string error;
  // The steps run in this order and the first failure skips the rest, so the message printed
  // belongs to that step.
  if (!game::art::BakePictures(out, &error) || !game::art::BakeGlyphs(out, textFolders, &error) ||
      !game::art::BakeMeshes(out, &error)) {
    std::cerr << "art_baker: " << error << '\n';
    return 1;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "art_baker: baked in " << seconds << " s\n";
  return 0;
}
