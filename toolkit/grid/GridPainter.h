#pragma once

#include "GridScene.h"

class QPainter;
class QRect;
class QWidget;

// Paints the part Area of the grid's widget View. It costs what shows: the columns and rows it
// visits and the text it lays out are bounded by Area's size, whatever the counts and texts.
void PaintGrid(QPainter& Painter, const QWidget& View, const GridScene& Scene, const QRect& Area);
