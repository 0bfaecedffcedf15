/*
 * Translates painter calls into metafile records between begin(), which resets the state and
 * writes the setup records, and end(), which closes the picture and fills bytes_. updateState()
 * stores pen, brush, font and transform without writing objects; the drawing methods map their
 * points to metafile units and create the objects they need just before the record that uses them.
 * The selected slots, the cached text colour and the clip's saved state must mirror what a player
 * of the records would hold at that point. Parameters are appended in the order of the file
 * format, which for most drawing records is the reverse of the GDI call, y before x.
 */
#include "plot/output/wmf_paint_engine.h"

#include <QImage>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace castflow::wmf {

namespace {

constexpr int kMapAnisotropic = 8;
constexpr int kBkTransparent = 1;
constexpr int kTextAlignBaseline = 24;
constexpr int kPolyFillAlternate = 1;
constexpr int kPenNull = 5;
constexpr int kBrushSolid = 0;
constexpr int kBrushNull = 1;
constexpr std::uint32_t kSrcCopy = 0x00CC0020;
// Points per POLYLINE record: far below the 16-bit count, so records stay small.
constexpr std::size_t kPolylineRun = 8000;
constexpr std::size_t kMaxPolygonPoints = 32000;

// Packs a colour as GDI expects, red in the lowest byte: red 255, green 128, blue 0 gives
// 0x000080FF.
std::uint32_t ColorRef(const QColor& color) {
  return static_cast<std::uint32_t>(color.red()) | (static_cast<std::uint32_t>(color.green()) << 8) |
         (static_cast<std::uint32_t>(color.blue()) << 16);
}

// Styles without a case here, custom dash patterns among them, become solid (0).
int PenStyle(Qt::PenStyle style) {
  switch (style) {
    case Qt::NoPen: return kPenNull;
    case Qt::DashLine: return 1;
    case Qt::DotLine: return 2;
    case Qt::DashDotLine: return 3;
    case Qt::DashDotDotLine: return 4;
    default: return 0;
  }
}

// Rounds, then limits to the signed 16-bit range, since Record::Word keeps just the low 16 bits:
// 40000 becomes 32767 instead of wrapping to a negative coordinate.
int Clamp16(double value) { return static_cast<int>(std::clamp(std::lround(value), -32767L, 32767L)); }

// A packed DIB: BITMAPINFOHEADER and 24-bit rows, bottom row first, each padded to 4 bytes.
std::string PackedDib(const QImage& source) {
  // A fixed three-byte format lets the row loop below index the bytes as red, green, blue whatever
  // the source format was.
  const QImage image = source.convertToFormat(QImage::Format_RGB888);
  const int width = image.width();
  const int height = image.height();
  // Rounds the row up to a multiple of 4 bytes: 5 pixels take 15 bytes, so the stride is 16 with
  // one pad byte.
  const int stride = (width * 3 + 3) & ~3;
  std::string dib;
  auto put32 = [&dib](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) dib.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto put16 = [&dib](std::uint16_t v) {
    dib.push_back(static_cast<char>(v & 0xFF));
    dib.push_back(static_cast<char>(v >> 8));
  };
  put32(40);
  put32(static_cast<std::uint32_t>(width));
  // A positive height declares the rows bottom-up, which is why the loop below runs from the last
  // row to the first.
  put32(static_cast<std::uint32_t>(height));
  put16(1);
  put16(24);
  put32(0);
  put32(static_cast<std::uint32_t>(stride * height));
  put32(0);
  put32(0);
  put32(0);
  put32(0);
  for (int y = height - 1; y >= 0; --y) {
    const uchar* row = image.constScanLine(y);
    for (int x = 0; x < width; ++x) {
      // DIB pixels are stored blue, green, red, the reverse of the image's byte order.
      dib.push_back(static_cast<char>(row[3 * x + 2]));
      dib.push_back(static_cast<char>(row[3 * x + 1]));
      dib.push_back(static_cast<char>(row[3 * x]));
    }
    dib.append(static_cast<std::size_t>(stride - width * 3), '\0');
  }
  return dib;
}

}  // namespace

WmfPaintEngine::WmfPaintEngine(double scale, int dpi, int unitWidth, int unitHeight, int unitsPerInch)
    : QPaintEngine(QPaintEngine::AllFeatures),
      scale_(scale),
      dpi_(dpi),
      unit_width_(unitWidth),
      unit_height_(unitHeight),
      units_per_inch_(unitsPerInch) {}

bool WmfPaintEngine::begin(QPaintDevice*) {
  // A fresh builder has an empty object table, so the slots selected in an earlier picture must be
  // forgotten with it.
  builder_ = MetafileBuilder();
  bytes_.clear();
  pen_slot_ = brush_slot_ = font_slot_ = Selected();
  text_color_.reset();
  clip_.reset();
  pinned_.clear();
  deferred_.clear();
  transform_ = QTransform();
  // The mapping mode comes before the window extent because GDI ignores a window extent set under
  // its default mode.
  builder_.Add(Record(META_SETMAPMODE).Word(kMapAnisotropic));
  builder_.Add(Record(META_SETWINDOWORG).Word(0).Word(0));
  builder_.Add(Record(META_SETWINDOWEXT).Word(unit_height_).Word(unit_width_));
  builder_.Add(Record(META_SETBKMODE).Word(kBkTransparent));
  builder_.Add(Record(META_SETTEXTALIGN).Word(kTextAlignBaseline));
  builder_.Add(Record(META_SETPOLYFILLMODE).Word(kPolyFillAlternate));
  setActive(true);
  return true;
}

bool WmfPaintEngine::end() {
  // Lifting the clip first balances the open SAVEDC and deletes the deferred objects; what remains
  // are the three current ones. Finish() must come last because it appends the EOF record.
  ApplyClip(std::nullopt);
  for (Selected* selected : {&pen_slot_, &brush_slot_, &font_slot_}) {
    builder_.Delete(selected->slot);
    *selected = Selected();
  }
  bytes_ = builder_.Finish(unit_width_, unit_height_, units_per_inch_);
  setActive(false);
  return true;
}

void WmfPaintEngine::updateState(const QPaintEngineState& state) {
  const QPaintEngine::DirtyFlags flags = state.state();
  // The transform is taken over before the clip, because the clip's bounds are mapped with
  // transform_ below.
  if (flags & DirtyTransform) transform_ = state.transform();
  if (flags & DirtyPen) pen_ = state.pen();
  if (flags & DirtyBrush) brush_ = state.brush();
  if (flags & DirtyFont) font_ = state.font();
  if (flags & (DirtyClipEnabled | DirtyClipRegion | DirtyClipPath)) {
    std::optional<QRect> clip;
    if (state.isClipEnabled() && state.clipOperation() != Qt::NoClip) {
      QRectF bounds;
      // The clip is reduced to its bounding rectangle, the one shape META_INTERSECTCLIPRECT can
      // express.
      if (flags & DirtyClipPath) {
        bounds = state.clipPath().boundingRect();
      } else {
        bounds = QRectF(state.clipRegion().boundingRect());
      }
      const QRectF device = transform_.mapRect(bounds);
      const Point16 a = ToUnits(device.topLeft());
      const Point16 b = ToUnits(device.bottomRight());
      // This QRect constructor treats both corners as inside, so right() and bottom() return b.x
      // and b.y unchanged; ApplyClip relies on that when it adds 1.
      clip = QRect(QPoint(a.x, a.y), QPoint(b.x, b.y));
    }
    ApplyClip(clip);
  }
}

WmfPaintEngine::Point16 WmfPaintEngine::ToUnits(const QPointF& device) const {
  return {Clamp16(device.x() * scale_), Clamp16(device.y() * scale_)};
}

// Gives one factor for pen widths and font heights: the square root of the area scale, so rotation
// has no effect and a stretch of 2 by 8 counts as 4.
double WmfPaintEngine::LengthScale() const {
  return std::sqrt(std::abs(transform_.determinant())) * scale_;
}

// Makes the object described by key current, doing nothing when it already is. The new object is
// created and selected before the old one is deleted, so the old one is no longer in use by then.
// An object pinned by the saved clip state goes to deferred_ instead, and its slot stays occupied
// until ApplyClip() deletes it.
void WmfPaintEngine::Select(Selected& current, const std::string& key, const Record& create) {
  if (current.slot >= 0 && current.key == key) return;
  const int old = current.slot;
  current.slot = builder_.Create(create);
  current.key = key;
  builder_.Add(Record(META_SELECTOBJECT).Word(current.slot));
  if (old < 0) return;
  if (std::find(pinned_.begin(), pinned_.end(), old) != pinned_.end()) {
    deferred_.push_back(old);
  } else {
    builder_.Delete(old);
  }
}

// A cosmetic pen ignores the painter's transform but still needs the step from grid pixels to
// units: width 2 at a scale of 26.46 becomes 53. A solid pen is at least 1 unit wide.
void WmfPaintEngine::UsePen(bool stroke) {
  const Qt::PenStyle qtStyle = stroke ? pen_.style() : Qt::NoPen;
  const int style = PenStyle(qtStyle);
  int width = 0;
  if (style != kPenNull) {
    const double pixels = pen_.isCosmetic() ? pen_.widthF() * scale_ : pen_.widthF() * LengthScale();
    // GDI draws dashes only with thin pens: thin styled lines stay hairlines.
    width = style != 0 && pen_.widthF() <= 1.5 ? 0 : std::max(1, Clamp16(pixels));
  }
  // A fixed colour gives null pens the same key whatever colour pen_ holds, so they share one
  // object.
  const std::uint32_t color = style == kPenNull ? 0 : ColorRef(pen_.color());
  const std::string key = std::to_string(style) + "/" + std::to_string(width) + "/" + std::to_string(color);
  Select(pen_slot_, key, Record(META_CREATEPENINDIRECT).Word(style).Word(width).Word(0).Long(color));
}

// Every brush style other than NoBrush is written as a solid fill in the brush's colour.
void WmfPaintEngine::UseBrush(bool fill) {
  const bool none = !fill || brush_.style() == Qt::NoBrush;
  const int style = none ? kBrushNull : kBrushSolid;
  const std::uint32_t color = none ? 0 : ColorRef(brush_.color());
  const std::string key = std::to_string(style) + "/" + std::to_string(color);
  Select(brush_slot_, key, Record(META_CREATEBRUSHINDIRECT).Word(style).Long(color).Word(0));
}

void WmfPaintEngine::UseFont(const QFont& font) {
  // pixelSize() is -1 for a font set in points, which is then converted through the grid's dpi: 10
  // points at 96 dpi are 13.33 pixels.
  const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dpi_ / 72.0;
  // A negative height asks GDI for the character height rather than the cell height, which would
  // include internal leading; 13.33 pixels at a scale of 26.46 give -353.
  const int height = -std::max(1, Clamp16(pixels * LengthScale()));
  // Escapement: the text's direction, anticlockwise in tenths of a degree.
  const double degrees = std::atan2(-transform_.m12(), transform_.m11()) * 180.0 / std::numbers::pi;
  int escapement = static_cast<int>(std::lround(degrees * 10.0));
  if (escapement < 0) escapement += 3600;
  const int weight = std::clamp(static_cast<int>(font.weight()), 1, 1000);
  // The face name field is 32 bytes long; cutting at 31 leaves room for the terminating zero.
  const std::string face = ToWindows1252(font.family().toStdU16String()).substr(0, 31);
  std::string faceBytes = face;
  faceBytes.resize(32, '\0');
  const std::string key = std::to_string(height) + "/" + std::to_string(escapement) + "/" + std::to_string(weight) +
                          "/" + (font.italic() ? "i" : "") + face;
  Record create(META_CREATEFONTINDIRECT);
  create.Word(height).Word(0).Word(escapement).Word(escapement).Word(weight);
  const char flags[8] = {static_cast<char>(font.italic() ? 1 : 0), static_cast<char>(font.underline() ? 1 : 0),
                         static_cast<char>(font.strikeOut() ? 1 : 0), 0, 0, 0, 0, 0};
  create.Bytes(std::string_view(flags, 8)).Bytes(faceBytes);
  Select(font_slot_, key, create);
}

// Replaces the current clip, with an empty optional meaning none. Intersecting can only shrink a
// clip region, so a change first restores the state saved before the old clip and then saves
// again; at most one saved state is open at a time.
void WmfPaintEngine::ApplyClip(std::optional<QRect> clip) {
  if (clip == clip_) return;
  if (clip_) {
    builder_.Add(Record(META_RESTOREDC).Word(-1));
    // The restored state selects what was selected at SAVEDC: select the current objects
    // again, then drop the ones only that state still held.
    for (const Selected* selected : {&pen_slot_, &brush_slot_, &font_slot_}) {
      if (selected->slot >= 0) builder_.Add(Record(META_SELECTOBJECT).Word(selected->slot));
    }
    // Deleting waits until the current objects are selected again, because the restore has just
    // brought these old ones back into use.
    for (int slot : deferred_) builder_.Delete(slot);
    deferred_.clear();
    pinned_.clear();
    // The restore also brought back the earlier text colour, so the next text must write its own.
    text_color_.reset();
  }
  clip_ = clip;
  if (!clip_) return;
  pinned_.clear();
  // Whatever is selected at SAVEDC belongs to the saved state, so Select() must not delete it
  // before the restore.
  for (const Selected* selected : {&pen_slot_, &brush_slot_, &font_slot_}) {
    if (selected->slot >= 0) pinned_.push_back(selected->slot);
  }
  builder_.Add(Record(META_SAVEDC));
  const QRect& r = *clip_;
  // GDI leaves out the right and bottom edges of the rectangle, hence the + 1 on both.
  builder_.Add(Record(META_INTERSECTCLIPRECT).Word(r.bottom() + 1).Word(r.right() + 1).Word(r.top()).Word(r.left()));
}

// Converts to units and drops points that land on the same unit as their predecessor, which thins
// dense curves; a point revisited later stays.
std::vector<WmfPaintEngine::Point16> WmfPaintEngine::Distinct(const std::vector<QPointF>& device) const {
  std::vector<Point16> points;
  points.reserve(device.size());
  for (const QPointF& p : device) {
    const Point16 unit = ToUnits(p);
    if (points.empty() || !(points.back() == unit)) points.push_back(unit);
  }
  return points;
}

// Writes an open line with the current pen; without a pen or points nothing goes out.
void WmfPaintEngine::EmitPolyline(const std::vector<QPointF>& device) {
  if (pen_.style() == Qt::NoPen || device.empty()) return;
  std::vector<Point16> points = Distinct(device);
  if (points.size() == 1) points.push_back(points.front());  // a dot still shows
  UsePen(true);
  // Runs share their end points, so the pieces join as one line.
  for (std::size_t start = 0; start + 1 < points.size(); start += kPolylineRun - 1) {
    const std::size_t count = std::min(kPolylineRun, points.size() - start);
    Record record(META_POLYLINE);
    record.Word(static_cast<int>(count));
    for (std::size_t i = start; i < start + count; ++i) record.Word(points[i].x).Word(points[i].y);
    builder_.Add(record);
  }
}

void WmfPaintEngine::EmitPolygon(const std::vector<QPointF>& device) {
  std::vector<Point16> points = Distinct(device);
  // META_POLYGON closes the shape itself, so a repeated first point at the end is superfluous.
  if (points.size() > 1 && points.front() == points.back()) points.pop_back();
  if (points.size() < 2) return;
  // Keeps the count within the 16-bit word that carries it; the shape then closes from the last
  // point kept.
  if (points.size() > kMaxPolygonPoints) points.resize(kMaxPolygonPoints);
  UsePen(true);
  UseBrush(true);
  Record record(META_POLYGON);
  record.Word(static_cast<int>(points.size()));
  for (const Point16& p : points) record.Word(p.x).Word(p.y);
  builder_.Add(record);
}

void WmfPaintEngine::drawRects(const QRectF* rects, int count) {
  // META_RECTANGLE can't be turned, so a rotated or sheared rectangle goes out as a polygon of its
  // mapped corners.
  const bool axisAligned = transform_.m12() == 0.0 && transform_.m21() == 0.0;
  for (int i = 0; i < count; ++i) {
    if (!axisAligned) {
      const QPolygonF polygon = transform_.map(QPolygonF(rects[i]));
      EmitPolygon(std::vector<QPointF>(polygon.begin(), polygon.end()));
      continue;
    }
    const QRectF device = transform_.mapRect(rects[i]);
    const Point16 a = ToUnits(device.topLeft());
    const Point16 b = ToUnits(device.bottomRight());
    UsePen(true);
    UseBrush(true);
    builder_.Add(Record(META_RECTANGLE).Word(b.y).Word(b.x).Word(a.y).Word(a.x));
  }
}

void WmfPaintEngine::drawLines(const QLineF* lines, int count) {
  // Lines that continue one another go out as one polyline.
  std::vector<QPointF> run;
  for (int i = 0; i < count; ++i) {
    const QPointF from = transform_.map(lines[i].p1());
    const QPointF to = transform_.map(lines[i].p2());
    // Compares mapped points exactly: (0,0)-(1,0), (1,0)-(1,1), (5,5)-(6,5) give a polyline of
    // three points and one of two.
    if (!run.empty() && run.back() != from) {
      EmitPolyline(run);
      run.clear();
    }
    if (run.empty()) run.push_back(from);
    run.push_back(to);
  }
  EmitPolyline(run);
}

void WmfPaintEngine::drawEllipse(const QRectF& rect) {
  if (transform_.m12() != 0.0 || transform_.m21() != 0.0) {
    QPainterPath path;
    // The ellipse is added unmapped, because drawPath() applies transform_ itself.
    path.addEllipse(rect);
    drawPath(path);
    return;
  }
  const QRectF device = transform_.mapRect(rect);
  const Point16 a = ToUnits(device.topLeft());
  const Point16 b = ToUnits(device.bottomRight());
  UsePen(true);
  UseBrush(true);
  builder_.Add(Record(META_ELLIPSE).Word(b.y).Word(b.x).Word(a.y).Word(a.x));
}

// Flattens curves into polygons already mapped to the grid, one per subpath. Without a brush they
// go out as polylines, so an open path isn't closed.
void WmfPaintEngine::drawPath(const QPainterPath& path) {
  const bool fill = brush_.style() != Qt::NoBrush;
  for (const QPolygonF& polygon : path.toSubpathPolygons(transform_)) {
    std::vector<QPointF> device(polygon.begin(), polygon.end());
    if (fill) {
      EmitPolygon(device);
    } else {
      EmitPolyline(device);
    }
  }
}

void WmfPaintEngine::drawPoints(const QPointF* points, int count) {
  for (int i = 0; i < count; ++i) {
    const QPointF p = transform_.map(points[i]);
    // A point becomes a line one grid pixel long. The offset is added after mapping, so its length
    // doesn't depend on the painter's transform.
    EmitPolyline({p, QPointF(p.x() + 1.0, p.y())});
  }
}

void WmfPaintEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) {
  std::vector<QPointF> device;
  device.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) device.push_back(transform_.map(points[i]));
  if (mode == PolylineMode) {
    EmitPolyline(device);
  } else {
    EmitPolygon(device);
  }
}

void WmfPaintEngine::drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) {
  drawImage(rect, pixmap.toImage(), source);
}

void WmfPaintEngine::drawImage(const QRectF& rect, const QImage& image, const QRectF& source,
                               Qt::ImageConversionFlags) {
  // A fractional source rectangle is widened to the whole pixels around it.
  const QImage part = image.copy(source.toAlignedRect());
  if (part.isNull()) return;
  const QRectF device = transform_.mapRect(rect);
  const Point16 a = ToUnits(device.topLeft());
  const Point16 b = ToUnits(device.bottomRight());
  Record record(META_STRETCHDIB);
  // After the raster operation and colour usage come source height, width, y and x, then the same
  // four for the destination, with the bitmap last.
  record.Long(kSrcCopy).Word(0);
  record.Word(part.height()).Word(part.width()).Word(0).Word(0);
  record.Word(b.y - a.y).Word(b.x - a.x).Word(a.y).Word(a.x);
  record.Bytes(PackedDib(part));
  builder_.Add(record);
}

// Text takes the pen's colour, and position is the baseline start, matching the alignment set in
// begin().
void WmfPaintEngine::drawTextItem(const QPointF& position, const QTextItem& item) {
  const std::string text = ToWindows1252(item.text().toStdU16String());
  if (text.empty()) return;
  UseFont(item.font());
  const std::uint32_t color = ColorRef(pen_.color());
  if (text_color_ != color) {
    builder_.Add(Record(META_SETTEXTCOLOR).Long(color));
    text_color_ = color;
  }
  const Point16 at = Map(position);
  Record record(META_EXTTEXTOUT);
  // The count is in characters, one byte each here, not in words: three characters give a count of
  // 3 but fill two words, the second padded.
  record.Word(at.y).Word(at.x).Word(static_cast<int>(text.size())).Word(0).Bytes(text);
  builder_.Add(record);
}

}  // namespace castflow::wmf
