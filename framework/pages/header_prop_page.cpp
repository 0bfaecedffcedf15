#include "framework/pages/header_prop_page.h"

#include "framework/cnv_input/cnv_header_lines.h"
#include "framework/pages/file_prop_page.h"
#include "platform/toolbox/text_helpers.h"

namespace {

constexpr int kMaxHeaderLines = 1000;
// The header edit ends this many pixels above the bottom of the first page's window.
constexpr int kBottomGapPixels = 12;

}  // namespace

CBuildDlg BuildHeaderPageTemplate() {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Header View");
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_HEADER_PRIOR, "Prior", 48, 12);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_HEADER_NEXT, "Next", 48, 12);
  t.PosRight(IDC_HEADER_NEXT, IDC_HEADER_PRIOR, 6);
  t.SetControl(STYLE_DROPLIST, CLASS_COMBOBOX, IDC_HEADER_FILES, "", 276, 96);
  t.PosBelow(IDC_HEADER_FILES, IDC_HEADER_PRIOR, 8);
  // The height is a start: the page stretches the edit to the page's bottom.
  t.SetControl(STYLE_READONLY_TEXT, CLASS_EDIT, IDC_HEADER_TEXT, "", 276, 120);
  t.PosBelow(IDC_HEADER_TEXT, IDC_HEADER_FILES, 12);
  t.SetMargins(8, 6);
  return t;
}

CHeaderPropPage::CHeaderPropPage(CModulePsu* setup, const CBuildDlg& tmpl)
    : CDynPropertyPage(tmpl), m_pSetup(setup), m_InputFileArray(setup->InputFileArray) {}

BOOL CHeaderPropPage::OnInitDialog() {
  // The header takes the room down to near the bottom of the File Setup page's window.
  if (CPropertySheet* sheet = GetSheet()) {
    if (CDynPropertyPage* first = sheet->GetPage(0); first != nullptr && first->IsCreated()) {
      castflow::ui::Rect edit = GetControlRect(IDC_HEADER_TEXT);
      const int bottom = first->Widget()->height() - kBottomGapPixels;
      if (bottom > edit.y + 20) {
        edit.height = bottom - edit.y;
        SetControlRect(IDC_HEADER_TEXT, edit);
      }
    }
  }
  FillFileList();
  return TRUE;
}

void CHeaderPropPage::FillFileList() {
  if (!IsCreated()) return;
  const int count = m_InputFileArray.GetSize();
  EnableWindow(IDC_HEADER_PRIOR, count > 1);
  EnableWindow(IDC_HEADER_NEXT, count > 1);
  ComboResetContent(IDC_HEADER_FILES);
  for (const std::string& name : m_InputFileArray) ComboAddString(IDC_HEADER_FILES, name);
  m_CurrentIndex = 0;
  m_LastIndex = count - 1;
  ComboSetCurSel(IDC_HEADER_FILES, count > 0 ? 0 : -1);
  ShowHeader();
  m_Filled = TRUE;
}

std::string CHeaderPropPage::ReadHeaderText(const std::string& path, bool* ok) {
  if (ok != nullptr) *ok = false;
  castflow::CnvInput in;
  if (!in.Open(path)) return "Error, file could not be opened.";
  const char* first = in.Length() > 0 ? in.ReadBytes(1) : nullptr;
  if (first == nullptr || (*first != '*' && *first != '#')) return "Error, header is missing or invalid.";
  in.Seek(0);
  std::string text;
  std::string_view line;
  for (int lines = 0; lines < kMaxHeaderLines; ++lines) {
    const castflow::HeaderLineStatus status = castflow::ReadHeaderLine(in, &line);
    // An edit control would end the text at the NUL and show a header cut short.
    if (status == castflow::HeaderLineStatus::kNul)
      return "Error, " + castflow::NulHeaderLineText(static_cast<std::size_t>(lines) + 1) + ".";
    // A lone line feed does not end a line, so a file of such lines overruns the limit too.
    if (status != castflow::HeaderLineStatus::kLine && status != castflow::HeaderLineStatus::kEnd) {
      return "Error, header line exceeds buffer length.";
    }
    text.append(line).append("\r\n");
    if (status == castflow::HeaderLineStatus::kEnd) {
      if (ok != nullptr) *ok = true;
      return text;
    }
  }
  return "Error, '*END*' is missing from the header.";
}

BOOL CHeaderPropPage::ShowHeader() {
  if (!IsCreated()) return FALSE;
  bool ok = false;
  const std::string text = ReadHeaderText(m_pSetup->GetInputFilePath(m_CurrentIndex), &ok);
  // Headers carry the instruments' single-byte text: each byte is shown as written.
  SetDlgItemText(IDC_HEADER_TEXT, Utf8OrLatin1(text));
  return ok ? TRUE : FALSE;
}

void CHeaderPropPage::SelectCurrent() {
  ComboSetCurSel(IDC_HEADER_FILES, m_CurrentIndex);
  ShowHeader();
}

void CHeaderPropPage::OnClicked(int id) {
  if (m_LastIndex < 0) return;
  if (id == IDC_HEADER_PRIOR) {
    m_CurrentIndex = m_CurrentIndex > 0 ? m_CurrentIndex - 1 : m_LastIndex;
    SelectCurrent();
  } else if (id == IDC_HEADER_NEXT) {
    m_CurrentIndex = m_CurrentIndex < m_LastIndex ? m_CurrentIndex + 1 : 0;
    SelectCurrent();
  }
}

void CHeaderPropPage::OnSelChange(int id) {
  if (id != IDC_HEADER_FILES) return;
  const int selected = ComboGetCurSel(IDC_HEADER_FILES);
  if (selected < 0) return;
  m_CurrentIndex = selected;
  SelectCurrent();
}

void CHeaderPropPage::OnEditKillFocus(int id, int) {
  // The header is shown again as it stands in the file.
  if (id == IDC_HEADER_TEXT) ShowHeader();
}

BOOL CHeaderPropPage::OnQueryCancel() {
  CPropertySheet* sheet = GetSheet();
  if (sheet == nullptr || sheet->GetActiveIndex() != 2) return TRUE;
  auto* file = dynamic_cast<CFilePropPage*>(sheet->GetPage(0));
  return file != nullptr ? file->OnQueryCancel() : TRUE;
}
