// make-history DRAWS [SEED]: writes a generated history to standard output;
// make-history --help: its usage.
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "tools/sample_history.h"

namespace {

// The whole of text as a number from 0 to max, or false.
template <typename Number>
bool Parse(std::string_view text, Number max, Number& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= 0 && value <= max;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Far more draws than a history holds, for tests of too long a history.
  constexpr int kMaxDraws = 1'000'000;
  const auto usage = [](std::FILE* to) {
    std::fprintf(to,
                 "usage: make-history DRAWS [SEED]\n"
                 "  writes a generated history of DRAWS draws to standard output\n"
                 "  DRAWS: 0 to %d draws; SEED: 0 to %u, 1 if left out\n",
                 kMaxDraws, UINT32_MAX);
  };
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    usage(stdout);
    return 0;
  }
  int draws = 0;
  std::uint32_t seed = 1;
  if (argc < 2 || argc > 3 || !Parse<int>(argv[1], kMaxDraws, draws) ||
      (argc == 3 && !Parse<std::uint32_t>(argv[2], UINT32_MAX, seed))) {
    usage(stderr);
    return 2;
  }
  const std::string text = tools::SampleHistory(draws, seed);
#ifdef _WIN32
  // The text's own CR LF as it stands: in text mode the C runtime would
  // make each LF a CR LF again.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
