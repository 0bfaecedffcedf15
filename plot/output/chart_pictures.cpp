/*
 * Draws a chart into memory, as an image or a metafile, and turns the result into file bytes.
 * RenderChartPicture picks the route by kind, and WriteChartPicture has all the bytes ready before
 * it touches the disk. An empty byte string is how a failed drawing reaches the writer.
 */
#include "plot/output/chart_pictures.h"

#include <QBuffer>
#include <QPainter>

#include <filesystem>

#include "platform/files/file_replacer.h"
#include "platform/files/leftover_temporaries.h"
#include "plot/chart/chart_render.h"
#include "plot/output/wmf_paint_device.h"

namespace castflow::plot {

const char* PictureExtension(PictureKind kind) {
  switch (kind) {
    case PictureKind::Metafile: return "wmf";
    case PictureKind::Jpeg: return "jpg";
    case PictureKind::Bitmap: return "bmp";
  }
  return "";
}

QImage RenderChartImage(const SChartPicture& chart, QSize pixels) {
  QImage image(pixels, QImage::Format_RGB32);
  // A size with a zero side, or one too large to allocate, gives a null image; it goes back as it
  // is, and RenderChartPicture tests for it before encoding.
  if (image.isNull()) return image;
  // QImage leaves new pixels uninitialised, so the fill supplies the background; with a null model
  // the picture stays plain white.
  image.fill(Qt::white);
  if (chart.model != nullptr) {
    QPainter painter(&image);
    chart::RenderChart(painter, *chart.model, chart.zoom, QRect(QPoint(0, 0), pixels));
  }
  return image;
}

std::string RenderChartMetafile(const SChartPicture& chart, int widthHundredthsMM, int heightHundredthsMM) {
  wmf::WmfPaintDevice device(widthHundredthsMM, heightHundredthsMM);
  {
    // The inner block destroys the painter, and so ends painting on the device, before Bytes() is
    // read.
    QPainter painter(&device);
    if (chart.model != nullptr) {
      chart::RenderChart(painter, *chart.model, chart.zoom, QRect(0, 0, device.PixelWidth(), device.PixelHeight()));
    }
  }
  return device.Bytes();
}

std::string EncodeImage(const QImage& image, PictureKind kind) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (kind == PictureKind::Jpeg) {
    image.save(&buffer, "JPG", 90);
  } else {
    image.save(&buffer, "BMP");
  }
  return bytes.toStdString();
}

std::string RenderChartPicture(const SChartPicture& chart, PictureKind kind, int width, int height) {
  if (kind == PictureKind::Metafile) return RenderChartMetafile(chart, width, height);
  const QImage image = RenderChartImage(chart, QSize(width, height));
  return image.isNull() ? std::string() : EncodeImage(image, kind);
}

bool WriteChartPicture(const std::string& path, const SChartPicture& chart, PictureKind kind, int width, int height,
                       std::string* error) {
  const std::string bytes = RenderChartPicture(chart, kind, width, height);
  if (bytes.empty()) {
    if (error != nullptr) *error = "the picture could not be drawn";
    return false;
  }
  // Temporaries of a picture write killed before its rename: nobody owns them now.
  RemoveLeftoverTemporaries(std::filesystem::path(path).parent_path());
  return ReplaceFileContents(path, bytes, error);
}

}  // namespace castflow::plot
