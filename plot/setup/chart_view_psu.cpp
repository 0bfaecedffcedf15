/*
 * Holds the plot's setup and moves it between memory, the XML .psa form and the older binary .psu
 * form. Both ways in end in Repair, which puts refused values back to their defaults. Read fills
 * the record in place and collects errors as it goes, while Serialize loads into a copy and takes
 * it over only when everything succeeded. The getters then give the drawing side a resolved view
 * of the settings: how many axes count, which axis object stands for axis k, and how scans are to
 * be picked. A new setting needs a place in the comparison, the defaults, Read and Write, and in
 * Repair if it has a range.
 */
#include "plot/setup/chart_view_psu.h"

#include <climits>
#include <cstdint>

#include "framework/core/xml_read_errors.h"
#include "plot/setup/setting_io.h"

namespace {

// Upper bounds for Repair. A value above the bound is not clamped to it but goes back to the
// default: a SymbolFrequency of 12 becomes 6, not 9.
constexpr int kMaxSymbolFrequency = 9;
constexpr int kMaxAutoRangePadding = 20;

}  // namespace

// The axes come out of their own constructor with all ints 0, so ClearDataSetup has to run before
// the record can be used.
CChartViewPsu::CChartViewPsu() { ClearDataSetup(); }

// Of each choice only the value is compared, not its range or initial value. The axes compare
// element by element through CAxis, so two setups whose variables differ only in CalcID are equal.
bool CChartViewPsu::operator==(const CChartViewPsu& other) const {
  return CPlotSetupBase::operator==(other) && PlotType.value == other.PlotType.value && Title == other.Title &&
         AddFileName == other.AddFileName && TitleColor == other.TitleColor && FontType == other.FontType &&
         FontSize.value == other.FontSize.value && GridLine.value == other.GridLine.value &&
         GridStyle.value == other.GridStyle.value && GridInFront == other.GridInFront &&
         InsideBackColor == other.InsideBackColor && OutsideBackColor == other.OutsideBackColor &&
         SymbolSize.value == other.SymbolSize.value && SymbolFrequency == other.SymbolFrequency &&
         MonchromePlot == other.MonchromePlot && PlotSymbolsOnly == other.PlotSymbolsOnly &&
         ShowLineLegends == other.ShowLineLegends && MarkDataPoints == other.MarkDataPoints &&
         ShowPlotShadow == other.ShowPlotShadow && BlackTextAxes == other.BlackTextAxes &&
         AutoRangePadding == other.AutoRangePadding && ProcessScansToEnd == other.ProcessScansToEnd &&
         ScansToProcess == other.ScansToProcess && SkipAtStart == other.SkipAtStart &&
         SkipBetweenPoints == other.SkipBetweenPoints && PlotBadScans == other.PlotBadScans &&
         LiftPenOverBadData == other.LiftPenOverBadData && PrintSizeFrom.value == other.PrintSizeFrom.value &&
         Axis == other.Axis && PrintOptionsView == other.PrintOptionsView &&
         FileOptionsView == other.FileOptionsView && ClipOptionsView == other.ClipOptionsView &&
         OverlaySetup == other.OverlaySetup && TS_PlotSetup == other.TS_PlotSetup;
}

// ClearDataSetup leaves the base part alone, so the inherited SetDefaults is needed as well.
void CChartViewPsu::SetModuleDefaults() {
  SetDefaults();
  ClearDataSetup();
}

// The same defaults stand in the header's initialisers and, for settings with a range, as literals
// in Repair. Change all of them together, or a repaired setting will differ from a fresh one.
void CChartViewPsu::ClearDataSetup() {
  // Only the value goes back; the limits of each choice stay as they are.
  for (CRangedInt* choice : {&PlotType, &FontSize, &GridLine, &GridStyle, &SymbolSize, &PrintSizeFrom})
    choice->value = choice->initialValue;
  Title.clear();
  AddFileName = 1;
  TitleColor = 0x000000;
  FontType = "Arial";
  GridInFront = 0;
  InsideBackColor = OutsideBackColor = 0xFFFFFF;
  SymbolFrequency = 6;
  MonchromePlot = PlotSymbolsOnly = ShowLineLegends = MarkDataPoints = ShowPlotShadow = BlackTextAxes = 0;
  AutoRangePadding = 5;
  ProcessScansToEnd = 1;
  ScansToProcess = 1;
  SkipAtStart = SkipBetweenPoints = PlotBadScans = LiftPenOverBadData = 0;
  // The true makes axis 0 reversed by default; Repair passes the same flag so that both agree.
  for (int k = 0; k < kAxisCount; ++k) Axis[k].SetDefaults(k, true);
  PrintOptionsView.SetDefaults();
  FileOptionsView.SetDefaults();
  ClipOptionsView.SetDefaults();
  OverlaySetup.SetDefaults();
  TS_PlotSetup.SetDefaults();
}

// Counting stops at the first axis that is not included: with axes 2 and 4 included but not 3, the
// result is 3 and axis 4 does not count. Axes 0 and 1 count whatever their IncludeAxis says.
int CChartViewPsu::GetActiveAxisCount() const {
  if (IsTSPlot()) return 2;
  int count = 2;
  for (int k = 2; k < kAxisCount && Axis[k].IncludeAxis != 0; ++k) ++count;
  return count;
}

// An index outside 0..4 gives axis 0 instead of reading past the array. The reference points into
// this record, so it lasts only as long as the record does.
const CAxis& CChartViewPsu::GetPlotAxis(int k) const {
  if (IsTSPlot() && (k == 0 || k == 1)) return TS_PlotSetup.Axis[k];
  return Axis[(k >= 0 && k < kAxisCount) ? k : 0];
}

SPlotScanOptions CChartViewPsu::GetScanOptions() const {
  SPlotScanOptions options;
  // Reading to the end is passed on as a count of 0. Repair keeps ScansToProcess at 1 or more, so
  // a repaired count cannot be mistaken for it.
  options.ScansToProcess = ProcessScansToEnd != 0 ? 0 : ScansToProcess;
  options.SkipAtStart = SkipAtStart;
  options.SkipBetweenPoints = SkipBetweenPoints;
  options.PlotBadScans = PlotBadScans;
  return options;
}

// Works on the record itself, so settings read before a failure keep their new values. Each
// failure is reported under its element name and the reading goes on; the result comes from the
// shared error collector, not from the single calls.
long CChartViewPsu::Read(TDWXML::CInputNode* node) {
  CPlotSetupBase::Read(node);
  CXmlReadErrors* errors = CXmlReadErrors::GetInstance();
  if (node == nullptr) return errors->GetResult();
  using castflow::ReadIntSetting;
  using castflow::ReadRangedSetting;
  using castflow::Report;
  Report(ReadRangedSetting(node, "PlotType", PlotType), "PlotType");
  Report(castflow::ReadTextSetting(node, "Title", Title), "Title");
  Report(ReadIntSetting(node, "AddFileName", AddFileName), "AddFileName");
  Report(castflow::ReadColorSetting(node, "TitleColor", TitleColor), "TitleColor");
  Report(castflow::ReadTextSetting(node, "FontType", FontType), "FontType");
  Report(ReadRangedSetting(node, "FontSize", FontSize), "FontSize");
  Report(ReadRangedSetting(node, "GridLine", GridLine), "GridLine");
  Report(ReadRangedSetting(node, "GridStyle", GridStyle), "GridStyle");
  Report(ReadIntSetting(node, "GridInFront", GridInFront), "GridInFront");
  Report(castflow::ReadColorSetting(node, "InsideBackColor", InsideBackColor), "InsideBackColor");
  Report(castflow::ReadColorSetting(node, "OutsideBackColor", OutsideBackColor), "OutsideBackColor");
  Report(ReadRangedSetting(node, "SymbolSize", SymbolSize), "SymbolSize");
  // The name serves both as the element to look for and as the label in the error report.
  // MonchromePlot is spelled this way in the file too, so Read and Write must keep the same
  // spelling.
  const std::pair<const char*, int*> ints[] = {
      {"SymbolFrequency", &SymbolFrequency}, {"MonchromePlot", &MonchromePlot},
      {"PlotSymbolsOnly", &PlotSymbolsOnly}, {"ShowLineLegends", &ShowLineLegends},
      {"MarkDataPoints", &MarkDataPoints},   {"ShowPlotShadow", &ShowPlotShadow},
      {"BlackTextAxes", &BlackTextAxes},     {"AutoRangePadding", &AutoRangePadding},
      {"ProcessScansToEnd", &ProcessScansToEnd}, {"ScansToProcess", &ScansToProcess},
      {"SkipAtStart", &SkipAtStart},         {"SkipBetweenPoints", &SkipBetweenPoints},
      {"PlotBadScans", &PlotBadScans},       {"LiftPenOverBadData", &LiftPenOverBadData}};
  for (const auto& [name, field] : ints) Report(ReadIntSetting(node, name, *field), name);
  Report(ReadRangedSetting(node, "PrintSizeFrom", PrintSizeFrom), "PrintSizeFrom");
  // The first axis that does not read cleanly ends the axes: the setup is not usable.
  for (int k = 0; k < kAxisCount; ++k) {
    // The five axes share one element name and are told apart by the index k; the single objects
    // below pass -1. A break here skips only the remaining axes: the option views, overlay and TS
    // parts are still read.
    if (errors->Add(node->ReadObject("Axis", &Axis[k], k, "index"), 3, "Axis") != 0) break;
  }
  Report(node->ReadObject("PrintOptionsView", &PrintOptionsView, -1, "index"), "PrintOptionsView");
  Report(node->ReadObject("FileOptionsView", &FileOptionsView, -1, "index"), "FileOptionsView");
  Report(node->ReadObject("ClipOptionsView", &ClipOptionsView, -1, "index"), "ClipOptionsView");
  Report(node->ReadObject("OverlaySetup", &OverlaySetup, -1, "index"), "OverlaySetup");
  Report(node->ReadObject("TS_PlotSetup", &TS_PlotSetup, -1, "index"), "TS_PlotSetup");
  // Runs even after failed reads, so axes that were skipped are checked as well. The result is
  // fetched only afterwards, when Repair has listed its corrections.
  Repair();
  return errors->GetResult();
}

// The first nonzero result stops all further writing and is returned, so a failed write can leave
// an incomplete node behind. Element names must match those in Read.
long CChartViewPsu::Write(TDWXML::COutputNode* node) {
  long result = CPlotSetupBase::Write(node);
  if (result != 0) return result;
  result = WriteRangedIntXML(node, "PlotType", PlotType);
  if (result == 0) result = node->WriteElement("Title", "value", Title);
  if (result == 0) result = node->WriteElement("AddFileName", "value", AddFileName);
  if (result == 0) result = node->WriteElement("TitleColor", "value", TitleColor);
  if (result == 0) result = node->WriteElement("FontType", "value", FontType);
  if (result == 0) result = WriteRangedIntXML(node, "FontSize", FontSize);
  if (result == 0) result = WriteRangedIntXML(node, "GridLine", GridLine);
  if (result == 0) result = WriteRangedIntXML(node, "GridStyle", GridStyle);
  if (result == 0) result = node->WriteElement("GridInFront", "value", GridInFront);
  if (result == 0) result = node->WriteElement("InsideBackColor", "value", InsideBackColor);
  if (result == 0) result = node->WriteElement("OutsideBackColor", "value", OutsideBackColor);
  if (result == 0) result = WriteRangedIntXML(node, "SymbolSize", SymbolSize);
  const std::pair<const char*, int> ints[] = {
      {"SymbolFrequency", SymbolFrequency}, {"MonchromePlot", MonchromePlot},
      {"PlotSymbolsOnly", PlotSymbolsOnly}, {"ShowLineLegends", ShowLineLegends},
      {"MarkDataPoints", MarkDataPoints},   {"ShowPlotShadow", ShowPlotShadow},
      {"BlackTextAxes", BlackTextAxes},     {"AutoRangePadding", AutoRangePadding},
      {"ProcessScansToEnd", ProcessScansToEnd}, {"ScansToProcess", ScansToProcess},
      {"SkipAtStart", SkipAtStart},         {"SkipBetweenPoints", SkipBetweenPoints},
      {"PlotBadScans", PlotBadScans},       {"LiftPenOverBadData", LiftPenOverBadData}};
  for (const auto& [name, value] : ints) {
    if (result == 0) result = node->WriteElement(name, "value", value);
  }
  if (result == 0) result = WriteRangedIntXML(node, "PrintSizeFrom", PrintSizeFrom);
  // The result is tested before the index, so no axis is written once an earlier element has
  // failed.
  for (int k = 0; result == 0 && k < kAxisCount; ++k) result = node->WriteObject("Axis", &Axis[k], k, "index");
  if (result == 0) result = node->WriteObject("PrintOptionsView", &PrintOptionsView, -1, "index");
  if (result == 0) result = node->WriteObject("FileOptionsView", &FileOptionsView, -1, "index");
  if (result == 0) result = node->WriteObject("ClipOptionsView", &ClipOptionsView, -1, "index");
  if (result == 0) result = node->WriteObject("OverlaySetup", &OverlaySetup, -1, "index");
  if (result == 0) result = node->WriteObject("TS_PlotSetup", &TS_PlotSetup, -1, "index");
  return result;
}

// LoadPsu throws on a bad schema, and the exception leaves before the final assignment, so this
// record keeps its old values. Repair also works on the copy, so unrepaired values never reach
// this record.
void CChartViewPsu::Serialize(CArchive& archive) {
  if (archive.IsStoring()) return;  // the binary form is only read
  // Read into a copy: a file that ends early or is refused changes nothing.
  CChartViewPsu read(*this);
  read.LoadPsu(archive);
  read.Repair();
  *this = read;
}

// The binary form has no element names: the order of the reads is the format. Moving, adding or
// dropping one read shifts everything after it. The schema number follows the base part, so the
// base has to be loaded first.
void CChartViewPsu::LoadPsu(CArchive& archive) {
  CPlotSetupBase::Serialize(archive);
  const std::int32_t schema = castflow::LoadInt32(archive);
  if (schema < 2) {
    throw castflow::ArchiveException(castflow::ArchiveException::badSchema, "CChartViewPsu");
  }
  PlotType.Serialize(archive);
  archive >> Title;
  AddFileName = castflow::LoadInt32(archive);
  TitleColor = castflow::LoadInt32(archive);
  archive >> FontType;
  FontSize.Serialize(archive);
  GridLine.Serialize(archive);
  GridStyle.Serialize(archive);
  GridInFront = castflow::LoadInt32(archive);
  InsideBackColor = castflow::LoadInt32(archive);
  OutsideBackColor = castflow::LoadInt32(archive);
  SymbolSize.Serialize(archive);
  // The order of this list is the order in the file, one 32-bit integer each, and must not be
  // rearranged.
  for (int* field : {&SymbolFrequency, &MonchromePlot, &PlotSymbolsOnly, &ShowLineLegends, &MarkDataPoints,
                     &ShowPlotShadow, &BlackTextAxes, &AutoRangePadding, &ProcessScansToEnd, &ScansToProcess,
                     &SkipAtStart, &SkipBetweenPoints, &PlotBadScans, &LiftPenOverBadData})
    *field = castflow::LoadInt32(archive);
  PrintSizeFrom.Serialize(archive);
  // Each axis needs the schema to know its own length: with schema 2 it has neither the leading
  // int nor the closing DupCnt, with 3 or more it has both.
  for (CAxis& axis : Axis) axis.Serialize(archive, schema);
  PrintOptionsView.Serialize(archive);
  FileOptionsView.Serialize(archive);
  ClipOptionsView.Serialize(archive);
  OverlaySetup.Serialize(archive);
  TS_PlotSetup.Serialize(archive, schema);
}

// Covers the settings that have a range. The flags, the colours and the texts of this class are
// not checked here.
void CChartViewPsu::Repair() {
  // Defaults are spelled out here: a whole record made for them would drop the read-error
  // collector when it goes (every setup record's destructor does).
  RepairBase();
  // The fresh object supplies the allowed range and the default, so the setting is not measured
  // against limits it carries itself. Its numbers must match the member's initialiser in the
  // header.
  castflow::CheckRanged(PlotType, CRangedInt(PLOT_SINGLE_Y, 0, 5, PLOT_SINGLE_Y), "PlotType");
  castflow::CheckRanged(FontSize, CRangedInt(2, 0, 2, 2), "FontSize");
  castflow::CheckRanged(GridLine, CRangedInt(3, 0, 3, 3), "GridLine");
  castflow::CheckRanged(GridStyle, CRangedInt(0, 0, 3, 0), "GridStyle");
  castflow::CheckRanged(SymbolSize, CRangedInt(0, 0, 2, 0), "SymbolSize");
  castflow::CheckRanged(PrintSizeFrom, CRangedInt(SIZE_FROM_VIEW, 0, 2, SIZE_FROM_VIEW), "PrintSizeFrom");
  castflow::CheckSetting(SymbolFrequency, 0, kMaxSymbolFrequency, 6, "SymbolFrequency");
  castflow::CheckSetting(AutoRangePadding, 0, kMaxAutoRangePadding, 5, "AutoRangePadding");
  // The lower bound is 1 here but 0 for the two skip settings, because 0 is the count
  // GetScanOptions hands on for reading to the end.
  castflow::CheckSetting(ScansToProcess, 1, INT_MAX, 1, "ScansToProcess");
  castflow::CheckSetting(SkipAtStart, 0, INT_MAX, 0, "SkipAtStart");
  castflow::CheckSetting(SkipBetweenPoints, 0, INT_MAX, 0, "SkipBetweenPoints");
  // The last argument is false because these are not TS axes: they may be logarithmic or reversed.
  // The TS axes are left to TS_PlotSetup's own Repair.
  for (int k = 0; k < kAxisCount; ++k) Axis[k].Repair(k, true, false);
  PrintOptionsView.Repair();
  FileOptionsView.Repair();
  ClipOptionsView.Repair();
  OverlaySetup.Repair();
  TS_PlotSetup.Repair();
}
