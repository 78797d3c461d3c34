#pragma once

#include "CellStore.h"
#include "GridGeometry.h"
#include "GridNavigation.h"

#include <optional>

class QPainter;
class QRect;
class QWidget;

// What a grid shows, as the painter needs it.
struct GridScene {
  const GridGeometry& Geometry;
  const CellStore& Cells;
  const GridNavigation& Navigation;
  // The focused cell is drawn as selected too.
  bool DrawFocusSelected;
  // The keyboard is in the grid or its editor: selection in the active highlight, and the
  // focused cell framed.
  bool HasFocus;
  // The cell the editor is open over, if it is.
  std::optional<TGridCoord> Edited;
};

// Paints the part Area of the grid's widget View. It costs what shows: the columns and rows it
// visits and the text it lays out are bounded by Area's size, whatever the counts and texts.
void PaintGrid(QPainter& Painter, const QWidget& View, const GridScene& Scene, const QRect& Area);
