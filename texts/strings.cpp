#include "texts/strings.h"

namespace texts {

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string text;
  auto value = values.begin();
  for (std::size_t at = 0;;) {
    const std::size_t mark = value == values.end() ? std::string_view::npos : pattern.find("{}", at);
    text += pattern.substr(at, mark == std::string_view::npos ? std::string_view::npos : mark - at);
    if (mark == std::string_view::npos) return text;
    text += *value++;
    at = mark + 2;
  }
}

}  // namespace texts
