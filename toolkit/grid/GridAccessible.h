#pragma once

#include "GridRect.h"

class QWidget;

// The grid as assistive technology sees it: a table of ColCount columns and RowCount rows, each
// cell an object with its text, place, and selected and focused states. Cells are made only
// when asked for, so a row of 2^31 cells answers at once. It reads the grid from a widget that is
// a GridSource.
void InstallGridAccessibility();

// Tells assistive technology that the focused cell moved, or that a cell's text changed.
void AnnounceGridFocus(QWidget& View);
// The same for the grid's description: where the focus is and what its cell holds.
void AnnounceGridDescription(QWidget& View);
void AnnounceGridCellText(QWidget& View, int Col, int Row);
// The same for the cells of a range, as many as a list of cells holds.
void AnnounceGridCellsText(QWidget& View, const TGridRect& Cells);
// Tells assistive technology that the grid's counts changed: the cells of places it no longer has
// are let go once the event loop is reached.
void AnnounceGridShape(QWidget& View);
// Before a change of the focused cell's text that the user does not type there (undo, redo, a
// clear, a paste): the cell becomes a new object, which a reader told of the focus afterwards
// meets as it meets a spreadsheet's cell after such a change, and says with its new text, or
// that it is empty. The object handed out before answers as the cell was.
void RenewGridFocusedCell(QWidget& View);
