#pragma once

#include <QWidget>

#include "load/form.h"
#include "window/grid_accessible.h"
#include "window/grid_view.h"
#include "window/table_model.h"

namespace window {

// The program's one window: the draw table of a finished load in its grid
// view. It is built while the load runs, and takes the load's table once.
class frmMain : public QWidget {
  Q_OBJECT

 public:
  frmMain();

  // Shows the finished table of a load (OnFormLoad's result).
  void ShowForm(load::FormData form);

  GridView& MainGridView() noexcept { return view_; }

 protected:
  bool event(QEvent* event) override;

 private:
  bool iconSet_ = false;
  // First, so that the view is made with its accessible.
  GridAccessibleInstalled accessible_;
  TableModel model_;
  GridView view_;
};

}  // namespace window
