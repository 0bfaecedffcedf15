// The element interfaces of the XML document service: objects that store themselves as an
// element (IDocObj), and the element being read (CInputNode) or written (COutputNode).
//
// A node stands on one element. OpenChild moves it down to a child element and CloseChild
// back up; ReadObject/WriteObject hand a child element to another object, which sees it
// through a node of its own and cannot climb above that element.
//
// Children are found by name. With index -1 the first child of that name is taken (a setup
// file holds one); any other index selects the child whose attribute named indexAttribute
// carries that number, so that list items can be addressed among their siblings.
#pragma once

#include <string>

#include "platform/xml/xml_result_codes.h"

namespace TDWXML {

class CInputNode;
class COutputNode;

// Base of every object that reads and writes itself as an XML element.
class IDocObj {
 public:
  IDocObj() = default;
  IDocObj(const IDocObj&) = default;
  IDocObj& operator=(const IDocObj&) = default;
  virtual ~IDocObj() = default;

  // Reads the object's attributes and children from `node`; 0 on success.
  virtual long Read(CInputNode* node) = 0;
  // Writes the object's attributes and children into `node`; 0 on success.
  virtual long Write(COutputNode* node) = 0;
};

// The element being read. A failed read leaves the caller's variable or buffer unchanged and
// the node where it was, so that the caller can record the failure and go on.
class CInputNode {
 public:
  // Finds the child `name` (see the file comment for index) and hands it to obj->Read.
  virtual long ReadObject(const char* name, IDocObj* obj, int index, const char* indexAttribute) = 0;

  // Attributes of the current element. The string form copies at most size - 1 bytes and
  // always terminates the buffer; a longer value is cut at a character boundary.
  virtual long ReadAttr(const char* name, char* buffer, int size) = 0;
  virtual long ReadAttr(const char* name, int& value) = 0;
  virtual long ReadAttr(const char* name, double& value) = 0;

  // Enters the child `name`; on failure the node stays where it was.
  virtual long OpenChild(const char* name, int index, const char* indexAttribute) = 0;
  // Back to the parent of the current element; fails at the node's own element.
  virtual long CloseChild() = 0;

  // The attribute `attr` of the child element `name` (the first of that name).
  virtual long ReadElement(const char* name, const char* attr, char* buffer, int size) = 0;
  virtual long ReadElement(const char* name, const char* attr, int& value) = 0;
  virtual long ReadElement(const char* name, const char* attr, double& value) = 0;

 protected:
  CInputNode() = default;
  CInputNode(const CInputNode&) = delete;
  CInputNode& operator=(const CInputNode&) = delete;
  virtual ~CInputNode() = default;  // nodes belong to their document
};

// The element being written. Opening a child that already exists (same name, and the same
// index when one is given) enters it again, so a name always means one element, as it does
// for reading; writing an attribute twice keeps the last value.
class COutputNode {
 public:
  // Creates (or enters) the child `name`, marks it with indexAttribute = index unless index
  // is -1, and hands it to obj->Write.
  virtual long WriteObject(const char* name, IDocObj* obj, int index, const char* indexAttribute) = 0;

  virtual long WriteAttr(const char* name, const char* value) = 0;
  virtual long WriteAttr(const char* name, int value) = 0;
  virtual long WriteAttr(const char* name, double value) = 0;
  long WriteAttr(const char* name, const std::string& value) { return WriteAttr(name, value.c_str()); }

  virtual long OpenChild(const char* name, int index, const char* indexAttribute) = 0;
  virtual long CloseChild() = 0;

  // A child element `name` carrying the value in its attribute `attr`.
  virtual long WriteElement(const char* name, const char* attr, const char* value) = 0;
  virtual long WriteElement(const char* name, const char* attr, int value) = 0;
  virtual long WriteElement(const char* name, const char* attr, double value) = 0;
  long WriteElement(const char* name, const char* attr, const std::string& value) {
    return WriteElement(name, attr, value.c_str());
  }

 protected:
  COutputNode() = default;
  COutputNode(const COutputNode&) = delete;
  COutputNode& operator=(const COutputNode&) = delete;
  virtual ~COutputNode() = default;
};

}  // namespace TDWXML
