#include "framework/core/xml_read_errors.h"


// The collector lives for the whole process: "deleting" it only empties it, so that a
// reader holding its pointer never sees it freed under its feet.
CXmlReadErrors* CXmlReadErrors::GetInstance() {
  static CXmlReadErrors instance;
  return &instance;
}

void CXmlReadErrors::DeleteInstance() { GetInstance()->Reset(); }

long CXmlReadErrors::Add(long result, int severity, const char* element) {
  if (result == 0) return result;
  std::lock_guard<std::mutex> lock(mutex_);
  if (severity > 0) {
    if (!list_.empty()) list_ += ", ";
    if (element != nullptr) list_ += element;
    ++count_;
  }
  if (severity > severity_) severity_ = severity;
  return result;
}

long CXmlReadErrors::GetResult() const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (severity_ <= 0) return 0;
  if (severity_ == 1) return 1;
  if (severity_ == 2) return E_FAIL;
  return TDWXML::TDW_E_UNUSABLE;
}

void CXmlReadErrors::Reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  list_.clear();
  count_ = 0;
  severity_ = 0;
}

std::string CXmlReadErrors::GetErrorList() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return list_;
}

int CXmlReadErrors::GetCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return count_;
}

int CXmlReadErrors::GetSeverity() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return severity_;
}
