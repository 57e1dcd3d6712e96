// Packs text files into an asset bundle: bundle_packer OUTPUT.ab INPUT...
// Each input becomes the asset named after its file without extension.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/asset_bundle.h"

namespace {

bool ReadInput(const std::filesystem::path& file, std::string* text) {
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open() || std::filesystem::is_directory(file)) return false;
  text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: bundle_packer OUTPUT.ab INPUT...\n";
    return 2;
  }
  const std::filesystem::path output = argv[1];
  std::vector<std::pair<std::string, std::string>> assets;
  for (int i = 2; i < argc; ++i) {
    const std::filesystem::path input = argv[i];
    std::string text;
    if (!ReadInput(input, &text)) {
      std::cerr << "bundle_packer: cannot read " << input.string() << '\n';
      return 1;
    }
    assets.emplace_back(input.filename().string(), std::move(text));
  }
  std::string error;
  if (!engine::AssetBundle::Write(output, assets, &error)) {
    std::cerr << "bundle_packer: " << error << '\n';
    return 1;
  }
  return 0;
}
