// A chart on the clipboard: the metafile as "image/x-wmf", a JPEG as "image/jpeg" or the
// bitmap, each with the picture also as image data, so any application can paste it.
#pragma once

#include <QMimeData>

#include <memory>

#include "plot/output/chart_pictures.h"

namespace castflow::plot {

// The clipboard content (sizes as for RenderChartPicture; the metafile's image data is
// drawn at the screen's 96 dots per inch).
std::unique_ptr<QMimeData> ChartClipboardData(const SChartPicture& chart, PictureKind kind, int width, int height);
// Puts that content on the application's clipboard; false when it could not be drawn.
bool CopyChartToClipboard(const SChartPicture& chart, PictureKind kind, int width, int height);

}  // namespace castflow::plot
