// The view's own sizes follow the File Setup page's unit: when PrintOptionsView (or the
// metafile sizes of FileOptionsView and ClipOptionsView) are stored in another unit than
// PrintSetup (MetafileSetup) shows, they are converted into it and take its unit, so the
// dialogs show and store every size in the unit they name.
#pragma once

class CChartViewPsu;

namespace castflow::plot {

void FollowPrintUnits(CChartViewPsu& setup);
void FollowMetafileUnits(CChartViewPsu& setup);

}  // namespace castflow::plot
