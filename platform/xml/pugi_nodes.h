// The element interfaces over pugixml: an input or output node stands on one element of a
// loaded or growing document and keeps the path of children it has entered.
#pragma once

#include <pugixml.hpp>

#include <vector>

#include "platform/xml/indexed_children.h"
#include "platform/xml/xml_nodes.h"

namespace castflow::xml {

// The child of `parent` called `name`: the first of that name when index is -1, otherwise the
// first whose attribute indexAttribute holds the number index (found through `indexed`).
// Null when there is none.
pugi::xml_node FindChild(pugi::xml_node parent, const char* name, int index, const char* indexAttribute,
                         IndexedChildren& indexed);

class PugiInputNode final : public TDWXML::CInputNode {
 public:
  explicit PugiInputNode(pugi::xml_node element) : path_{element} {}
  ~PugiInputNode() override = default;

  long ReadObject(const char* name, TDWXML::IDocObj* obj, int index, const char* indexAttribute) override;
  long ReadAttr(const char* name, char* buffer, int size) override;
  long ReadAttr(const char* name, int& value) override;
  long ReadAttr(const char* name, double& value) override;
  long OpenChild(const char* name, int index, const char* indexAttribute) override;
  long CloseChild() override;
  long ReadElement(const char* name, const char* attr, char* buffer, int size) override;
  long ReadElement(const char* name, const char* attr, int& value) override;
  long ReadElement(const char* name, const char* attr, double& value) override;

 private:
  pugi::xml_node Current() const { return path_.back(); }

  std::vector<pugi::xml_node> path_;  // the node's own element first, the current one last
  IndexedChildren indexed_;
};

class PugiOutputNode final : public TDWXML::COutputNode {
 public:
  explicit PugiOutputNode(pugi::xml_node element) : path_{element} {}
  ~PugiOutputNode() override = default;

  using TDWXML::COutputNode::WriteAttr;
  using TDWXML::COutputNode::WriteElement;

  long WriteObject(const char* name, TDWXML::IDocObj* obj, int index, const char* indexAttribute) override;
  long WriteAttr(const char* name, const char* value) override;
  long WriteAttr(const char* name, int value) override;
  long WriteAttr(const char* name, double value) override;
  long OpenChild(const char* name, int index, const char* indexAttribute) override;
  long CloseChild() override;
  long WriteElement(const char* name, const char* attr, const char* value) override;
  long WriteElement(const char* name, const char* attr, int value) override;
  long WriteElement(const char* name, const char* attr, double value) override;

 private:
  pugi::xml_node Current() const { return path_.back(); }
  // The child to write into (found or appended), or an error result.
  long Child(const char* name, int index, const char* indexAttribute, pugi::xml_node& child);
  long SetText(pugi::xml_node element, const char* name, const char* text);

  std::vector<pugi::xml_node> path_;
  IndexedChildren indexed_;
};

}  // namespace castflow::xml
