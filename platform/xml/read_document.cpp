// The read document: loads a whole file, parses it with pugixml and checks what pugixml lets
// pass but a well-formed document may not hold (a second root element, text outside the root,
// an attribute given twice, an XML declaration after the start), so that a damaged setup file
// is refused with the place of the damage rather than half read.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <cerrno>
#include <new>
#include <string>
#include <system_error>
#include <unordered_set>
#include <vector>

#include "platform/files/regular_file.h"
#include "platform/xml/pugi_nodes.h"
#include "platform/xml/document_makers.h"
#include "platform/xml/xml_value_text.h"

namespace castflow::xml {

namespace {

// Setup files are a few kilobytes; anything far larger is not one and is not loaded.
constexpr off_t kMaxDocumentBytes = 64 * 1024 * 1024;

bool ReadWholeFile(const char* path, std::string& content, std::string& error) {
  const int fd = OpenRegularFile(path, &error);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) {
    error = std::system_category().message(errno);
  } else if (st.st_size > kMaxDocumentBytes) {
    error = "The file is too large to be a program setup file.";
    ok = false;
  }
  content.clear();
  char block[65536];
  while (ok) {
    const ssize_t got = ::read(fd, block, sizeof block);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      error = std::system_category().message(errno);
      ok = false;
      break;
    }
    if (content.size() + static_cast<std::size_t>(got) > static_cast<std::size_t>(kMaxDocumentBytes)) {
      error = "The file is too large to be a program setup file.";
      ok = false;
      break;
    }
    content.append(block, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return ok;
}

// 1-based line and character position of a byte offset into UTF-8 text.
void LineAndPosition(const std::string& text, std::ptrdiff_t offset, int& line, int& position) {
  if (offset < 0) offset = 0;
  const std::size_t end = std::min(static_cast<std::size_t>(offset), text.size());
  line = 1;
  position = 1;
  for (std::size_t i = 0; i < end; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++line;
      position = 1;
    } else if ((c & 0xC0) != 0x80) {  // count characters, not the continuation bytes
      ++position;
    }
  }
}

// The first place where the parsed tree breaks a rule of well-formed XML that pugixml does not
// enforce; null when there is none.
struct Violation {
  pugi::xml_node node;
  const char* text = nullptr;
};

Violation CheckWellFormed(const pugi::xml_document& doc) {
  pugi::xml_node root;
  for (pugi::xml_node child : doc.children()) {
    if (child.type() == pugi::node_declaration && child != doc.first_child()) {
      return {child, "The XML declaration is allowed only at the start of the document."};
    }
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      return {child, "Text is not allowed outside the root element."};
    }
    if (child.type() == pugi::node_element) {
      if (root) return {child, "Only one top level element is allowed in an XML document."};
      root = child;
    }
  }
  if (!root) return {doc, "XML document must have a top level element."};

  // Attributes named twice, looked at element by element without recursion.
  std::vector<pugi::xml_node> pending{root};
  std::unordered_set<std::string_view> names;
  while (!pending.empty()) {
    const pugi::xml_node element = pending.back();
    pending.pop_back();
    names.clear();
    for (pugi::xml_attribute attr : element.attributes()) {
      if (!names.insert(attr.name()).second) return {element, "Duplicate attribute."};
    }
    for (pugi::xml_node child : element.children()) {
      if (child.type() == pugi::node_element) pending.push_back(child);
    }
  }
  return {};
}

class ReadDocument final : public TDWXML::CReadDoc {
 public:
  long Open(const char* path) override;
  long Read(const char* rootName, TDWXML::IDocObj* obj) override;
  long GetRootName(char* buffer, int size) override;
  TDWXML::CDocError GetError() const override { return error_; }

 private:
  long SetError(HRESULT code, std::string text, int line = 0, int position = 0) {
    error_ = {code, line, position, std::move(text)};
    return code;
  }

  pugi::xml_document doc_;
  bool loaded_ = false;
  TDWXML::CDocError error_;
};

long ReadDocument::Open(const char* path) {
  loaded_ = false;
  doc_.reset();
  error_ = {};
  if (path == nullptr || *path == '\0') return SetError(E_INVALIDARG, "No file name was given.");
  try {
    std::string content;
    std::string ioError;
    if (!ReadWholeFile(path, content, ioError)) return SetError(E_FAIL, ioError);

    // parse_fragment keeps text outside the root element, which CheckWellFormed then refuses.
    const unsigned options = pugi::parse_default | pugi::parse_declaration | pugi::parse_fragment;
    const pugi::xml_parse_result parsed = doc_.load_buffer(content.data(), content.size(), options);
    int line = 0;
    int position = 0;
    if (!parsed) {
      LineAndPosition(content, parsed.offset, line, position);
      return SetError(E_FAIL, parsed.description(), line, position);
    }
    const Violation violation = CheckWellFormed(doc_);
    if (violation.text != nullptr) {
      std::ptrdiff_t offset = violation.node.offset_debug();
      // Stray text starts with the line break after the root; point at the text itself.
      while (offset >= 0 && static_cast<std::size_t>(offset) < content.size() &&
             (content[offset] == ' ' || content[offset] == '\t' || content[offset] == '\r' || content[offset] == '\n')) {
        ++offset;
      }
      LineAndPosition(content, offset, line, position);
      doc_.reset();
      return SetError(E_FAIL, violation.text, line, position);
    }
  } catch (const std::bad_alloc&) {
    doc_.reset();
    return SetError(E_OUTOFMEMORY, "Not enough memory to load the file.");
  }
  loaded_ = true;
  return S_OK;
}

long ReadDocument::Read(const char* rootName, TDWXML::IDocObj* obj) {
  if (rootName == nullptr || obj == nullptr) return E_POINTER;
  if (!loaded_) return E_UNEXPECTED;
  const pugi::xml_node root = doc_.document_element();
  if (std::string_view(root.name()) != rootName) return TDWXML::TDW_E_ROOTNAME;
  PugiInputNode node(root);
  return obj->Read(&node);
}

long ReadDocument::GetRootName(char* buffer, int size) {
  if (buffer == nullptr || size < 1) return E_INVALIDARG;
  if (!loaded_) return E_UNEXPECTED;
  CopyToBuffer(doc_.document_element().name(), buffer, size);
  return S_OK;
}

}  // namespace

TDWXML::CReadDoc* NewReadDocument() { return new (std::nothrow) ReadDocument(); }

}  // namespace castflow::xml
