#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace window {

// The accessible table of a GridView, for screen readers: its cells, its
// column and row headers (the header row and the issue column) and its
// corner. Qt's own places a row header where it would be unscrolled and
// finds nothing at a point over a header; this one places each header cell
// where the view draws it and finds it under a point.
//
// An accessibility factory (QAccessible::installFactory) that gives a
// GridView this table.
QAccessibleInterface* GridAccessibleFactory(const QString& className, QObject* object);

// Installs GridAccessibleFactory, once for the program, when made: before
// any GridView is, so that no view is ever given the toolkit's own table.
struct GridAccessibleInstalled {
  GridAccessibleInstalled();
};

}  // namespace window
