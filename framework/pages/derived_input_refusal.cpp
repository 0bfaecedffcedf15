/*
 * Finds the first thing an input lacks for derived variables and turns it into a refusal shown to
 * the user. The reasons are sentence openings without a full stop, because RefuseFirstInput
 * appends " in ", the bare file name and the stop.
 */
#include "framework/pages/derived_input_refusal.h"

#include <filesystem>

std::string DerivedInputRefusal(const CCalcArray& variables, const CCTD* ctd) {
  if (FindPressureCalc(variables) == nullptr) return "Pressure data is missing";
  // Either ordinal will do and no pair is asked for: t1 with c0 passes here, although
  // CanDeriveFromInput then rejects variable 70 for both ordinals.
  if (FindTempCalc(variables, 0) == nullptr && FindTempCalc(variables, 1) == nullptr)
    return "Temperature data is missing";
  if (FindCalc(variables, 12, 0) == nullptr && FindCalc(variables, 12, 1) == nullptr &&
      FindCalc(variables, 70, 0) == nullptr && FindCalc(variables, 70, 1) == nullptr)
    return "Either conductivity or salinity data must be present";
  if (ctd == nullptr) return "Config CTD is missing";
  return {};
}

BOOL RefuseFirstInput(CFilePropPage& page, const std::string& reason, const std::string& path, BOOL firstCheck) {
  page.PageMessageBox(reason + " in " + std::filesystem::path(path).filename().string() + ".",
                      "Cannot Select Input File", MB_OK | MB_ICONWARNING);
  if (firstCheck) {
    page.PageMessageBox("To preserve your data setup, input file selections will be cleared.", "Notice",
                        MB_OK | MB_ICONINFORMATION);
    page.ClearInputFiles();
  }
  return FALSE;
}
