// Finds numbered children (an element's "ArrayItem" children by their "index", say) in
// constant time: a list of many thousand items is read and written in time in proportion
// to its length, not to its square.
#pragma once

#include <pugixml.hpp>

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

namespace castflow::xml {

class IndexedChildren {
 public:
  // The first child of `parent` called `name` whose attribute `indexAttribute` holds the
  // number `index`; null when there is none. The children of that name are looked through
  // once, on the first look into `parent`.
  pugi::xml_node Find(pugi::xml_node parent, const char* name, int index, const char* indexAttribute);
  // Notes a child just appended to `parent` with that number.
  void Added(pugi::xml_node parent, const char* name, int index, const char* indexAttribute, pugi::xml_node child);

 private:
  using Key = std::tuple<pugi::xml_node, std::string, std::string>;  // parent, name, attribute
  std::unordered_map<int, pugi::xml_node>& Children(pugi::xml_node parent, const char* name,
                                                   const char* indexAttribute);

  std::map<Key, std::unordered_map<int, pugi::xml_node>> children_;
};

}  // namespace castflow::xml
