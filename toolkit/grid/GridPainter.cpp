#include "GridPainter.h"

#include "QtBridge.h"

#include <QPainter>
#include <QPen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// No glyph of the grid's font is narrower than a pixel, so no more characters than pixels shown
// can reach into view; a run of zero-width characters beyond them is never seen.
constexpr std::int64_t CharsPerPixel = 1;
constexpr std::int64_t SlackChars = 16;
// Text that starts further left than this out of view is not laid out at all.
constexpr std::int64_t FarLeftText = 1 << 16;

// The first characters of Text, no more than MaxChars, as Qt text.
QString Prefix(const String& Text, std::int64_t MaxChars) {
  std::size_t bytes = Text.size();
  // A UTF-8 character takes at most 4 bytes; the cut falls back to a character boundary.
  if (static_cast<std::int64_t>(bytes) > 4 * MaxChars) {
    bytes = static_cast<std::size_t>(4 * MaxChars);
    while (bytes > 0 && (static_cast<unsigned char>(Text[bytes]) & 0xC0) == 0x80)
      --bytes;
  }
  return QString::fromUtf8(Text.data(), static_cast<qsizetype>(bytes));
}

// Grid lines and the border are drawn in device pixels, so that every line of one width keeps
// that width at any scale factor instead of rounding to alternate widths.
class DevicePen {
public:
  DevicePen(QPainter& Painter, const QRect& Clip)
      : fPainter(Painter), fScale(Painter.deviceTransform().m11()),
        fClip(Snap(Clip.left()), Snap(Clip.top()), Snap(Clip.right() + 1) - Snap(Clip.left()),
              Snap(Clip.bottom() + 1) - Snap(Clip.top())) {
    fPainter.save();
    fPainter.scale(1 / fScale, 1 / fScale);
  }
  ~DevicePen() { fPainter.restore(); }

  // A line Thickness pixels wide left to right from X0 to X1 at Y, and its upright twin.
  void Across(std::int64_t X0, std::int64_t X1, std::int64_t Y, std::int64_t Thickness, const QColor& Color) {
    Fill({Snap(X0), Snap(Y), Snap(X1) - Snap(X0), Thick(Thickness)}, Color);
  }
  void Down(std::int64_t X, std::int64_t Y0, std::int64_t Y1, std::int64_t Thickness, const QColor& Color) {
    Fill({Snap(X), Snap(Y0), Thick(Thickness), Snap(Y1) - Snap(Y0)}, Color);
  }

private:
  std::int64_t Snap(std::int64_t V) const { return std::llround(static_cast<double>(V) * fScale); }
  std::int64_t Thick(std::int64_t V) const { return std::max<std::int64_t>(std::llround(V * fScale), 1); }
  void Fill(const TRect64& Rect, const QColor& Color) {
    const QRect r = ClippedRect(Rect, fClip);
    if (!r.isEmpty()) fPainter.fillRect(r, Color);
  }

  QPainter& fPainter;
  double fScale;
  QRect fClip;
};

} // namespace

void PaintGrid(QPainter& Painter, const QWidget& View, const GridScene& Scene, const QRect& Area) {
  const GridGeometry& g = Scene.Geometry;
  const QPalette& pal = View.palette();
  const QPalette::ColorGroup group = Scene.HasFocus ? QPalette::Active : QPalette::Inactive;
  const TGridCoord focus = Scene.Navigation.Focus();
  Painter.fillRect(Area, pal.color(QPalette::Base));

  // Only the columns and rows that meet the area are visited, and runs of columns that take no
  // room are passed in one step.
  const QRect inside = ClippedRect(g.InsideInWidget(), View.rect()) & Area;
  const auto forEachShownCell = [&](const auto& Paint) {
    if (inside.isEmpty()) return;
    const TColumnRange cols = g.ColumnsIn(g.CellX(inside.left()), inside.width());
    for (std::int32_t row = g.RowAtWidget(inside.top()); row < g.RowCount(); ++row) {
      if (g.CellInWidget(0, row).Top > inside.bottom()) break;
      for (std::int32_t col = cols.First; col <= cols.Last; col = g.NextShownColumn(col))
        Paint(col, row, g.CellInWidget(col, row));
    }
  };

  Painter.setClipRect(inside);
  // Text keeps its true start when it begins a little left of the widget.
  const QRect textBounds = View.rect().adjusted(-FarLeftText, -FarLeftText, 0, 0);
  forEachShownCell([&](std::int32_t col, std::int32_t row, const TRect64& cell) {
    const QRect shown = ClippedRect(cell, inside);
    if (shown.isEmpty()) return;
    const bool isFocus = TGridCoord{col, row} == focus;
    const bool selected = Scene.Navigation.Selected(col, row) && (!isFocus || Scene.DrawFocusSelected);
    if (selected) Painter.fillRect(shown, pal.color(group, QPalette::Highlight));
    const String& text = Scene.Cells.Get(col, row);
    const TRect64 textArea{cell.Left + 2, cell.Top + 2, cell.Width - 2, cell.Height - 2};
    if (!text.empty() && textArea.Left > -FarLeftText) {
      Painter.setPen(pal.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
      const std::int64_t reach = shown.right() + 1 - textArea.Left;
      Painter.drawText(ClippedRect(textArea, textBounds), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                       Prefix(text, SlackChars + CharsPerPixel * reach));
    }
    // The focused cell's dotted frame is the grid's cursor: drawn however the focus came.
    if (isFocus && Scene.HasFocus && shown.width() > 4 && shown.height() > 4) {
      QPen frame(pal.color(group, selected ? QPalette::HighlightedText : QPalette::Text), 0, Qt::DotLine);
      Painter.setPen(frame);
      Painter.drawRect(shown.adjusted(1, 1, -2, -2));
    }
  });

  {
    DevicePen pen(Painter, inside);
    const QColor lineColor = pal.color(QPalette::Mid);
    const std::int64_t colLine = g.ColLine(), rowLine = g.RowLine();
    forEachShownCell([&](std::int32_t, std::int32_t, const TRect64& cell) {
      if (colLine) pen.Down(cell.Right(), cell.Top, cell.Bottom() + rowLine, colLine, lineColor);
      if (rowLine) pen.Across(cell.Left, cell.Right() + colLine, cell.Bottom(), rowLine, lineColor);
    });
  }

  // The single border: a sunken edge two pixels deep.
  Painter.setClipRect(Area);
  DevicePen pen(Painter, Area);
  const TRect64 box = g.BoxInWidget();
  const auto edge = [&](std::int64_t inset, const QColor& topLeft, const QColor& bottomRight) {
    const std::int64_t l = box.Left + inset, t = box.Top + inset;
    const std::int64_t r = box.Right() - inset, b = box.Bottom() - inset;
    pen.Across(l, r, t, 1, topLeft);
    pen.Down(l, t, b, 1, topLeft);
    pen.Across(l, r, b - 1, 1, bottomRight);
    pen.Down(r - 1, t, b, 1, bottomRight);
  };
  edge(0, pal.color(QPalette::Mid), pal.color(QPalette::Light));
  edge(1, pal.color(QPalette::Dark), pal.color(QPalette::Midlight));
}
