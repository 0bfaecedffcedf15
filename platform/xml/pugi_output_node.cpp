/*
 * Builds a pugixml tree through the same kind of element path as the input node. Child finds or
 * appends an element, and WriteObject, OpenChild and WriteElement go through it; the attribute
 * writers end in SetText, with numbers formatted to text first.
 */
#include <new>

#include "platform/xml/pugi_nodes.h"
#include "platform/xml/xml_value_text.h"

namespace castflow::xml {

// pugixml reports a failed allocation by an empty handle or false; names are checked first so
// that the written document always parses again.

long PugiOutputNode::Child(const char* name, int index, const char* indexAttribute, pugi::xml_node& child) {
  if (name == nullptr) return E_POINTER;
  if (!IsXmlName(name)) return E_INVALIDARG;
  if (index != -1 && !IsXmlName(indexAttribute)) return E_INVALIDARG;
  child = FindChild(Current(), name, index, indexAttribute, indexed_);
  if (child) return S_OK;
  child = Current().append_child(name);
  if (!child) return E_OUTOFMEMORY;
  if (index != -1) {
    if (!child.append_attribute(indexAttribute).set_value(FormatInt(index).c_str())) return E_OUTOFMEMORY;
    // FindChild has already built the map for this name, so the new element must be entered or a
    // second write of the same number would append a twin. Writing item 2 twice thus gives one
    // element.
    indexed_.Added(Current(), name, index, indexAttribute, child);
  }
  return S_OK;
}

long PugiOutputNode::SetText(pugi::xml_node element, const char* name, const char* text) {
  if (name == nullptr || text == nullptr) return E_POINTER;
  if (!IsXmlName(name)) return E_INVALIDARG;
  pugi::xml_attribute attr = element.attribute(name);
  // Reusing an existing attribute lets the last value win and avoids a duplicate, which the read
  // document refuses.
  if (!attr) attr = element.append_attribute(name);
  if (!attr || !attr.set_value(text)) return E_OUTOFMEMORY;
  return S_OK;
}

long PugiOutputNode::WriteObject(const char* name, TDWXML::IDocObj* obj, int index, const char* indexAttribute) {
  // Checked before Child, so a null obj adds no element to the tree.
  if (obj == nullptr) return E_POINTER;
  pugi::xml_node child;
  if (const long r = Child(name, index, indexAttribute, child); r != S_OK) return r;
  PugiOutputNode node(child);
  return obj->Write(&node);
}

long PugiOutputNode::WriteAttr(const char* name, const char* value) { return SetText(Current(), name, value); }

long PugiOutputNode::WriteAttr(const char* name, int value) {
  // The temporary string lives until SetText returns, so the pointer stays valid during the call.
  return SetText(Current(), name, FormatInt(value).c_str());
}

long PugiOutputNode::WriteAttr(const char* name, double value) {
  return SetText(Current(), name, FormatDouble(value).c_str());
}

long PugiOutputNode::OpenChild(const char* name, int index, const char* indexAttribute) {
  pugi::xml_node child;
  if (const long r = Child(name, index, indexAttribute, child); r != S_OK) return r;
  try {
    path_.push_back(child);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

long PugiOutputNode::CloseChild() {
  if (path_.size() < 2) return E_UNEXPECTED;
  path_.pop_back();
  return S_OK;
}

long PugiOutputNode::WriteElement(const char* name, const char* attr, const char* value) {
  if (value == nullptr || attr == nullptr) return E_POINTER;
  if (!IsXmlName(attr)) return E_INVALIDARG;  // checked before the child is made
  pugi::xml_node child;
  // With index -1, later calls for the same name reach the same element: attributes a and b
  // written under one name end up side by side.
  if (const long r = Child(name, -1, nullptr, child); r != S_OK) return r;
  return SetText(child, attr, value);
}

long PugiOutputNode::WriteElement(const char* name, const char* attr, int value) {
  return WriteElement(name, attr, FormatInt(value).c_str());
}

long PugiOutputNode::WriteElement(const char* name, const char* attr, double value) {
  return WriteElement(name, attr, FormatDouble(value).c_str());
}

}  // namespace castflow::xml
