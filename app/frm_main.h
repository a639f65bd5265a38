#pragma once

#include <QWidget>
#include <string>

#include "exclusion/exclusions.h"
#include "history/history.h"
#include "table/draw_table.h"
#include "table/grid.h"

namespace table {
class GridView;
}

namespace app {

// The fixed title of the window and of its failure message box.
inline constexpr const char* kWindowTitle = "蓝号排除";

// The frame a window gets around its client area, in twips: the grid's
// placement is taken from the outer size, which the window system tells only
// once the window is shown.
inline constexpr float kFrameSide = 60, kFrameBottom = 60, kFrameTop = 390;

// The program's one window: the draw table in MainGrid, shown by its view.
// All work is done once, by OnFormLoad, before the window is first shown.
class frmMain : public QWidget {
  Q_OBJECT

 public:
  // programDir is the folder that holds HisData.txt.
  explicit frmMain(std::string programDir);
  ~frmMain() override;

  // Loads the history, fills the draw table and shows the exclusions.
  void OnFormLoad();

  void LoadHistory();
  void FillDrawTable();
  void ShowExclusions();

  history::HistoryLines HistoryLines;
  exclusion::ExclusionTable ExclusionTable;
  table::Grid MainGrid;

  table::GridView* MainGridView() const noexcept { return view_; }
  // The window's metrics in twips, its outer size from the frame it will have.
  table::WindowMetrics Metrics() const;

 private:
  std::string programDir_;
  table::GridView* view_;
};

// Runs the program: the window from programDir's history, or, on a failure,
// the message box that names it. Returns the exit status.
int RunProgram(const std::string& programDir);

}  // namespace app
