#pragma once

#include "GridNavigation.h"

#include <QString>

class QLineEdit;
class QRect;
class QWidget;

// The one editor of a grid: a line edit laid over the cell being edited, which takes texts of
// any length.
class GridEditor {
public:
  // The line edit becomes a child of View.
  explicit GridEditor(QWidget* View);

  QLineEdit* Widget() const { return fEdit; }
  bool Open() const { return fOpen; }
  TGridCoord Cell() const { return fCell; }

  // Opens over Cell holding Text, with the caret at its end, and takes the focus.
  void Begin(TGridCoord Cell, const QString& Text);
  // Closes it, giving the focus back to the grid, and returns the text it held.
  QString Close();
  // Covers the cell, clipped to the grid's inside, both in the grid widget's coordinates.
  void Cover(const QRect& Cell, const QRect& Inside);

private:
  QLineEdit* fEdit;
  bool fOpen = false;
  TGridCoord fCell;
};
