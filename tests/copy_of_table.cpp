// copy-of-table FOLDER text|html: writes to standard output the copy of the
// whole table (Ctrl+A, Ctrl+C) of the history FOLDER/HisData.txt, as the
// clipboard's text or its HTML.
#include <cstdio>
#include <string>
#include <string_view>

#include "common/failure.h"
#include "load/form.h"
#include "words/table_words.h"

int main(int argc, char* argv[]) {
  const std::string_view flavour = argc == 3 ? argv[2] : "";
  if (flavour != "text" && flavour != "html") {
    std::fprintf(stderr, "usage: copy-of-table FOLDER text|html\n");
    return 2;
  }
  try {
    const load::FormData form = load::OnFormLoad(argv[1], load::DesignMetrics());
    // What the view's Ctrl+A selects: every draw and every column but the
    // issues, which each line begins with anyway.
    const words::CellBlock whole{1, 1, form.MainGrid.Rows() - 1, form.MainGrid.Cols() - 1};
    const std::string copy = flavour == "text" ? words::CopyText(form, {&whole, 1}) : words::CopyHtml(form, {&whole, 1});
    std::fwrite(copy.data(), 1, copy.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  } catch (const common::Failure& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    return 1;
  }
}
