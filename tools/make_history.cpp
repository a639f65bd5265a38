// make-history DRAWS [SEED]: writes a generated history to standard output.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/sample_history.h"

int main(int argc, char* argv[]) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: make-history DRAWS [SEED]\n");
    return 2;
  }
  const int draws = std::atoi(argv[1]);
  const auto seed = static_cast<std::uint32_t>(argc == 3 ? std::strtoul(argv[2], nullptr, 10) : 1);
  const std::string text = tools::SampleHistory(draws, seed);
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
