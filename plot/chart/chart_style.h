// How the chart's line types, symbols and colours look on a QPainter. Widths and sizes
// are multiples of the target's unit, so they grow on a printer page.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>

#include "plot/chart/chart_model.h"

namespace castflow::chart {

QColor ToQColor(ColorRef color);

// The pen of a line type; a width of 0 (Qt's thin pen) for the thin solid types on a
// target of unit 1.
QPen LineTypePen(LineType type, const QColor& color, double unit);
QPen GridPen(GridStyle style, double unit);
// True for a solid pen drawn one pixel wide: the case the column reduction keeps exact.
bool IsThinSolidPen(const QPen& pen);

// Width and height of a symbol in pixels.
int SymbolPixels(SymbolSize size, double unit);
void DrawSymbol(QPainter& painter, Symbol symbol, const QPointF& centre, int pixels, const QColor& color);
// The symbol drawn once into an image, centred on pixel (pixels / 2, pixels / 2) and
// transparent around it, for drawing it many times on raster targets.
QImage SymbolSprite(Symbol symbol, int pixels, const QColor& color);

}  // namespace castflow::chart
