/*
 * Lays out and shows the About box. ShowAboutBox makes the texts once and gives them both to the
 * template builder, which measures them for the control widths, and to the dialog, which sets them
 * when it opens and paints the icon itself. The contact lines come from one table that drives both
 * their widths and their placing.
 */
#include "framework/pages/about_box.h"

#include <QIcon>
#include <QPainter>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/pages/module_icons.h"
#include "platform/ui/dyn_dlg.h"

namespace {

// These ids and those in kContactLines share one dialog and must all differ, since controls are
// placed and filled by id.
constexpr int IDC_ABOUT_ICON = 300;
constexpr int IDC_ABOUT_NOTICE = 301;
constexpr int IDC_ABOUT_PRODUCT = 306;

// Label and value ids of the contact lines, top to bottom.
struct ContactLine {
  int label_id;
  const char* label;
  int value_id;
  const char* value;
};
constexpr ContactLine kContactLines[] = {
    {310, "Telephone:", 309, "none"},
    {303, "Fax:", 302, "none"},
    {308, "Web:", 307, "the suite's help page (Help menu)"},
    {305, "E-mail:", 304, "none"},
};

class CAboutDlg : public CDynDlg {
 public:
  CAboutDlg(const CBuildDlg& tmpl, HWND owner, int iconId, std::string name, std::string version,
            std::string notice)
      : CDynDlg(tmpl, owner),
        m_IconId(iconId),
        m_Name(std::move(name)),
        m_Version(std::move(version)),
        m_Notice(std::move(notice)) {}

 protected:
  BOOL OnInitDialog() override {
    SetWindowText(m_Name);
    // Must be put together as in BuildAboutTemplate, where the width of this control was measured
    // from the same text. An empty version leaves out the comma too.
    SetDlgItemText(IDC_ABOUT_PRODUCT, m_Version.empty() ? m_Name : m_Name + ", " + m_Version);
    SetDlgItemText(IDC_ABOUT_NOTICE, m_Notice);
    return TRUE;
  }
  void OnDrawItem(int id, QPainter& painter, const QRect& rect) override {
    if (id != IDC_ABOUT_ICON) return;
    const QIcon icon(QString::fromStdString(castflow::ModuleIconPath(m_IconId)));
    // The shorter side keeps the icon square: in a 40 by 36 area it is drawn 36 by 36 from the top
    // left corner.
    const int side = std::min(rect.width(), rect.height());
    painter.drawPixmap(rect.x(), rect.y(), icon.pixmap(side, side));
  }

 private:
  int m_IconId;
  std::string m_Name;
  std::string m_Version;
  std::string m_Notice;
};

std::string NoticeText(int year) {
  return "Copyright (c) " + std::to_string(year) + " the Castflow developers. All rights reserved.";
}

// The icon stands at the top left with product and notice to its right; the contact lines follow
// below in two columns.
CBuildDlg BuildAboutTemplate(const std::string& name, const std::string& version, const std::string& notice) {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, name.c_str());
  // Widths follow the widest text of each column.
  const std::string product = version.empty() ? name : name + ", " + version;
  std::vector<std::string> labels, values;
  for (const ContactLine& line : kContactLines) {
    labels.push_back(line.label);
    values.push_back(line.value);
  }
  const int label_width = t.FindMaxExtent(labels) + 4;
  const int value_width = t.FindMaxExtent(values) + 4;
  // With labels 40 and values 120 wide, the columns take 44 + 124 = 168, and line_width is 172
  // unless the product or notice text is wider than 168.
  const int line_width = std::max({t.FindExtent(product.c_str()), t.FindExtent(notice.c_str()),
                                   label_width + value_width}) + 4;
  t.SetControl(STYLE_OWNERDRAW, CLASS_STATIC, IDC_ABOUT_ICON, "", 20, 20, 0, 0);
  // SS_NOPREFIX shows an "&" in the text as it is instead of underlining the next character.
  t.SetControl(STYLE_LABEL | SS_NOPREFIX, CLASS_STATIC, IDC_ABOUT_PRODUCT, product.c_str(), line_width, 10, 0, 20);
  t.SetControl(STYLE_LABEL | SS_NOPREFIX, CLASS_STATIC, IDC_ABOUT_NOTICE, notice.c_str(), line_width, 10);
  t.PosBelow(IDC_ABOUT_NOTICE, IDC_ABOUT_PRODUCT, 0);
  int above = IDC_ABOUT_NOTICE;
  for (const ContactLine& line : kContactLines) {
    t.SetControl(STYLE_LABEL, CLASS_STATIC, line.label_id, line.label, label_width, 10);
    t.PosBelow(line.label_id, above, 0);
    t.SetControl(STYLE_LABEL | SS_NOPREFIX, CLASS_STATIC, line.value_id, line.value, value_width, 10);
    t.PosRight(line.value_id, line.label_id, 0);
    // The next line hangs under this label, not under the value, which keeps the labels in one
    // column.
    above = line.label_id;
  }
  t.SetControl(STYLE_DEFPUSHBUTTON, CLASS_BUTTON, IDOK, "OK", 42, 14);
  t.PosBelow(IDOK, above, 8);
  t.SetMargins(8, 6);
  return t;
}

}  // namespace

// A null name or version counts as empty text. The call returns only when the box is closed.
void ShowAboutBox(int iconId, const char* name, const char* versionText, int year, HWND owner) {
  const std::string title = name != nullptr ? name : "";
  const std::string version = versionText != nullptr ? versionText : "";
  const std::string notice = NoticeText(year);
  CAboutDlg dialog(BuildAboutTemplate(title, version, notice), owner, iconId, title, version, notice);
  dialog.DoModal();
}
