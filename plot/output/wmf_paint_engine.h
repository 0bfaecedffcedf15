// The paint engine of WmfPaintDevice: turns QPainter calls into metafile records.
// Coordinates arrive untransformed and are mapped by the painter's transform, then scaled
// from the drawing grid to metafile units. Pens, brushes and fonts are created when a
// drawing needs one that differs from the selected one; the old object is deleted, unless
// a saved clip state still holds it, in which case it goes after that state is restored.
#pragma once

#include <QColor>
#include <QFont>
#include <QPaintEngine>
#include <QPen>
#include <QBrush>
#include <QRect>
#include <QTransform>

#include <optional>
#include <string>
#include <vector>

#include "plot/output/wmf_records.h"

namespace castflow::wmf {

class WmfPaintEngine : public QPaintEngine {
 public:
  // scale: metafile units per drawing-grid pixel; dpi: the grid's dots per inch.
  WmfPaintEngine(double scale, int dpi, int unitWidth, int unitHeight, int unitsPerInch);

  bool begin(QPaintDevice* device) override;
  bool end() override;
  void updateState(const QPaintEngineState& state) override;
  Type type() const override { return QPaintEngine::User; }

  void drawRects(const QRectF* rects, int count) override;
  void drawLines(const QLineF* lines, int count) override;
  void drawEllipse(const QRectF& rect) override;
  void drawPath(const QPainterPath& path) override;
  void drawPoints(const QPointF* points, int count) override;
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
  void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override;
  void drawImage(const QRectF& rect, const QImage& image, const QRectF& source,
                 Qt::ImageConversionFlags flags = Qt::AutoColor) override;
  void drawTextItem(const QPointF& position, const QTextItem& item) override;

  const std::string& Bytes() const { return bytes_; }

 private:
  struct Point16 {
    int x;
    int y;
    bool operator==(const Point16&) const = default;
  };
  struct Selected {
    int slot = -1;
    std::string key;  // what the object was created from
  };

  Point16 ToUnits(const QPointF& device) const;
  Point16 Map(const QPointF& logical) const { return ToUnits(transform_.map(logical)); }
  double LengthScale() const;

  void UsePen(bool stroke);
  void UseBrush(bool fill);
  void UseFont(const QFont& font);
  void Select(Selected& current, const std::string& key, const Record& create);
  void ApplyClip(std::optional<QRect> clip);

  // Device points (already transformed) as POLYLINE runs or one POLYGON.
  void EmitPolyline(const std::vector<QPointF>& device);
  void EmitPolygon(const std::vector<QPointF>& device);
  std::vector<Point16> Distinct(const std::vector<QPointF>& device) const;

  double scale_;
  int dpi_;
  int unit_width_;
  int unit_height_;
  int units_per_inch_;
  MetafileBuilder builder_;
  std::string bytes_;

  QPen pen_;
  QBrush brush_;
  QFont font_;
  QTransform transform_;
  Selected pen_slot_;
  Selected brush_slot_;
  Selected font_slot_;
  std::optional<std::uint32_t> text_color_;
  std::optional<QRect> clip_;      // in metafile units, while a SAVEDC holds it
  std::vector<int> pinned_;        // objects the saved state holds
  std::vector<int> deferred_;      // objects to delete once that state is restored
};

}  // namespace castflow::wmf
