/*
 * Stores run codes as small text files and reads them back. The score line that writeCodeFile puts
 * under the code is what scoreInFile later finds, and keepRun compares it with the new score.
 */
#include "app/run_files.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace app {

bool writeCodeFile(const std::filesystem::path& file, const record::RunRecord& r,
                   const record::Outcome& o) {
  std::filesystem::path tmp = file;
  tmp += ".writing";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << record::toCode(r) << "\n"
        << "# score " << o.score << " coins " << o.coins << " steps " << o.steps << " world "
        << r.world << "\n";
    // Flushing brings buffered write errors out here, before the rename can replace the old file.
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  if (ec) std::filesystem::remove(tmp, ec);
  return !ec;
}

std::optional<std::string> readCodeFile(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "cannot read '" + file.string() + "': not a file";
    return std::nullopt;
  }
  // A code longer than any the game takes is refused as such, without reading it all.
  if (std::filesystem::file_size(file, ec) > record::kMaxCodeLength + 4096) {
    error = "the run code is too long: '" + file.string() + "' is larger than any run code";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read '" + file.string() + "'";
    return std::nullopt;
  }
  std::string line;
  while (std::getline(in, line)) {
    // Binary mode keeps the '\r' of a CRLF line ending, which would otherwise stay on the code.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    return line;
  }
  // A file of only blank or '#' lines gives an empty code and leaves `error` untouched.
  return std::string();
}

std::optional<int> scoreInFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string hash, key;
    int score = 0;
    if (words >> hash >> key >> score && hash == "#" && key == "score") return score;
  }
  return std::nullopt;
}

bool keepRun(const std::filesystem::path& dataDir, const record::RunRecord& r,
             const record::Outcome& o) {
  writeCodeFile(dataDir / kLastRunFile, r, o);
  const std::filesystem::path best = dataDir / kBestRunFile;
  const std::optional<int> kept = scoreInFile(best);
  // A tie keeps the older run: with 500 kept, 500 writes nothing and 501 replaces it.
  return (!kept || o.score > *kept) && writeCodeFile(best, r, o);
}

}  // namespace app
