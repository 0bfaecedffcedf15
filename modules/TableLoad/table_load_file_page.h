// The File Setup page of the text import module: text files (.asc) as input, the column
// count of the first input file (which the column names must match before a run), and
// input lists whose files all have that many columns.
#pragma once

#include <string>

#include "framework/pages/data_linked_file_page.h"
#include "framework/pages/pages_built_hook.h"
#include "modules/TableLoad/table_load_psu.h"

class CTableLoadDataPage;

class CTableLoadFilePage : public CDataLinkedFilePage<CTableLoadPsu, CTableLoadDataPage> {
 public:
  using CDataLinkedFilePage::CDataLinkedFilePage;

  BOOL OnInitDialog() override;
  // The column count of the file (0: refused); extra column names are removed, after
  // the question when the warning option is on.
  BOOL OnInputFilesChanged(const std::string& firstInputPath) override;
  void RefreshDataPage() override;
  // All columns must have a name.
  BOOL CanStartProcessing() override;
  int CheckInputFileList(const std::string& dir, CExStringArray& list) override;
  std::string GetInputFileFilter() override { return "Text Input Files (*.asc)|*.asc||"; }

  // Columns of the first input file (0 while none is counted).
  int ColumnCount() const { return m_ColumnCount; }

 private:
  int m_ColumnCount = 0;
};

namespace castflow::tableload_module {

// The columns of a text file, or 0 after a box ("Input File Error") saying why not.
int ColumnCount(const std::string& path);

// Called by CTableLoad::Run once the pages exist (tests reach the pages through it).
using PagesBuilt = PagesBuiltHook<CTableLoadFilePage, CTableLoadDataPage>;

}  // namespace castflow::tableload_module
