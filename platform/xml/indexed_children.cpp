/*
 * Finds numbered children through a map from number to node, which Children builds on the first
 * request for a parent, name and attribute and keeps afterwards.
 */
#include "platform/xml/indexed_children.h"

#include "platform/xml/xml_value_text.h"

namespace castflow::xml {

std::unordered_map<int, pugi::xml_node>& IndexedChildren::Children(pugi::xml_node parent, const char* name,
                                                                   const char* indexAttribute) {
  const auto [at, added] = children_.try_emplace(Key{parent, name, indexAttribute});
  if (added) {
    for (pugi::xml_node child = parent.child(name); child; child = child.next_sibling(name)) {
      int found = 0;
      // A child whose number ParseInt refuses is left out. The first of equal numbers stays: with
      // siblings numbered 3, 5, 3, a search for 3 gives the earliest.
      if (ParseInt(child.attribute(indexAttribute).value(), found)) at->second.try_emplace(found, child);
    }
  }
  return at->second;
}

pugi::xml_node IndexedChildren::Find(pugi::xml_node parent, const char* name, int index, const char* indexAttribute) {
  const auto& children = Children(parent, name, indexAttribute);
  const auto found = children.find(index);
  return found != children.end() ? found->second : pugi::xml_node();
}

void IndexedChildren::Added(pugi::xml_node parent, const char* name, int index, const char* indexAttribute,
                            pugi::xml_node child) {
  // No rescan follows the first one, so an appended child stays unfound unless entered here.
  Children(parent, name, indexAttribute).try_emplace(index, child);
}

}  // namespace castflow::xml
