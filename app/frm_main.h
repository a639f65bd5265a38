#pragma once

#include <QWidget>
#include <future>
#include <string>

#include "app/form_data.h"
#include "table/draw_table.h"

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

// The window's client size at design time, in pixels: 9,600 by 6,750 twips.
inline constexpr int kClientWidth = 640, kClientHeight = 450;

// The program's one window: the draw table in MainGrid, shown by its view.
// All work is done once, before the window is first shown: by OnFormLoad, or
// apart by LoadForm and then adopted.
class frmMain : public QWidget, public FormData {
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

  // Takes the data of a load made apart; the view shows the table as
  // OnFormLoad would have left it.
  void Adopt(FormData&& data);

  table::GridView* MainGridView() const noexcept { return view_; }
  // The window's metrics in twips, its outer size from the frame it will have.
  table::WindowMetrics Metrics() const;
  // The same for a window of the design-time size, before there is one.
  static table::WindowMetrics DesignMetrics();

 private:
  std::string programDir_;
  table::GridView* view_;
};

// Runs the program: the window from programDir's history, or, on a failure,
// the message box that names it. Returns the exit status. The history is read
// and the table built while the toolkit builds the window; the first form
// takes a load already started by StartLoad for programDir.
int RunProgram(const std::string& programDir, std::future<FormData> loading);
int RunProgram(const std::string& programDir);

}  // namespace app
