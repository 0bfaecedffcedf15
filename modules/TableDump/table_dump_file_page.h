// The File Setup page of the text output module: the working copy of the module's setup
// record, the input file's variables as the columns on offer, the check that a run has
// something to write, and the output file row, offered only while a file is written.
#pragma once

#include <string>

#include "framework/pages/data_linked_file_page.h"
#include "framework/pages/pages_built_hook.h"
#include "modules/TableDump/table_dump_psu.h"

class CTableDumpDataPage;

class CTableDumpFilePage : public CDataLinkedFilePage<CTableDumpPsu, CTableDumpDataPage> {
 public:
  using CDataLinkedFilePage::CDataLinkedFilePage;

  BOOL OnInitDialog() override;
  // The first input file's variables become the columns on offer; columns that were
  // chosen keep their choice.
  BOOL OnInputFilesChanged(const std::string& firstInputPath) override;
  void RefreshDataPage() override;
  // A run must write the header file, or the data file with at least one column.
  BOOL CanStartProcessing() override;
  BOOL OffersOutputFile() override;
  // "hdr" (header file only), "asc" (data file only), "" (both).
  std::string GetOutputFileExtension() override;
};

namespace castflow::tabledump_module {

// Called by CTableDump::Run once the pages exist (tests reach the pages through it).
using PagesBuilt = PagesBuiltHook<CTableDumpFilePage, CTableDumpDataPage>;

}  // namespace castflow::tabledump_module
