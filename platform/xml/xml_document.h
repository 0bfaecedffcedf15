// The XML document service: program setup files (.psa) read and written as XML documents.
//
//   TDWXML::CReadDoc* doc = TDWXML::CDocFactory::CreateReadDoc(1);
//   if (doc->Open(path) != 0) { TDWXML::CDocError e = doc->GetError(); ... }
//   long result = doc->Read("Lag_Shift", &setup);   // TDW_E_ROOTNAME: another root, nothing read
//   delete doc;
//
// Documents are written in UTF-8. A write document replaces its file only when the whole
// document has been written: the text goes to a temporary file in the same directory, which
// is renamed over the target at the end, so a failure never leaves a half-written file.
#pragma once

#include <string>

#include "platform/xml/xml_nodes.h"

namespace TDWXML {

// Why a read document could not be opened.
struct CDocError {
  HRESULT code = S_OK;  // E_FAIL for a file that cannot be read or parsed, E_OUTOFMEMORY, ...
  int line = 0;         // 1-based line of a parse error; 0 when the error is not a parse error
  int position = 0;     // 1-based character position within that line; 0 with line 0
  std::string text;     // what went wrong, for the user
};

class CReadDoc {
 public:
  virtual ~CReadDoc() = default;
  // Loads and parses the file; 0 when it is a well-formed XML document.
  virtual long Open(const char* path) = 0;
  // Hands the root element to obj->Read and returns its result, or TDW_E_ROOTNAME without
  // reading anything when the root element is not named rootName.
  virtual long Read(const char* rootName, IDocObj* obj) = 0;
  // The name of the loaded document's root element, truncated to the buffer.
  virtual long GetRootName(char* buffer, int size) = 0;
  // The error of the last Open (code 0 after a successful one).
  virtual CDocError GetError() const = 0;
};

class CWriteDoc {
 public:
  // Discards the temporary file of a document that was opened but not written.
  virtual ~CWriteDoc() = default;
  // Prepares to write `path`: 0 when the file can be created (or replaced) there.
  virtual long Open(const char* path) = 0;
  // Writes the root element rootName through obj->Write and, when that returned 0, puts the
  // document in place of the file. On any failure the file named in Open is left as it was.
  virtual long Write(const char* rootName, IDocObj* obj) = 0;
};

// The document obj->Write makes under rootName, as text, written nowhere: 0 with *text set.
long WriteDocumentText(const char* rootName, IDocObj* obj, std::string* text);

class CDocFactory {
 public:
  // Callers pass 1 for a read document and 0 for a write document. Null only when memory is
  // exhausted. The caller deletes the document.
  static CReadDoc* CreateReadDoc(int kind);
  static CWriteDoc* CreateWriteDoc(int kind);
};

}  // namespace TDWXML
