#include "platform/xml/document_makers.h"

namespace TDWXML {

// The kind argument is what callers have always passed (1 read, 0 write); the function
// called already says which document is wanted.
CReadDoc* CDocFactory::CreateReadDoc(int /*kind*/) { return castflow::xml::NewReadDocument(); }

CWriteDoc* CDocFactory::CreateWriteDoc(int /*kind*/) { return castflow::xml::NewWriteDocument(); }

}  // namespace TDWXML
