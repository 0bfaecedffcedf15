/*
 * Turns the chart's line types, grid styles, symbols and packed colours into Qt pens, brushes and
 * drawing calls. Pen widths and symbol sizes are multiplied by the caller's unit, and thin lines
 * end up with Qt's width 0, which IsThinSolidPen recognises later. SymbolSprite paints through
 * DrawSymbol, so stamped and directly drawn symbols share one set of shapes.
 */
#include "plot/chart/chart_style.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace castflow::chart {

// Red sits in the lowest byte, green in the next and blue in the third, so 0x0000FF gives pure
// red. Higher bits are ignored.
QColor ToQColor(ColorRef color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

QPen LineTypePen(LineType type, const QColor& color, double unit) {
  double width = 1.0;
  Qt::PenStyle style = Qt::SolidLine;
  switch (type) {
    case LineType::ThinSolid: width = 1.0; break;
    case LineType::Dash: style = Qt::DashLine; break;
    case LineType::Dot: style = Qt::DotLine; break;
    case LineType::DashDot: style = Qt::DashDotLine; break;
    case LineType::DashDotDot: style = Qt::DashDotDotLine; break;
    case LineType::MediumSolid: width = 2.0; break;
    case LineType::ThickSolid: width = 3.0; break;
    case LineType::MediumThinSolid: width = 1.5; break;
    case LineType::MediumThickSolid: width = 2.5; break;
    case LineType::ExtraThickSolid: width = 4.0; break;
    case LineType::ExtraThinSolid: width = 0.75; break;
    case LineType::ExtraExtraThinSolid: width = 0.5; break;
  }
  width *= unit;
  QPen pen(color);
  pen.setStyle(style);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  // Width 0 is Qt's cosmetic pen, one pixel wide under any transform; wider pens get whole pixels.
  // At unit 1 a MediumThinSolid line (1.5) rounds to 2 and a MediumThickSolid one (2.5) to 3.
  pen.setWidthF(width < 1.25 ? 0.0 : std::round(width));
  return pen;
}

QPen GridPen(GridStyle style, double unit) {
  QPen pen(QColor(160, 160, 160));
  const double thin = unit < 1.25 ? 0.0 : std::round(unit);
  switch (style) {
    case GridStyle::ThinSolid: pen.setWidthF(thin); break;
    case GridStyle::ThickSolid: pen.setWidthF(std::round(2 * unit)); break;
    case GridStyle::Dotted: pen.setWidthF(thin); pen.setStyle(Qt::DotLine); break;
    case GridStyle::Dashed: pen.setWidthF(thin); pen.setStyle(Qt::DashLine); break;
  }
  return pen;
}

// Width 0 passes as well, which is what LineTypePen gives its thinnest lines.
bool IsThinSolidPen(const QPen& pen) { return pen.style() == Qt::SolidLine && pen.widthF() <= 1.0; }

int SymbolPixels(SymbolSize size, double unit) {
  const int base = size == SymbolSize::Large ? 9 : size == SymbolSize::Medium ? 7 : 5;
  // A medium symbol at unit 2 comes to 14 pixels here, and setting the lowest bit makes it 15.
  const int pixels = static_cast<int>(std::lround(base * unit));
  return pixels | 1;  // odd, so the symbol has a centre pixel
}

void DrawSymbol(QPainter& painter, Symbol symbol, const QPointF& centre, int pixels, const QColor& color) {
  // The reach from the centre to the outermost pixel: 7 pixels give 3, so the shape runs from
  // centre - 3 to centre + 3.
  const double h = (pixels - 1) / 2.0;
  const double cx = centre.x();
  const double cy = centre.y();
  QPen pen(color);
  pen.setWidthF(0.0);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const auto polygon = [&](std::initializer_list<QPointF> points, bool solid) {
    painter.setBrush(solid ? QBrush(color) : QBrush(Qt::NoBrush));
    painter.drawPolygon(QPolygonF(QList<QPointF>(points)));
  };
  switch (symbol) {
    case Symbol::Plus:
      painter.drawLine(QPointF(cx - h, cy), QPointF(cx + h, cy));
      painter.drawLine(QPointF(cx, cy - h), QPointF(cx, cy + h));
      break;
    case Symbol::Cross:
      painter.drawLine(QPointF(cx - h, cy - h), QPointF(cx + h, cy + h));
      painter.drawLine(QPointF(cx - h, cy + h), QPointF(cx + h, cy - h));
      break;
    case Symbol::Circle:
    case Symbol::SolidCircle:
      painter.setBrush(symbol == Symbol::SolidCircle ? QBrush(color) : QBrush(Qt::NoBrush));
      painter.drawEllipse(centre, h, h);
      break;
    case Symbol::Square:
    case Symbol::SolidSquare:
      if (symbol == Symbol::SolidSquare) {
        // A filled rectangle covers just its width, hence the + 1. The outline below needs none,
        // because its pen already marks both the first and the last column.
        painter.fillRect(QRectF(cx - h, cy - h, 2 * h + 1, 2 * h + 1), color);
      } else {
        painter.drawRect(QRectF(cx - h, cy - h, 2 * h, 2 * h));
      }
      break;
    case Symbol::Diamond:
    case Symbol::SolidDiamond:
      polygon({{cx, cy - h}, {cx + h, cy}, {cx, cy + h}, {cx - h, cy}}, symbol == Symbol::SolidDiamond);
      break;
    case Symbol::UpTriangle:
    case Symbol::SolidUpTriangle:
      polygon({{cx, cy - h}, {cx + h, cy + h}, {cx - h, cy + h}}, symbol == Symbol::SolidUpTriangle);
      break;
    case Symbol::DownTriangle:
    case Symbol::SolidDownTriangle:
      polygon({{cx - h, cy - h}, {cx + h, cy - h}, {cx, cy + h}}, symbol == Symbol::SolidDownTriangle);
      break;
    case Symbol::Dash:
      painter.drawLine(QPointF(cx - h, cy), QPointF(cx + h, cy));
      break;
    case Symbol::Pixel:
      painter.drawPoint(QPointF(cx, cy));
      break;
  }
  // The brush is cleared for the caller, but the pen stays the symbol's.
  painter.setBrush(Qt::NoBrush);
}

QImage SymbolSprite(Symbol symbol, int pixels, const QColor& color) {
  QImage sprite(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined pixels, so it must be cleared before anything is painted on it.
  sprite.fill(Qt::transparent);
  QPainter painter(&sprite);
  // The integer division picks the centre pixel: a size of 7 gives 3, and the reach of 3 then
  // fills pixels 0 to 6.
  DrawSymbol(painter, symbol, QPointF(pixels / 2, pixels / 2), pixels, color);
  return sprite;
}

}  // namespace castflow::chart
