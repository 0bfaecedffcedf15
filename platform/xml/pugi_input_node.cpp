/*
 * Reads attributes and child elements from a pugixml tree and reports outcomes as result codes.
 * The end of path_ is the element that reads apply to: OpenChild extends the path, CloseChild
 * shortens it, and ReadObject and ReadElement reach a child without changing it.
 */
#include <new>

#include "platform/xml/pugi_nodes.h"
#include "platform/xml/xml_value_text.h"

namespace castflow::xml {

namespace {

// The attribute `name` of element, or an error result.
long FindAttr(pugi::xml_node element, const char* name, pugi::xml_attribute& attr) {
  if (name == nullptr) return E_POINTER;
  attr = element.attribute(name);
  // Tests whether the attribute exists, not its text, so a present but empty one counts as found.
  return attr ? S_OK : E_FAIL;
}

long ReadString(pugi::xml_node element, const char* name, char* buffer, int size) {
  if (buffer == nullptr || size < 1) return E_INVALIDARG;
  pugi::xml_attribute attr;
  if (const long r = FindAttr(element, name, attr); r != S_OK) return r;
  CopyToBuffer(attr.value(), buffer, size);
  return S_OK;
}

template <typename T, typename Parse>
long ReadNumber(pugi::xml_node element, const char* name, T& value, Parse parse) {
  pugi::xml_attribute attr;
  if (const long r = FindAttr(element, name, attr); r != S_OK) return r;
  // Text that does not parse gives the same E_FAIL as a missing attribute, so a caller cannot tell
  // the two apart.
  return parse(attr.value(), value) ? S_OK : E_FAIL;
}

bool ParseIntText(const char* text, int& value) { return ParseInt(text, value); }
bool ParseDoubleText(const char* text, double& value) { return ParseDouble(text, value); }

}  // namespace

pugi::xml_node FindChild(pugi::xml_node parent, const char* name, int index, const char* indexAttribute,
                         IndexedChildren& indexed) {
  if (name == nullptr) return {};
  // Only -1 means the first of that name, and indexAttribute may then be null; 0 is looked up as a
  // number like other values.
  if (index == -1) return parent.child(name);
  if (indexAttribute == nullptr) return {};
  return indexed.Find(parent, name, index, indexAttribute);
}

long PugiInputNode::ReadObject(const char* name, TDWXML::IDocObj* obj, int index, const char* indexAttribute) {
  if (obj == nullptr || name == nullptr) return E_POINTER;
  const pugi::xml_node child = FindChild(Current(), name, index, indexAttribute, indexed_);
  if (!child) return E_FAIL;
  // The child gets a node whose path holds one element, so obj cannot close its way out of the
  // child, and this node's position stays put whatever obj does.
  PugiInputNode node(child);
  return obj->Read(&node);
}

long PugiInputNode::ReadAttr(const char* name, char* buffer, int size) {
  return ReadString(Current(), name, buffer, size);
}

long PugiInputNode::ReadAttr(const char* name, int& value) {
  return ReadNumber(Current(), name, value, ParseIntText);
}

long PugiInputNode::ReadAttr(const char* name, double& value) {
  return ReadNumber(Current(), name, value, ParseDoubleText);
}

long PugiInputNode::OpenChild(const char* name, int index, const char* indexAttribute) {
  if (name == nullptr) return E_POINTER;
  const pugi::xml_node child = FindChild(Current(), name, index, indexAttribute, indexed_);
  if (!child) return E_FAIL;
  try {
    path_.push_back(child);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

long PugiInputNode::CloseChild() {
  // The first entry has to stay, since Current() takes the back of path_. After one OpenChild the
  // size is 2: one CloseChild succeeds, a second gets E_UNEXPECTED.
  if (path_.size() < 2) return E_UNEXPECTED;
  path_.pop_back();
  return S_OK;
}

long PugiInputNode::ReadElement(const char* name, const char* attr, char* buffer, int size) {
  if (name == nullptr) return E_POINTER;
  const pugi::xml_node child = Current().child(name);
  return child ? ReadString(child, attr, buffer, size) : E_FAIL;
}

long PugiInputNode::ReadElement(const char* name, const char* attr, int& value) {
  if (name == nullptr) return E_POINTER;
  const pugi::xml_node child = Current().child(name);
  // A missing child gives E_FAIL before attr is looked at; a null attr gives E_POINTER only once
  // the child is found.
  return child ? ReadNumber(child, attr, value, ParseIntText) : E_FAIL;
}

long PugiInputNode::ReadElement(const char* name, const char* attr, double& value) {
  if (name == nullptr) return E_POINTER;
  const pugi::xml_node child = Current().child(name);
  return child ? ReadNumber(child, attr, value, ParseDoubleText) : E_FAIL;
}

}  // namespace castflow::xml
