// A Windows metafile as a QPaintDevice: the chart renderer draws onto it as onto a window
// and the records come out as a placeable metafile (.wmf) of a given size. Drawing happens
// at a coarse pixel grid (at most 96 per inch, fewer when the picture is so large that its
// units must be coarser), which the writer scales to metafile units, so a long curve is
// reduced to the metafile's own resolution.
#pragma once

#include <QPaintDevice>

#include <memory>
#include <string>

namespace castflow::wmf {

class WmfPaintEngine;

class WmfPaintDevice : public QPaintDevice {
 public:
  // The picture's size in hundredths of a millimetre; both sides 1 to 1,000,000.
  WmfPaintDevice(int widthHundredthsMM, int heightHundredthsMM);
  ~WmfPaintDevice() override;

  QPaintEngine* paintEngine() const override;

  // The drawing grid: the rectangle the renderer is to fill is (0, 0, PixelWidth, PixelHeight).
  int PixelWidth() const { return pixel_width_; }
  int PixelHeight() const { return pixel_height_; }
  // The placeable header's bounding box and its units per inch.
  int UnitsPerInch() const { return units_per_inch_; }
  int UnitWidth() const { return unit_width_; }
  int UnitHeight() const { return unit_height_; }

  // The finished file, once the painter on this device has ended; empty before.
  const std::string& Bytes() const;

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  int width_hmm_;
  int height_hmm_;
  int units_per_inch_;
  int unit_width_;
  int unit_height_;
  int dpi_;
  int pixel_width_;
  int pixel_height_;
  std::unique_ptr<WmfPaintEngine> engine_;
};

}  // namespace castflow::wmf
