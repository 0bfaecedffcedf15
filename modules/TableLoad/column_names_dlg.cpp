/*
 * Lets the user give each text column a variable picked from a tree. FillTree builds the tree from
 * two channel groups and the kEntries table, whose order matters because some entries are placed
 * directly after the one inserted before them. User variables are the one kind with extra data
 * here: SetDataButtonState opens the parameters button for them and CheckForData runs their label
 * dialog. DispColumnNamesDlg puts the parts together and hands the last selected row back to the
 * caller.
 */
#include "modules/TableLoad/column_names_dlg.h"

#include "framework/pages/calc_branches.h"
#include "framework/pages/user_variable_dlg.h"
#include "platform/quantity/calc_ids.h"

namespace {

using castflow::kUserVariableCalcId;
// Every channel a .cnv column can name (f0 to f36, v0 to v15).
constexpr int kFrequencyChannels = 37;
// Counts, not highest numbers: 16 channels run from v0 to v15.
constexpr int kVoltageChannels = 16;

// How an entry of the tree is inserted.
enum class Kind { kPlain, kSoundVelocity, kTemperatureScale };

// One kind of variable on offer. For example {3, 2, P, false} gives calc id 3 with ordinals 0 and
// 1 as plain entries, the first of them in sorted position.
struct TreeEntry {
  int calcId;
  int ordinals;  // ordinals 0 to ordinals - 1
  Kind kind;
  bool after;    // follows the entry inserted just before it instead of sorted placement
};

// Short names that keep the rows of kEntries narrow.
constexpr Kind P = Kind::kPlain;
constexpr Kind S = Kind::kSoundVelocity;
constexpr Kind T = Kind::kTemperatureScale;

// The offered kinds, in order of insertion.
constexpr TreeEntry kEntries[] = {
    {0, 1, P, false},   {1, 1, P, false},   {2, 1, S, false},   {3, 2, P, false},   {4, 1, P, false},
    {5, 2, P, false},   {6, 1, P, false},   {7, 1, P, false},   {8, 1, P, false},   {9, 1, P, false},
    {10, 1, P, false},  {11, 1, P, false},  {12, 2, P, false},  {13, 1, P, true},   {14, 2, P, false},
    {15, 4, P, false},  {16, 1, P, true},   {17, 1, P, false},  {18, 1, P, false},  {19, 1, P, false},
    {20, 1, P, false},  {21, 1, P, false},  {22, 1, P, false},  {23, 1, P, false},  {24, 2, P, false},
    {25, 1, P, false},  {26, 1, P, false},  {27, 1, P, false},  {28, 1, P, false},  {29, 2, P, false},
    {100, 1, P, true},  {30, 1, P, false},  {31, 1, P, false},  {32, 1, P, false},  {91, 2, P, false},
    {92, 2, P, true},   {33, 1, P, false},  {34, 1, P, false},  {101, 1, P, false}, {93, 1, P, false},
    {35, 2, P, false},  {102, 2, P, false}, {103, 2, P, false}, {104, 2, P, false}, {105, 2, P, false},
    {37, 1, P, false},  {39, 1, P, false},  {40, 1, P, false},  {106, 1, P, false}, {107, 1, P, false},
    {41, 1, P, false},  {42, 1, P, false},  {43, 1, P, false},  {108, 1, P, false}, {45, 1, P, false},
    {46, 1, P, false},  {47, 1, P, false},  {48, 1, P, false},  {49, 2, P, false},  {50, 2, P, false},
    {94, 2, P, false},  {51, 2, P, false},  {52, 2, P, false},  {53, 1, P, false},  {54, 1, P, false},
    {55, 2, P, false},  {56, 2, P, false},  {57, 2, P, false},  {58, 1, P, false},  {59, 2, P, false},
    {60, 2, P, false},  {61, 1, P, false},  {62, 2, T, false},  {63, 2, T, true},   {64, 1, P, false},
    {66, 8, P, false},  {68, 1, P, false},  {69, 1, P, false},  {70, 4, P, false},  {71, 1, P, true},
    {72, 1, P, false},  {73, 1, P, false},  {74, 2, P, false},  {75, 1, P, false},  {76, 2, P, false},
    {77, 1, P, false},  {78, 1, P, false},  {79, 1, P, false},  {80, 1, P, false},  {109, 1, P, false},
    {110, 1, P, false}, {111, 1, P, false}, {112, 1, P, false}, {115, 2, T, false}, {82, 1, T, true},
    {96, 1, T, false},  {83, 1, P, false},  {84, 1, P, false},  {98, 1, P, false},  {85, 1, P, false},
    {86, 5, P, false},  {87, 3, P, false},  {90, 1, P, false},
    // Further kinds a .cnv column can carry, so that a table written from any .cnv can be
    // named back to its own quantities.
    {81, 2, T, false},  {97, 1, T, false},  {116, 1, T, false}, {65, 1, P, false},  {67, 1, P, false},
    {95, 1, P, false},  {114, 1, P, false}, {113, 1, P, false}, {38, 1, P, false},  {44, 1, P, false},
    {118, 2, P, false}, {119, 1, P, false}, {117, 1, P, false}, {88, 2, P, false},
};

}  // namespace

// The start row is only stored here; it is applied in OnInitDialog, after the base class has set
// up the dialog.
CColumnNamesDlg::CColumnNamesDlg(CGridAssist& assist, const CBuildDlg& tmpl, CCalcArray& array, int columns,
                                 int startRow, HWND owner)
    : CCalcDlg(assist, tmpl, array, "Select Column Names", columns, owner), m_StartRow(startRow) {}

BOOL CColumnNamesDlg::OnInitDialog() {
  CCalcDlg::OnInitDialog();
  // A remembered row can lie past the end when names have been removed since the last opening.
  // Such a row, like -1, leaves the selection as the base class made it.
  if (m_StartRow >= 0 && m_StartRow < Work().GetSize()) SelectRow(m_StartRow);
  return FALSE;
}

// The variable `last` carries over from one entry to the next, so an entry marked `after` depends
// on its neighbour in the table. Calc id 12 has two ordinals: ordinal 0 is sorted in, ordinal 1
// goes after it, and calc id 13, marked `after`, goes behind ordinal 1. Moving a row of kEntries
// can therefore move its followers in the tree.
void CColumnNamesDlg::FillTree() {
  AddOrdinalGroup("Frequency Channel", 36, kFrequencyChannels);
  AddOrdinalGroup("Voltage Channel", 89, kVoltageChannels);
  HTREEITEM last = nullptr;
  for (const TreeEntry& entry : kEntries) {
    for (int ordinal = 0; ordinal < entry.ordinals; ++ordinal) {
      // The further ordinals of a kind follow its first.
      const HTREEITEM position = (entry.after || ordinal > 0) && last != nullptr ? last : TVI_SORT;
      // Each case must set `last`, since the next insertion may be placed behind it; for a branch
      // it is the item that AddBranch returns.
      switch (entry.kind) {
        case Kind::kPlain: last = AddCalc(entry.calcId, ordinal, position); break;
        case Kind::kSoundVelocity:
          last = AddBranch(entry.calcId, ordinal, kSoundVelocityBranches, kSoundVelocityBranchCount, position);
          break;
        case Kind::kTemperatureScale:
          last = AddBranch(entry.calcId, ordinal, kTemperatureScaleBranches, kTemperatureScaleBranchCount, position);
          break;
      }
    }
  }
}

// A row without a variable gives a null calc and counts as not being a user variable, so the
// button is disabled and the result is 0.
int CColumnNamesDlg::SetDataButtonState(int index) {
  const CCalc* calc = Work().GetAt(index);
  const bool user = calc != nullptr && calc->GetCalcID() == kUserVariableCalcId;
  EnableWindow(IDC_CALC_PARAMETERS, user ? TRUE : FALSE);
  return user ? 1 : 0;
}

// Uses the same test as SetDataButtonState, so the label dialog opens for exactly the kind whose
// button is enabled.
void CColumnNamesDlg::CheckForData(CCalc& calc) {
  if (calc.GetCalcID() == kUserVariableCalcId) DispUserDefinedDlg(calc, this);
}

// The grid helper is declared before the dialog that refers to it, so it is destroyed after the
// dialog.
int DispColumnNamesDlg(CCalcArray& array, int columns, int& state, HWND owner) {
  CBuildDlg tmpl(1024, 512);
  std::unique_ptr<CGridAssist> assist;
  BuildCalcDlg(&assist, tmpl, columns);
  CColumnNamesDlg dialog(*assist, tmpl, array, columns, state, owner);
  const int result = dialog.DoModal();
  // The row is stored whatever the result, so a cancelled dialog also reopens where it was left.
  state = dialog.SelectedRow();
  return result;
}
