#pragma once

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace testing_support {

// A well-formed draw, as one line of a history without its line end.
inline const std::string kLine = "2008131 27 05 19 31 12 22 09";

// Writes bytes, exactly, as the file at path.
inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Every path in the folder and the folders below it: what a load must leave
// as it found it.
inline std::set<std::string> Listing(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) names.insert(entry.path().string());
  return names;
}

}  // namespace testing_support
