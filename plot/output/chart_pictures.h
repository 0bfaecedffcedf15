// A chart as a picture: drawn into an image (JPEG at quality 90, BMP) or into a Windows
// metafile, and written to a file through a FileReplacer, so a failed write leaves an
// existing file whole; a write also removes what killed writes left in that folder.
#pragma once

#include <QImage>
#include <QSize>

#include <string>

#include "plot/chart/chart_layout.h"
#include "plot/chart/chart_model.h"

namespace castflow::plot {

enum class PictureKind { Metafile, Jpeg, Bitmap };

// "wmf", "jpg" or "bmp".
const char* PictureExtension(PictureKind kind);

// What a picture shows: the chart's model and its zoom.
struct SChartPicture {
  const chart::ChartModel* model = nullptr;
  chart::ChartZoom zoom;
};

QImage RenderChartImage(const SChartPicture& chart, QSize pixels);
// The placeable metafile of the chart at width x height hundredths of a millimetre.
std::string RenderChartMetafile(const SChartPicture& chart, int widthHundredthsMM, int heightHundredthsMM);
// JPEG (quality 90) or BMP bytes of an image.
std::string EncodeImage(const QImage& image, PictureKind kind);

// The picture's bytes: a metafile takes the size in hundredths of a millimetre, JPEG and
// BMP in pixels.
std::string RenderChartPicture(const SChartPicture& chart, PictureKind kind, int width, int height);
// Writes the picture to `path`; false with *error (the reason) when it could not be written.
bool WriteChartPicture(const std::string& path, const SChartPicture& chart, PictureKind kind, int width, int height,
                       std::string* error = nullptr);

}  // namespace castflow::plot
