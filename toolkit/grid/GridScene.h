#pragma once

#include "CellStore.h"
#include "GridGeometry.h"
#include "GridNavigation.h"

#include <optional>

class QWidget;

// What a grid shows, as its painter and assistive technology read it.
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

// Where a grid's scene comes from: the widget that shows it.
class GridSource {
public:
  virtual GridScene Scene() const = 0;
  // Where its cells lie, which is all a question about the grid's size needs.
  virtual const GridGeometry& Geometry() const = 0;
  // The keyboard is in the grid or its editor.
  virtual bool HasKeyboard() const = 0;
  // The one editor laid over a cell while it is edited.
  virtual QWidget* Editor() const = 0;

protected:
  ~GridSource() = default;
};
