// The floor of every start-up here: the toolkit started and a window of the
// program's client size shown, holding an empty QTableView in the program's
// font, painted once, and nothing of the program's own. bench/startup.py
// times it as it times the program, to its window's map; it ends after its
// first paint, which is all of the start-up it stands for.
#include <QApplication>
#include <QTableView>
#include <QTimer>
#include <QWidget>

#include "faces/design_font.h"

namespace {

// Quits once the watched widget has painted for the first time, after the
// paint is done.
class QuitAfterFirstPaint : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return false;
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget client;
  client.resize(640, 450);
  // Where the program places its table.
  auto* view = new QTableView(&client);
  view->setGeometry(7, 13, 605, 427);
  view->setFont(faces::DesignFont());
  QuitAfterFirstPaint quit;
  client.installEventFilter(&quit);
  client.show();
  return QApplication::exec();
}
