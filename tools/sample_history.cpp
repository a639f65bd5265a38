/*
 * Shuffles 1 to 33 for each draw and takes the first six, so that no red comes twice in a line.
 */
#include "tools/sample_history.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <numeric>
#include <random>

namespace tools {

std::string SampleHistory(int draws, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::string out;
  // A line has 30 characters: 7 of issue, 7 times 3 of space and ball, and CR LF.
  out.reserve(static_cast<std::size_t>(draws) * 30);
  std::array<int, 33> balls;
  int year = 2003, number = 0;
  for (int d = 0; d < draws; ++d) {
    // Draw 154 becomes 2004001.
    if (++number > 153) {
      ++year;
      number = 1;
    }
    std::iota(balls.begin(), balls.end(), 1);
    std::shuffle(balls.begin(), balls.end(), random);
    const int blue = std::uniform_int_distribution<int>(1, 16)(random);
    char line[64];
    std::snprintf(line, sizeof line, "%04d%03d %02d %02d %02d %02d %02d %02d %02d\r\n", year, number,
                  balls[0], balls[1], balls[2], balls[3], balls[4], balls[5], blue);
    out += line;
  }
  return out;
}

}  // namespace tools
