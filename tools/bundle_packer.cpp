// Packs text files into an asset bundle: bundle_packer OUTPUT.ab INPUT...
// Each input becomes the asset named after its file without extension.
#include <cstring>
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

constexpr const char* kUsage =
    "usage: bundle_packer OUTPUT.ab INPUT...\n"
    "Packs the INPUT files into the asset bundle OUTPUT.ab, each as the asset named after its\n"
    "file. Exit codes: 0 packed, 1 an input or the bundle failed, 2 a bad command line.\n";

bool IsHelp(const char* argument) {
  return std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (IsHelp(argv[i])) {
      std::cout << kUsage;
      return 0;
    }
  }
  // A bundle named like an option is a slip of the hand, never a wish.
  if (argc < 2 || argv[1][0] == '-') {
    std::cerr << kUsage;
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
