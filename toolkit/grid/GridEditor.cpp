#include "GridEditor.h"

#include <QLineEdit>

#include <algorithm>
#include <climits>

GridEditor::GridEditor(QWidget* View) : fEdit(new QLineEdit(View)) {
  fEdit->setFrame(false);
  // A cell holds a text of any length; the line edit's own limit would cut it on commit.
  fEdit->setMaxLength(INT_MAX);
  fEdit->hide();
}

void GridEditor::Begin(TGridCoord Cell, const QString& Text) {
  fOpen = true;
  fCell = Cell;
  fEdit->setText(Text);
  fEdit->show();
  fEdit->setFocus(Qt::OtherFocusReason);
  fEdit->end(false);
}

QString GridEditor::Close() {
  // Closed first: giving the focus back sends a focus-out that must find nothing to commit.
  fOpen = false;
  if (fEdit->hasFocus()) fEdit->parentWidget()->setFocus(Qt::OtherFocusReason);
  fEdit->hide();
  QString text = fEdit->text();
  fEdit->clear();
  return text;
}

void GridEditor::Cover(const QRect& Cell, const QRect& Inside) {
  if (!fOpen) return;
  // The text stays on the line where the cell draws it: the margin below takes what the cell
  // has beyond one line.
  const int line = fEdit->fontMetrics().height() + 4;
  fEdit->setTextMargins(1, 0, 0, std::max(Cell.height() - line, 0));
  fEdit->setGeometry(Cell & Inside);
}
