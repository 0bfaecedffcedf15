// What every part of the File Setup page works on: the page's window (its controls by id,
// the owner of its boxes), the module object and the module's setup record. Each part
// keeps its own state; what it needs of the page beyond this it asks through its Owner.
#pragma once

#include "framework/core/module_object.h"
#include "framework/core/module_psu.h"
#include "platform/ui/property_sheet.h"

class CModulePropSheet;

class FilePagePart {
 public:
  FilePagePart(CDynPropertyPage& page, CCastflow& module)
      : m_Page(page), m_Module(module), m_Setup(*module.m_pSetup) {}
  FilePagePart(const FilePagePart&) = delete;
  FilePagePart& operator=(const FilePagePart&) = delete;

 protected:
  ~FilePagePart() = default;
  // The sheet the page is in, when it is a module sheet (null before the page is added).
  CModulePropSheet* ModuleSheet() const;

  CDynPropertyPage& m_Page;
  CCastflow& m_Module;
  CModulePsu& m_Setup;
};
