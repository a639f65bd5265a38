#pragma once

#include <QWidget>

#include "app/form.h"
#include "app/grid_view.h"
#include "app/table_model.h"

namespace app {

// The fixed title of the window and of its failure message box.
inline constexpr const char* kWindowTitle = "蓝号排除";

// The program's one window: the draw table of a finished load in its grid
// view. It is built while the load runs, and takes the load's table once.
class frmMain : public QWidget {
  Q_OBJECT

 public:
  frmMain();

  // Shows the finished table of a load (OnFormLoad's result).
  void ShowForm(FormData form);

  GridView& MainGridView() noexcept { return view_; }

 private:
  TableModel model_;
  GridView view_;
};

}  // namespace app
