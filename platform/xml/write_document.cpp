// The write document: builds the tree in memory through the caller's object and, only when
// that succeeded, puts the UTF-8 text in place of the target file in one step.

#include <pugixml.hpp>

#include <new>
#include <string>

#include "platform/xml/document_makers.h"
#include "platform/files/file_replacer.h"
#include "platform/xml/pugi_nodes.h"
#include "platform/xml/xml_value_text.h"

namespace castflow::xml {

namespace {

// Gathers the pieces that doc.save hands over into one string.
class StringWriter final : public pugi::xml_writer {
 public:
  void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
  std::string text;
};

// Replaces a file in two calls that must come in order: Open starts the replacement held in file_,
// then Write builds the document and commits it.
class WriteDocument final : public TDWXML::CWriteDoc {
 public:
  long Open(const char* path) override;
  long Write(const char* rootName, TDWXML::IDocObj* obj) override;

 private:
  castflow::FileReplacer file_;
};

long WriteDocument::Open(const char* path) {
  if (path == nullptr || *path == '\0') return E_INVALIDARG;
  try {
    return file_.Begin(path) ? S_OK : E_FAIL;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

long WriteDocument::Write(const char* rootName, TDWXML::IDocObj* obj) {
  // A null argument leaves the replacement pending, so Write can be called again with valid ones;
  // a bad root name or a failing obj abandons it.
  if (rootName == nullptr || obj == nullptr) return E_POINTER;
  if (!file_.active()) return E_UNEXPECTED;
  if (!IsXmlName(rootName)) {
    file_.Abandon();
    return E_INVALIDARG;
  }
  try {
    pugi::xml_document doc;
    // The declaration is appended before the root because it may stand only at the start of a
    // document.
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.append_child(rootName);
    // A failed allocation shows here as an empty handle, not as an exception, so the catch below
    // would miss it.
    if (!declaration || !root) {
      file_.Abandon();
      return E_OUTOFMEMORY;
    }
    PugiOutputNode node(root);
    const long result = obj->Write(&node);
    if (result != S_OK) {
      file_.Abandon();
      return result;
    }
    StringWriter text;
    // The whole text is held in memory before Commit sees it, and its encoding matches the one
    // declared above.
    doc.save(text, "\t", pugi::format_default, pugi::encoding_utf8);
    return file_.Commit(text.text) ? S_OK : E_FAIL;
  } catch (const std::bad_alloc&) {
    file_.Abandon();
    return E_OUTOFMEMORY;
  }
}

}  // namespace

TDWXML::CWriteDoc* NewWriteDocument() { return new (std::nothrow) WriteDocument(); }

}  // namespace castflow::xml

namespace TDWXML {

// No declaration node is added here, so pugixml's default format writes its own, with the version
// but no encoding. The caller's string is assigned only after obj->Write succeeded, so earlier
// failures leave it as it was.
long WriteDocumentText(const char* rootName, IDocObj* obj, std::string* text) {
  if (rootName == nullptr || obj == nullptr || text == nullptr) return E_POINTER;
  if (!castflow::xml::IsXmlName(rootName)) return E_INVALIDARG;
  try {
    pugi::xml_document doc;
    castflow::xml::PugiOutputNode node(doc.append_child(rootName));
    const long result = obj->Write(&node);
    if (result != S_OK) return result;
    castflow::xml::StringWriter out;
    doc.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    *text = std::move(out.text);
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace TDWXML

namespace castflow::xml {

}  // namespace castflow::xml
