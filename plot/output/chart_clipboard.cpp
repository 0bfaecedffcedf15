/*
 * Builds the clipboard content for one chart and hands it over. ChartClipboardData draws the
 * metafile first when that kind is asked for, then an image for every kind, which is also the
 * source of the JPEG bytes. CopyChartToClipboard checks the result before it sets anything, so a
 * failed drawing leaves the old clipboard content in place.
 */
#include "plot/output/chart_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace castflow::plot {

std::unique_ptr<QMimeData> ChartClipboardData(const SChartPicture& chart, PictureKind kind, int width, int height) {
  auto data = std::make_unique<QMimeData>();
  QSize pixels(width, height);
  if (kind == PictureKind::Metafile) {
    const std::string wmf = RenderChartMetafile(chart, width, height);
    if (wmf.empty()) return nullptr;
    data->setData("image/x-wmf", QByteArray::fromStdString(wmf));
    // The image beside it at 96 dots per inch, at most 4000 pixels a side.
    const double perHundredth = std::min(96.0 / 2540.0, 4000.0 / std::max(width, height));
    // A side of 10000 (100 mm) gives 378 pixels; the lower bound of 1 keeps a very thin side from
    // rounding to 0, which would make a null image.
    pixels = QSize(std::max(1, static_cast<int>(std::lround(width * perHundredth))),
                   std::max(1, static_cast<int>(std::lround(height * perHundredth))));
  }
  const QImage image = RenderChartImage(chart, pixels);
  if (image.isNull()) return nullptr;
  if (kind == PictureKind::Jpeg) data->setData("image/jpeg", QByteArray::fromStdString(EncodeImage(image, kind)));
  data->setImageData(image);
  return data;
}

bool CopyChartToClipboard(const SChartPicture& chart, PictureKind kind, int width, int height) {
  std::unique_ptr<QMimeData> data = ChartClipboardData(chart, kind, width, height);
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!data || clipboard == nullptr) return false;
  // The clipboard takes ownership here, hence release().
  clipboard->setMimeData(data.release());
  return true;
}

}  // namespace castflow::plot
