/*
 * Builds and runs the dialog that edits an instrument configuration: its settings on the left, one
 * sensor slot at a time on the right. BuildTemplate lays out the controls from the settings table
 * and the coefficient sets, and the constructor repeats the same listing so that control ids and
 * settings agree. All editing goes to m_Work, a clone of the caller's configuration, which is
 * copied back only when OK finds it valid. m_Slot is the slot on show, or -1 for none. The slot's
 * edits must be stored before another slot, kind or pressure type is shown, because ShowSlot
 * overwrites them.
 */
#include "platform/rigsetup_ui/instrument_config_dlg.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/rigsetup/coefficients.h"
#include "platform/rigsetup/con_settings_table.h"
#include "platform/rigsetup/instrument_types.h"
#include "platform/rigsetup_ui/instrument_setting_fields.h"
#include "platform/ui/edit_readers.h"

namespace castflow {
namespace {

// Labels, frames and texts without handlers.
constexpr int IDC_CON_PATH_LABEL = 201;
constexpr int IDC_CON_MODEL_LABEL = 203;
constexpr int IDC_CON_PRESSURE_LABEL = 205;
// The label of numeric setting i has this id plus i, so the ids up to 249 are free for them; 250
// is the next label.
constexpr int IDC_CON_FIRST_SETTING_LABEL = 210;
constexpr int IDC_CON_SLOT_LABEL = 250;
constexpr int IDC_CON_KIND_LABEL = 251;
constexpr int IDC_CON_ORDINAL_LABEL = 252;
constexpr int IDC_CON_SERIAL_LABEL = 253;
constexpr int IDC_CON_CAL_DATE_LABEL = 254;
constexpr int IDC_CON_COEFF_HEADING = 255;
// A coefficient's label has the id of its edit less this offset, which lets ShowSlot fill and hide
// both from one index.
constexpr int kCoefficientLabelOffset = 100;
constexpr int IDC_CON_FRAME_INSTRUMENT = 101;
constexpr int IDC_CON_FRAME_SENSORS = 102;

constexpr int kEditWidth = 56;
constexpr int kCoefficientEditWidth = 76;
constexpr int kListWidth = 160;
// Edits are 12 high, so this leaves a gap of 4 between rows.
constexpr int kRowStep = 16;
// Check boxes are 10 high and stand closer together than the edits.
constexpr int kCheckStep = 12;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;

// The shortest text that reads back to the same double: a coefficient shown and stored
// again unchanged must not change, or an untouched configuration would be rewritten
// with rounded calibrations.
std::string ExactNumber(double value) {
  // The shortest form of a double takes at most 24 characters, such as -1.2345678901234567e-308,
  // so the conversion cannot run out of room.
  std::array<char, 64> buffer;
  // to_chars ignores the locale, so the decimal sign is a point everywhere, and it gives 0.1 as
  // "0.1". It writes no terminating zero, hence the string is built from the end pointer.
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

// Only blanks and tabs at the ends are dropped; those inside stay, and a text of nothing else
// becomes empty.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  // For two blanks, "1234" and a blank, first is 2 and last is 5, which gives a length of 4.
  return text.substr(first, last - first + 1);
}

// Whatever is not numeric is treated as a flag and is read and written through intField, so a new
// kind of setting that has no intField needs handling of its own.
bool IsNumericSetting(const ConSettingKey& key) { return key.kind == ConSettingKey::Int || key.kind == ConSettingKey::Double; }

// Recognises the setting by the field it stores to, not by its key, so renaming the key in the
// .con file does not bring a second control for it.
bool IsPressureSetting(const ConSettingKey& key) {
  return key.kind == ConSettingKey::Int && key.intField == &SCTD_Data::pressureSensorType;
}

// The settings the dialog shows in edits and in check boxes, in .con order.
void ListSettings(std::vector<int>* numeric, std::vector<int>* flags) {
  int count = 0;
  const ConSettingKey* keys = ConSettingKeys(&count);
  for (int i = 0; i < count; ++i) {
    if (IsPressureSetting(keys[i])) continue;  // a list of its own
    if (IsNumericSetting(keys[i])) {
      // What is kept is the index into ConSettingKeys. The position in this list gives the control
      // id, so template and dialog must both take their lists from here.
      numeric->push_back(i);
    } else {
      flags->push_back(i);
    }
  }
}

// The most coefficients any set has, and the widest of their names.
void CoefficientExtent(const CBuildDlg& t, int* rows, int* labelWidth) {
  *rows = 0;
  *labelWidth = 0;
  // Walks the enumeration by number, so a new form has to stand between None and GainRange to be
  // counted. A larger set left out would have too few edits.
  for (int form = static_cast<int>(CoefficientForm::None); form <= static_cast<int>(CoefficientForm::GainRange); ++form) {
    // The pressure form has a different set for each of these sensor types, so all three are
    // measured.
    for (int pressure : {kPressureStrainGauge, kPressureQuartz, kPressureNone}) {
      const SensorCoefficients set = DefaultCoefficients(static_cast<CoefficientForm>(form), pressure);
      const CoefficientFieldTable& table = CoefficientFields(set);
      *rows = std::max(*rows, table.count);
      for (int i = 0; i < table.count; ++i) *labelWidth = std::max(*labelWidth, t.FindExtent(table.keys[i]));
    }
  }
}

void Label(CBuildDlg& t, int id, const char* text, int width, int x, int y) {
  // The text is 10 high and set 2 lower, which lines it up with a 12-high edit placed at the same
  // y. SS_NOPREFIX keeps an ampersand in the text from being taken as a shortcut mark.
  t.SetControl(STYLE_LABEL | SS_NOPREFIX, CLASS_STATIC, id, text, width, 10, x, y + 2);
}

// Positions are computed from the measured text, so a longer label or a larger coefficient set
// widens the dialog by itself. The combo boxes and the setting, serial, date and coefficient edits
// are created empty; OnInitDialog fills them once the window exists.
CBuildDlg BuildTemplate(const CCTD& ctd, const std::string& path) {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, (std::string(ctd.GetModelName()) + " Configuration").c_str());

  std::vector<int> numeric, flags;
  ListSettings(&numeric, &flags);
  int count = 0;
  const ConSettingKey* keys = ConSettingKeys(&count);

  // Instrument: model, pressure sensor, then the numeric settings in two columns and the
  // flags in two columns below them.
  int labelWidth = std::max(t.FindExtent("Instrument"), t.FindExtent("Pressure sensor"));
  // One width, that of the longest label, serves both columns, so the edits line up.
  for (int index : numeric) labelWidth = std::max(labelWidth, t.FindExtent(FindInstrumentSettingField(keys[index].key).label));
  labelWidth += 4;
  const int columnWidth = labelWidth + 4 + kEditWidth;
  const int leftWidth = 2 * columnWidth + 12;
  const int listX = labelWidth + 4;

  Label(t, IDC_CON_MODEL_LABEL, "Instrument", labelWidth, 0, 0);
  const std::string model = std::string(ctd.GetModelName()) + " (type " + std::to_string(ctd.GetInstrumentType()) + ")";
  t.SetControl(STYLE_LABEL | SS_NOPREFIX, CLASS_STATIC, IDC_CON_MODEL, model.c_str(), leftWidth - listX, 10, listX, 2);
  Label(t, IDC_CON_PRESSURE_LABEL, "Pressure sensor", labelWidth, 0, kRowStep);
  // For a drop-down list the height given includes the opened list, so 80 is not the height of the
  // closed box.
  t.SetControl(STYLE_DROPLIST, CLASS_COMBOBOX, IDC_CON_PRESSURE_TYPE, "", leftWidth - listX, 80, listX, kRowStep);

  const int settingsTop = 2 * kRowStep + 4;
  // Rounded up, so the first column takes the odd one: 7 settings give 4 rows, with 4 in the first
  // column and 3 in the second.
  const int settingRows = (static_cast<int>(numeric.size()) + 1) / 2;
  for (int i = 0; i < static_cast<int>(numeric.size()); ++i) {
    // i / settingRows is 0 or 1 and picks the column; the remainder picks the row. With 4 rows,
    // setting 5 goes to column 1, row 1.
    const int x = (i / settingRows) * (columnWidth + 12);
    const int y = settingsTop + (i % settingRows) * kRowStep;
    Label(t, IDC_CON_FIRST_SETTING_LABEL + i, FindInstrumentSettingField(keys[numeric[i]].key).label, labelWidth, x, y);
    t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_CON_FIRST_SETTING + i, "", kEditWidth, 12, x + labelWidth + 4, y);
  }
  std::vector<std::pair<int, const char*>> checks;
  for (int i = 0; i < static_cast<int>(flags.size()); ++i) {
    checks.push_back({IDC_CON_FIRST_FLAG + i, FindInstrumentSettingField(keys[flags[i]].key).label});
  }
  // Added after the flags from the table, so that it does not shift their ids. It has an id of its
  // own because the moored state is reached through the instrument class, not through a
  // ConSettingKey.
  if (ctd.IsTarrowFamily()) checks.push_back({IDC_CON_MOORED, "Moored deployment"});
  const int flagsTop = settingsTop + settingRows * kRowStep + 4;
  const int flagRows = (static_cast<int>(checks.size()) + 1) / 2;
  for (int i = 0; i < static_cast<int>(checks.size()); ++i) {
    const int x = (i / flagRows) * (columnWidth + 12);
    const int y = flagsTop + (i % flagRows) * kCheckStep;
    t.SetControl(STYLE_CHECKBOX, CLASS_BUTTON, checks[i].first, checks[i].second, columnWidth, 10, x, y);
  }
  const int leftBottom = flagsTop + flagRows * kCheckStep;

  // Sensors: the slot list with its buttons, the selected slot's sensor, and its
  // coefficients in two columns.
  const int rightX = leftWidth + 20;
  int sensorLabelWidth = 0;
  // These texts must match the labels set below, or a label could be wider than the space measured
  // for it.
  for (const char* text : {"Sensor slot", "Sensor", "Ordinal", "Serial number", "Calibration date"}) {
    sensorLabelWidth = std::max(sensorLabelWidth, t.FindExtent(text));
  }
  sensorLabelWidth += 4;
  const int fieldX = rightX + sensorLabelWidth + 4;
  Label(t, IDC_CON_SLOT_LABEL, "Sensor slot", sensorLabelWidth, rightX, 0);
  t.SetControl(STYLE_DROPLIST, CLASS_COMBOBOX, IDC_CON_SLOT, "", kListWidth, 140, fieldX, 0);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_CON_ADD_SLOT, "&Add Slot", kButtonWidth, 12, fieldX, kRowStep);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_CON_REMOVE_SLOT, "&Remove Slot", kButtonWidth, 12,
               fieldX + kButtonWidth + 4, kRowStep);
  Label(t, IDC_CON_KIND_LABEL, "Sensor", sensorLabelWidth, rightX, 2 * kRowStep + 4);
  t.SetControl(STYLE_DROPLIST, CLASS_COMBOBOX, IDC_CON_SENSOR_KIND, "", kListWidth, 140, fieldX, 2 * kRowStep + 4);
  Label(t, IDC_CON_ORDINAL_LABEL, "Ordinal", sensorLabelWidth, rightX, 3 * kRowStep + 4);
  t.SetControl(STYLE_DROPLIST, CLASS_COMBOBOX, IDC_CON_ORDINAL, "", 40, 60, fieldX, 3 * kRowStep + 4);
  Label(t, IDC_CON_SERIAL_LABEL, "Serial number", sensorLabelWidth, rightX, 4 * kRowStep + 4);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_CON_SERIAL, "", 100, 12, fieldX, 4 * kRowStep + 4);
  Label(t, IDC_CON_CAL_DATE_LABEL, "Calibration date", sensorLabelWidth, rightX, 5 * kRowStep + 4);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_CON_CAL_DATE, "", 100, 12, fieldX, 5 * kRowStep + 4);

  const int coefficientsTop = 6 * kRowStep + 8;
  Label(t, IDC_CON_COEFF_HEADING, "Calibration coefficients", t.FindExtent("Calibration coefficients") + 4, rightX,
        coefficientsTop);
  // Stands at the height of the first coefficient row; ShowSlot shows either this text or the
  // coefficient edits.
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_CON_NO_COEFFICIENTS, "This sensor has no calibration coefficients.",
               t.FindExtent("This sensor has no calibration coefficients.") + 4, 10, rightX, coefficientsTop + 16);
  int coefficientRows = 0, keyWidth = 0;
  // Edits are made for the largest set there is, since the template is fixed once the dialog opens
  // while the selected sensor changes. ShowSlot hides the rows a set does not use.
  CoefficientExtent(t, &coefficientRows, &keyWidth);
  keyWidth += 4;
  const int perColumn = (coefficientRows + 1) / 2;
  for (int i = 0; i < coefficientRows; ++i) {
    const int x = rightX + (i / perColumn) * (keyWidth + 4 + kCoefficientEditWidth + 10);
    const int y = coefficientsTop + 14 + (i % perColumn) * kRowStep;
    // The label is empty but has the width of the longest coefficient name; ShowSlot writes the
    // name when a slot is shown.
    Label(t, IDC_CON_FIRST_COEFF - kCoefficientLabelOffset + i, "", keyWidth, x, y);
    t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_CON_FIRST_COEFF + i, "", kCoefficientEditWidth, 12, x + keyWidth + 4, y);
  }
  const int rightBottom = coefficientsTop + 14 + perColumn * kRowStep;
  // The wider of the list column and the two coefficient columns, where 10 is the gap between the
  // latter.
  const int rightWidth = std::max(sensorLabelWidth + 4 + kListWidth, 2 * (keyWidth + 4 + kCoefficientEditWidth) + 10);

  // Frames round the two columns, then the file and the buttons below them.
  const int bottom = std::max(leftBottom, rightBottom);
  // The model text reaches to leftWidth and so gives the right edge. checks[flagRows - 1] is the
  // lowest box of the first column and gives the bottom: with 5 boxes flagRows is 3, so it is the
  // third.
  t.DrawBox(IDC_CON_FRAME_INSTRUMENT, {IDC_CON_MODEL_LABEL, IDC_CON_MODEL, checks[flagRows - 1].first}, 6, 6, 6);
  // The last edit of the first coefficient column gives the bottom, and the last edit of all gives
  // the right side of the second column.
  t.DrawBox(IDC_CON_FRAME_SENSORS,
            {IDC_CON_SLOT_LABEL, IDC_CON_SLOT, IDC_CON_FIRST_COEFF + perColumn - 1, IDC_CON_FIRST_COEFF + coefficientRows - 1},
            6, 6, 6);

  const int fileTop = bottom + 14;
  const int fileLabelWidth = t.FindExtent("File") + 4;
  Label(t, IDC_CON_PATH_LABEL, "File", fileLabelWidth, 0, fileTop);
  const std::string shown = path.empty() ? std::string("(new configuration, not saved yet)") : path;
  const int totalWidth = rightX + rightWidth;
  // The path gets what the label and the two buttons leave over: it ends 116 before the right edge
  // and OK begins 104 before it, a gap of 12.
  t.SetControl(STYLE_LABEL | SS_NOPREFIX, CLASS_STATIC, IDC_CON_PATH, shown.c_str(),
               totalWidth - fileLabelWidth - 4 - 2 * (kButtonWidth + 4) - 8, 10, fileLabelWidth + 4, fileTop + 2);
  t.SetControl(STYLE_DEFPUSHBUTTON, CLASS_BUTTON, IDOK, "OK", kButtonWidth, kButtonHeight,
               totalWidth - 2 * kButtonWidth - 4, fileTop);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDCANCEL, "Cancel", kButtonWidth, kButtonHeight,
               totalWidth - kButtonWidth, fileTop);
  t.SetMargins(8, 6);
  return t;
}

}  // namespace

// The caller's object is kept by reference and must outlive the dialog. Edits go to the clone, so
// Cancel has nothing to undo.
CInstrumentConfigDlg::CInstrumentConfigDlg(CCTD& ctd, const std::string& path, HWND parent)
    : CDynDlg(BuildTemplate(ctd, path), parent), m_CTD(ctd), m_Work(ctd.Clone()) {
  std::vector<int> numeric, flags;
  ListSettings(&numeric, &flags);
  // The ids are counted in the same order as in BuildTemplate; a change to one numbering must be
  // made in the other.
  for (int i = 0; i < static_cast<int>(numeric.size()); ++i) m_Edits.push_back({numeric[i], IDC_CON_FIRST_SETTING + i});
  for (int i = 0; i < static_cast<int>(flags.size()); ++i) m_Flags.push_back({flags[i], IDC_CON_FIRST_FLAG + i});
  int labelWidth = 0;
  // Only the row count is needed here. It must equal the number of edits in the template, as
  // ShowSlot shows and hides that many.
  CoefficientExtent(Template(), &m_CoefficientRows, &labelWidth);
}

// Returns 0 for a key without an edit, which includes flags and the pressure sensor type, as that
// has a list instead.
int CInstrumentConfigDlg::SettingEditId(const std::string& key) const {
  int count = 0;
  const ConSettingKey* keys = ConSettingKeys(&count);
  for (const Setting& s : m_Edits) {
    if (key == keys[s.index].key) return s.id;
  }
  return 0;
}

int CInstrumentConfigDlg::FlagCheckId(const std::string& key) const {
  // Answered before the table search, and 0 for an instrument outside the Tarrow family, whose
  // template has no such box.
  if (key == "moored") return m_Work->IsTarrowFamily() ? IDC_CON_MOORED : 0;
  int count = 0;
  const ConSettingKey* keys = ConSettingKeys(&count);
  for (const Setting& s : m_Flags) {
    if (key == keys[s.index].key) return s.id;
  }
  return 0;
}

// The answer holds only for the slot now on show: after another slot or kind is selected the same
// key may belong to another edit, or to none.
int CInstrumentConfigDlg::CoefficientEditId(const std::string& key) const {
  if (m_Slot < 0) return 0;
  const CoefficientFieldTable& table = CoefficientFields(m_Work->GetSensor(m_Slot).coefficients);
  for (int i = 0; i < table.count; ++i) {
    if (key == table.keys[i]) return IDC_CON_FIRST_COEFF + i;
  }
  return 0;
}

BOOL CInstrumentConfigDlg::OnInitDialog() {
  int count = 0;
  const PressureSensorChoice* choices = PressureSensorChoices(&count);
  for (int i = 0; i < count; ++i) {
    ComboAddString(IDC_CON_PRESSURE_TYPE, choices[i].text);
    // The type is stored with the entry because its number need not equal the list position;
    // OnSelChange reads it back.
    ComboSetItemData(IDC_CON_PRESSURE_TYPE, i, choices[i].type);
  }
  int kinds = 0;
  const SensorKindInfo* table = SensorKindTable(&kinds);
  // Entries go in table order, which is the enumeration's, so a list position can be used as a
  // SensorKind and the other way round.
  for (int i = 0; i < kinds; ++i) ComboAddString(IDC_CON_SENSOR_KIND, table[i].name);
  // The lists must be filled by now, as the calls from here on only select entries in them.
  ShowSettings();
  FillSlotList();
  // Without sensors the slot is -1, and the sensor controls are shown empty and disabled.
  SelectSlot(m_Work->GetSensorCount() > 0 ? 0 : -1);
  return TRUE;
}

void CInstrumentConfigDlg::ShowSettings() {
  const SCTD_Data& data = m_Work->Data();
  int count = 0;
  const ConSettingKey* keys = ConSettingKeys(&count);
  int choicesCount = 0;
  const PressureSensorChoice* choices = PressureSensorChoices(&choicesCount);
  // Cleared first, so a type that is not among the choices leaves the list blank instead of
  // showing a wrong one.
  ComboSetCurSel(IDC_CON_PRESSURE_TYPE, -1);
  for (int i = 0; i < choicesCount; ++i) {
    if (choices[i].type == data.pressureSensorType) ComboSetCurSel(IDC_CON_PRESSURE_TYPE, i);
  }
  for (const Setting& s : m_Edits) {
    const ConSettingKey& key = keys[s.index];
    SetDlgItemText(s.id, key.kind == ConSettingKey::Int ? std::to_string(data.*key.intField)
                                                        : ExactNumber(data.*key.doubleField));
  }
  // Any value other than 0 shows as checked; StoreSettings writes it back as 1.
  for (const Setting& s : m_Flags) CheckDlgButton(s.id, data.*keys[s.index].intField ? BST_CHECKED : BST_UNCHECKED);
  if (m_Work->IsTarrowFamily()) {
    CheckDlgButton(IDC_CON_MOORED, static_cast<const CTarrowFamilyCTD&>(*m_Work).GetMoored() ? BST_CHECKED : BST_UNCHECKED);
  }
}

void CInstrumentConfigDlg::StoreSettings() {
  // Works on a copy: a reader that rejects its edit throws, and m_Work then keeps all its old
  // settings instead of a mixture. The copy already carries the pressure sensor type, which
  // ChangePressureType stores at once.
  SCTD_Data data = m_Work->Data();
  int count = 0;
  const ConSettingKey* keys = ConSettingKeys(&count);
  for (const Setting& s : m_Edits) {
    const ConSettingKey& key = keys[s.index];
    const InstrumentSettingField field = FindInstrumentSettingField(key.key);
    if (key.kind == ConSettingKey::Int) {
      // A reference into the copy, so the reader writes straight to the field the key names.
      int& value = data.*key.intField;
      switch (field.rule) {
        case InstrumentSettingField::kAtLeastZero:
          EditToIntTest(this, s.id, value, field.name, TEST_GREATER_OR_EQUAL, 0);
          break;
        case InstrumentSettingField::kAboveZero:
          EditToIntTest(this, s.id, value, field.name, TEST_GREATER, 0);
          break;
        case InstrumentSettingField::kRange:
          // The limits are kept as doubles for both number kinds, hence the casts; a fraction in
          // an integer setting's limit would be cut off.
          EditToIntRange(this, s.id, value, static_cast<int>(field.low), static_cast<int>(field.high), field.name);
          break;
        default:
          EditToInt(this, s.id, value, field.name);
      }
    } else {
      double& value = data.*key.doubleField;
      switch (field.rule) {
        case InstrumentSettingField::kAtLeastZero:
          EditToDoubleTest(this, s.id, value, field.name, TEST_GREATER_OR_EQUAL, 0);
          break;
        case InstrumentSettingField::kAboveZero:
          EditToDoubleTest(this, s.id, value, field.name, TEST_GREATER, 0);
          break;
        case InstrumentSettingField::kRange:
          EditToDoubleRange(this, s.id, value, field.low, field.high, field.name);
          break;
        default:
          EditToDouble(this, s.id, value, field.name);
      }
    }
  }
  for (const Setting& s : m_Flags) data.*keys[s.index].intField = IsDlgButtonChecked(s.id) == BST_CHECKED ? 1 : 0;
  // Reached only when each numeric edit was accepted.
  m_Work->Data() = data;
  if (m_Work->IsTarrowFamily()) {
    static_cast<CTarrowFamilyCTD&>(*m_Work).SetMoored(IsDlgButtonChecked(IDC_CON_MOORED) == BST_CHECKED);
  }
}

// Slots are numbered from 0, and the ordinal is added only for kinds that can have more than one:
// "1: Temperature (ordinal 0)" but "3: Pressure".
std::string CInstrumentConfigDlg::SlotText(int slot) const {
  const CSensor& sensor = m_Work->GetSensor(slot);
  const SensorKindInfo& info = GetSensorKindInfo(sensor.kind);
  std::string text = std::to_string(slot) + ": " + info.name;
  if (info.maxOrdinal > 0) text += " (ordinal " + std::to_string(sensor.ordinal) + ")";
  return text;
}

// Call after m_Slot has its new value, as the selection is taken from it; emptying the list loses
// the previous one.
void CInstrumentConfigDlg::FillSlotList() {
  ComboResetContent(IDC_CON_SLOT);
  for (int i = 0; i < m_Work->GetSensorCount(); ++i) ComboAddString(IDC_CON_SLOT, SlotText(i));
  ComboSetCurSel(IDC_CON_SLOT, m_Slot);
}

// Shows m_Slot from m_Work and discards whatever is in the edits, so text worth keeping must have
// gone through StoreSlot first.
void CInstrumentConfigDlg::ShowSlot() {
  const bool has = m_Slot >= 0;
  for (int id : {IDC_CON_SENSOR_KIND, IDC_CON_ORDINAL, IDC_CON_SERIAL, IDC_CON_CAL_DATE, IDC_CON_REMOVE_SLOT}) {
    EnableWindow(id, has ? TRUE : FALSE);
  }
  EnableWindow(IDC_CON_ADD_SLOT, m_Work->GetSensorCount() < CCTD::kMaxSensors ? TRUE : FALSE);
  ComboSetCurSel(IDC_CON_SLOT, m_Slot);
  // Rebuilt each time because the number of ordinals depends on the kind; without a slot the list
  // stays empty.
  ComboResetContent(IDC_CON_ORDINAL);
  int shown = 0;
  if (has) {
    const CSensor& sensor = m_Work->GetSensor(m_Slot);
    ComboSetCurSel(IDC_CON_SENSOR_KIND, static_cast<int>(sensor.kind));
    const SensorKindInfo& info = GetSensorKindInfo(sensor.kind);
    for (int o = 0; o <= info.maxOrdinal; ++o) ComboAddString(IDC_CON_ORDINAL, std::to_string(o));
    ComboSetCurSel(IDC_CON_ORDINAL, sensor.ordinal);
    SetDlgItemText(IDC_CON_SERIAL, sensor.serialNumber);
    SetDlgItemText(IDC_CON_CAL_DATE, sensor.calibrationDate);
    // The running number of the coefficient chooses its label and edit. StoreSlot walks the set in
    // the same way, so each value returns to the field it came from.
    ForEachCoefficient(sensor.coefficients, [&](std::string_view key, const double& value) {
      SetDlgItemText(IDC_CON_FIRST_COEFF - kCoefficientLabelOffset + shown, std::string(key));
      SetDlgItemText(IDC_CON_FIRST_COEFF + shown, ExactNumber(value));
      ++shown;
    });
  } else {
    ComboSetCurSel(IDC_CON_SENSOR_KIND, -1);
    SetDlgItemText(IDC_CON_SERIAL, "");
    SetDlgItemText(IDC_CON_CAL_DATE, "");
  }
  // After the loop above, shown is the size of the set: with 4 coefficients, rows 0 to 3 are
  // visible and the rest are hidden, though hidden edits may still hold old text.
  for (int i = 0; i < m_CoefficientRows; ++i) {
    ShowWindow(IDC_CON_FIRST_COEFF - kCoefficientLabelOffset + i, i < shown ? SW_SHOW : SW_HIDE);
    ShowWindow(IDC_CON_FIRST_COEFF + i, i < shown ? SW_SHOW : SW_HIDE);
  }
  ShowWindow(IDC_CON_NO_COEFFICIENTS, has && shown == 0 ? SW_SHOW : SW_HIDE);
}

// Kind and ordinal are not read here, since OnSelChange stores them as soon as they are chosen.
void CInstrumentConfigDlg::StoreSlot() {
  if (m_Slot < 0) return;
  CSensor& sensor = m_Work->GetSensor(m_Slot);
  // Read into a copy, so that a bad number in a later edit does not leave the sensor with half of
  // its coefficients changed. The serial number and date also wait until the coefficients are
  // accepted.
  SensorCoefficients coefficients = sensor.coefficients;
  int index = 0;
  ForEachCoefficient(coefficients, [&](std::string_view key, double& value) {
    const std::string name = "coefficient " + std::string(key);
    EditToDouble(this, IDC_CON_FIRST_COEFF + index, value, name.c_str());
    ++index;
  });
  sensor.coefficients = coefficients;
  sensor.serialNumber = Trimmed(GetDlgItemText(IDC_CON_SERIAL));
  sensor.calibrationDate = Trimmed(GetDlgItemText(IDC_CON_CAL_DATE));
}

// By the time a handler runs, the list already shows the new choice. If the edits cannot be
// stored, the old choice is put back so that the list agrees with the slot still on show.
void CInstrumentConfigDlg::StoreSlotOrRevert(int id, int selection) {
  try {
    StoreSlot();
  } catch (const ui::UserException&) {
    ComboSetCurSel(id, selection);
    // Thrown on so that the caller stops before it changes the slot, kind or pressure type.
    throw;
  }
}

// Does not store the slot being left; that is up to the caller.
void CInstrumentConfigDlg::SelectSlot(int slot) {
  m_Slot = slot;
  ShowSlot();
}

// kindIndex is both the list position and the row of the sensor table. The serial number and
// calibration date stay with the slot.
void CInstrumentConfigDlg::ChangeKind(int kindIndex) {
  int kinds = 0;
  const SensorKindInfo* table = SensorKindTable(&kinds);
  if (m_Slot < 0 || kindIndex < 0 || kindIndex >= kinds) return;
  CSensor& sensor = m_Work->GetSensor(m_Slot);
  const SensorKindInfo& info = table[kindIndex];
  // Choosing the same kind again must not reset the ordinal.
  if (info.kind == sensor.kind) return;
  // A sensor of the same coefficient form keeps its coefficients; any other starts from
  // the defaults of its form.
  SensorCoefficients fresh = DefaultCoefficients(info.form, m_Work->Data().pressureSensorType);
  // index() tells which coefficient structure the variant holds. Going from OxygenCurrent to
  // OxygenVoltage keeps the numbers, as both use the Oxygen form; going from Par to Obs replaces
  // them.
  if (fresh.index() != sensor.coefficients.index()) sensor.coefficients = std::move(fresh);
  sensor.kind = info.kind;
  // The first ordinal no other slot holds for this kind.
  sensor.ordinal = 0;
  for (int o = 0; o <= info.maxOrdinal; ++o) {
    if (m_Work->FindSensor(info.kind, o) < 0 || info.kind == SensorKind::Spare) {
      sensor.ordinal = o;
      break;
    }
  }
  // The slot's entry contains the name of its kind, so the list is rebuilt before the slot is
  // shown.
  FillSlotList();
  ShowSlot();
}

void CInstrumentConfigDlg::ChangePressureType(int type) {
  // Stored at once, not at OK, because the form of the pressure coefficients depends on it and new
  // slots are created with it.
  m_Work->Data().pressureSensorType = type;
  // The pressure sensor's coefficients take the form of the new type; quartz types
  // share one form, so switching between them keeps the calibration.
  for (CSensor& sensor : m_Work->Sensors()) {
    if (sensor.kind != SensorKind::Pressure) continue;
    SensorCoefficients fresh = DefaultCoefficients(CoefficientForm::Pressure, type);
    if (fresh.index() != sensor.coefficients.index()) sensor.coefficients = std::move(fresh);
  }
  // The slot on show may be the pressure sensor, whose edits would otherwise still belong to the
  // old form. OnSelChange has stored the edits before this call.
  ShowSlot();
}

void CInstrumentConfigDlg::AddSlot() {
  if (m_Work->GetSensorCount() >= CCTD::kMaxSensors) return;
  // Stored while m_Slot still names the slot on show. If an edit is rejected, the exception leaves
  // before a slot is added.
  StoreSlot();
  // Adding to the vector may move the sensors, so no reference to one may be held across this
  // line.
  m_Work->Sensors().push_back(CSensor(SensorKind::Spare, 0, m_Work->Data().pressureSensorType));
  m_Slot = m_Work->GetSensorCount() - 1;
  FillSlotList();
  ShowSlot();
}

// The edits are not stored, so a slot with an unreadable number can still be removed. Later slots
// move down by one.
void CInstrumentConfigDlg::RemoveSlot() {
  if (m_Slot < 0) return;
  std::vector<CSensor>& sensors = m_Work->Sensors();
  sensors.erase(sensors.begin() + m_Slot);
  // Selects the slot that moved into the gap, or the new last one: of 4 slots, removing 1 keeps
  // the selection at 1, and removing 3 moves it to 2. An empty list gives -1.
  m_Slot = sensors.empty() ? -1 : std::min(m_Slot, static_cast<int>(sensors.size()) - 1);
  FillSlotList();
  ShowSlot();
}

void CInstrumentConfigDlg::OnClicked(int id) {
  if (id == IDC_CON_ADD_SLOT) {
    AddSlot();
  } else if (id == IDC_CON_REMOVE_SLOT) {
    RemoveSlot();
  }
}

void CInstrumentConfigDlg::OnSelChange(int id) {
  const int selection = ComboGetCurSel(id);
  if (id == IDC_CON_SLOT) {
    // Choosing the slot already on show must not reload it, as that would throw away what was
    // typed.
    if (selection == m_Slot || selection < 0) return;
    StoreSlotOrRevert(id, m_Slot);
    SelectSlot(selection);
  } else if (id == IDC_CON_SENSOR_KIND) {
    if (m_Slot < 0) return;
    // The old kind serves as the position to return to, since the list follows the enumeration.
    StoreSlotOrRevert(id, static_cast<int>(m_Work->GetSensor(m_Slot).kind));
    ChangeKind(selection);
  } else if (id == IDC_CON_ORDINAL) {
    if (m_Slot < 0 || selection < 0) return;
    // The edits do not depend on the ordinal, so they are left alone and need no storing. Whether
    // another slot has the same ordinal is not checked here.
    m_Work->GetSensor(m_Slot).ordinal = selection;
    // Only this entry's text changes, so it is replaced on its own. Deleting the selected entry
    // clears the selection, which is why it is set again afterwards.
    ComboDeleteString(IDC_CON_SLOT, m_Slot);
    ComboInsertString(IDC_CON_SLOT, m_Slot, SlotText(m_Slot));
    ComboSetCurSel(IDC_CON_SLOT, m_Slot);
  } else if (id == IDC_CON_PRESSURE_TYPE) {
    if (selection < 0) return;
    int current = -1, count = 0;
    const PressureSensorChoice* choices = PressureSensorChoices(&count);
    for (int i = 0; i < count; ++i) {
      // Finds the position of the type still in force, for going back to if the edits are
      // rejected; it stays -1 if that type is not in the list.
      if (choices[i].type == m_Work->Data().pressureSensorType) current = i;
    }
    StoreSlotOrRevert(id, current);
    ChangePressureType(static_cast<int>(ComboGetItemData(id, selection)));
  }
}

// A rejected edit throws from either store call, so the dialog stays open and the caller's
// configuration is untouched, even if the settings have already reached m_Work.
void CInstrumentConfigDlg::OnOK() {
  StoreSettings();
  StoreSlot();
  int slot = -1;
  // An empty text means valid. Otherwise slot may name the sensor at fault, or stay -1 when the
  // reason concerns no single slot.
  const std::string reason = m_Work->Validate(&slot);
  if (!reason.empty()) {
    // Safe to switch without storing, as StoreSlot has just run; the user sees the sensor the
    // message is about.
    if (slot >= 0 && slot != m_Slot) SelectSlot(slot);
    const std::string text = "This configuration cannot be used:\n" + reason + ".";
    MessageBox(this, text.c_str(), "Invalid Instrument Configuration", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (!m_CTD.CopyFrom(*m_Work)) return;  // the copy is of the same class and type
  EndDialog(IDOK);
}

// TRUE means that ctd has taken over the edited values; on FALSE it is as before. The path is only
// shown in the dialog, so writing the file is left to the caller.
BOOL RunInstrumentConfigDialog(CCTD& ctd, const std::string& path, HWND parent) {
  CInstrumentConfigDlg dialog(ctd, path, parent);
  return dialog.DoModal() == IDOK ? TRUE : FALSE;
}

}  // namespace castflow
