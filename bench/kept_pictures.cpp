/*
 * Encodes a picture as PNG and writes it to bench-output beside the running executable, located
 * through /proc/self/exe, or below the working directory when that link cannot be read.
 */
#include "kept_pictures.h"

#include <filesystem>
#include <fstream>

namespace bench {

void savePng(const platform::RgbaImage& image, const std::string& name) {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path dir =
      (ec ? std::filesystem::path(".") : self.parent_path()) / "bench-output";
  std::filesystem::create_directories(dir);
  const auto png = platform::encodePng(image);
  std::ofstream(dir / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

}  // namespace bench
