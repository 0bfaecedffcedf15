// Collector of the results of one .psa read. Every setup class reports each element it
// could not read; the reader of the file decides from the highest severity what to tell
// the user: 1 = elements replaced by their defaults, 2 or more = the setup is unusable.
#pragma once

#include <mutex>
#include <string>

#include "platform/xml/xml_result_codes.h"

class CXmlReadErrors {
 public:
  // The one collector of this process, created on first use.
  static CXmlReadErrors* GetInstance();
  // Drops the collector; the next GetInstance starts an empty one. Every setup record's
  // destructor calls it.
  static void DeleteInstance();

  // Records a failed element read: result 0 is not recorded; with severity above 0 the
  // element joins the list. Returns result, so readers can test it in the same expression.
  long Add(long result, int severity, const char* element);
  // 0, 1, E_FAIL or TDWXML::TDW_E_UNUSABLE by the highest severity so far.
  long GetResult() const;
  void Reset();
  std::string GetErrorList() const;  // element names separated by ", "
  int GetCount() const;
  int GetSeverity() const;

 private:
  mutable std::mutex mutex_;
  std::string list_;
  int count_ = 0;
  int severity_ = 0;
};
