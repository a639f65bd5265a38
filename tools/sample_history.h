#pragma once

#include <cstdint>
#include <string>

namespace tools {

// A well-formed history of `draws` pseudo-random draws, the same for the same
// seed: per line an issue (year and number in the year), six different reds
// from 01 to 33 in the order drawn and a blue from 01 to 16, CR LF ended.
std::string SampleHistory(int draws, std::uint32_t seed);

}  // namespace tools
