// Small helpers of the XML service tests: an object whose Read and Write are lambdas, and
// one-call document reads and writes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/xml/xml_document.h"

namespace castflow::test {

// Both callbacks return 0 until a test replaces them, so a test sets only the direction it uses.
class LambdaDocObj : public TDWXML::IDocObj {
 public:
  std::function<long(TDWXML::CInputNode*)> read = [](TDWXML::CInputNode*) { return 0L; };
  std::function<long(TDWXML::COutputNode*)> write = [](TDWXML::COutputNode*) { return 0L; };
  long Read(TDWXML::CInputNode* node) override { return read(node); }
  long Write(TDWXML::COutputNode* node) override { return write(node); }
};

// Returns the code of a failed Open without calling write; otherwise the result is that of the
// document's Write, which can carry the callback's own code, such as E_FAIL. The document is
// destroyed on return, before the caller looks at the file.
inline long WriteXml(const std::string& path, const char* root, std::function<long(TDWXML::COutputNode*)> write) {
  std::unique_ptr<TDWXML::CWriteDoc> doc(TDWXML::CDocFactory::CreateWriteDoc(0));
  if (const long r = doc->Open(path.c_str()); r != 0) return r;
  LambdaDocObj obj;
  obj.write = std::move(write);
  return doc->Write(root, &obj);
}

// The reading counterpart of WriteXml: when Open fails, read is never called.
inline long ReadXml(const std::string& path, const char* root, std::function<long(TDWXML::CInputNode*)> read) {
  std::unique_ptr<TDWXML::CReadDoc> doc(TDWXML::CDocFactory::CreateReadDoc(1));
  if (const long r = doc->Open(path.c_str()); r != 0) return r;
  LambdaDocObj obj;
  obj.read = std::move(read);
  return doc->Read(root, &obj);
}

}  // namespace castflow::test
