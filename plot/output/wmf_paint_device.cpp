/*
 * Fixes the size of a metafile picture and leaves the painting to its engine. The constructor
 * clamps the requested size, chooses metafile units that fit 16-bit coordinates, then derives a
 * pixel grid from those units. Qt reads the grid through metric(), while the engine gets the ratio
 * of units to grid pixels, so both must rest on the same dpi_.
 */
#include "plot/output/wmf_paint_device.h"

#include <algorithm>
#include <cmath>

#include "plot/output/wmf_paint_engine.h"

namespace castflow::wmf {

namespace {

constexpr int kFineUnitsPerInch = 2540;  // hundredths of a millimetre
constexpr int kMaxCoordinate = 32767;
constexpr int kScreenDpi = 96;

// Rounds to the nearest whole step but gives at least 1, so a tiny side keeps an extent: 21000
// (210 mm) at 96 per inch is 793.7, hence 794.
int Scaled(int hundredthsMM, int perInch) {
  return std::max(1, static_cast<int>(std::lround(hundredthsMM * static_cast<double>(perInch) / kFineUnitsPerInch)));
}

}  // namespace

WmfPaintDevice::WmfPaintDevice(int widthHundredthsMM, int heightHundredthsMM)
    : width_hmm_(std::clamp(widthHundredthsMM, 1, 1000000)), height_hmm_(std::clamp(heightHundredthsMM, 1, 1000000)) {
  // Hundredths of a millimetre while both sides fit 16-bit coordinates, else coarser.
  const int largest = std::max(width_hmm_, height_hmm_);
  // The division rounds down to keep the longer side in range: a side of 100000 gives 832 units
  // per inch and 32756 units.
  units_per_inch_ = largest <= kMaxCoordinate
                        ? kFineUnitsPerInch
                        : static_cast<int>(static_cast<long long>(kMaxCoordinate) * kFineUnitsPerInch / largest);
  unit_width_ = std::min(kMaxCoordinate, Scaled(width_hmm_, units_per_inch_));
  unit_height_ = std::min(kMaxCoordinate, Scaled(height_hmm_, units_per_inch_));
  // The grid is no finer than the units, so the engine's scale is at least 1: 2540 / 96 is about
  // 26.46, and a side of 1000000 gives 83 / 83 = 1.
  dpi_ = std::min(kScreenDpi, units_per_inch_);
  pixel_width_ = Scaled(width_hmm_, dpi_);
  pixel_height_ = Scaled(height_hmm_, dpi_);
  engine_ = std::make_unique<WmfPaintEngine>(static_cast<double>(units_per_inch_) / dpi_, dpi_, unit_width_,
                                             unit_height_, units_per_inch_);
}

WmfPaintDevice::~WmfPaintDevice() = default;

QPaintEngine* WmfPaintDevice::paintEngine() const { return engine_.get(); }

const std::string& WmfPaintDevice::Bytes() const { return engine_->Bytes(); }

int WmfPaintDevice::metric(PaintDeviceMetric metric) const {
  switch (metric) {
    case PdmWidth: return pixel_width_;
    case PdmHeight: return pixel_height_;
    case PdmWidthMM: return std::max(1, width_hmm_ / 100);
    case PdmHeightMM: return std::max(1, height_hmm_ / 100);
    case PdmNumColors: return 0xFFFFFF;
    case PdmDepth: return 24;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return dpi_;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
  }
}

}  // namespace castflow::wmf
