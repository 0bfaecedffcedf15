/*
 * Finds the module sheet by a checked cast, otherwise null.
 */
#include "framework/pages/file_page_part.h"

#include "framework/pages/module_prop_sheet.h"

CModulePropSheet* FilePagePart::ModuleSheet() const { return dynamic_cast<CModulePropSheet*>(m_Page.GetSheet()); }
