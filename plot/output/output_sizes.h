// Output sizes of the plot window's charts: the screen's pixels per millimetre, the
// window's client size, and the size records converted to hundredths of a millimetre,
// with the check every output makes before it draws.
#pragma once

#include <string>

class QWidget;
class CPrintOptions;
class CMetafileOptions;

namespace castflow::plot {

struct SOutputSize {
  double width = 0.0;
  double height = 0.0;
};

// The largest side of any output: 10 m, in hundredths of a millimetre.
constexpr double kMaxOutputHundredthsMM = 1000000.0;

// Pixels per millimetre of the screen the window is on (x, y); 96 dots per inch when the
// screen reports no physical size.
SOutputSize GetScreenPixelsPerMM(const QWidget* window);
// The window's client area in hundredths of a millimetre (whole numbers).
SOutputSize GetClientSizeHundredthsMM(const QWidget* window);
// A size record's width and height from its OutputUnits into hundredths of a millimetre.
SOutputSize PrintSizeToHundredthsMM(const CPrintOptions& options);
SOutputSize MetafileSizeToHundredthsMM(const CMetafileOptions& options);

// True when both sides are above 0 and at most `largest` (not NaN).
bool IsUsableOutputSize(SOutputSize size, double largest = kMaxOutputHundredthsMM);
// "The output size %g x %g is not usable." of a size in its own units.
std::string UnusableOutputSizeText(SOutputSize size);
inline constexpr const char* kOutputSizeErrorCaption = "Output Size Error";

}  // namespace castflow::plot
