/*
 * Carries a plot setup through the XML document service and back, so that tests can damage the
 * text in between. PsaText writes the record to a scratch file and returns its content, Replaced
 * alters that text, and ReadPsa loads the file that the test then saves.
 */
#include "tests/plot_setup/setup_files.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/core/xml_read_errors.h"
#include "platform/xml/xml_document.h"
#include "tests/support/temp_home.h"

namespace castflow::test {

bool WritePsa(const std::filesystem::path& path, CChartViewPsu& setup) {
  std::unique_ptr<TDWXML::CWriteDoc> doc(TDWXML::CDocFactory::CreateWriteDoc(0));
  return doc->Open(path.string().c_str()) == 0 && doc->Write(setup.GetRootName().c_str(), &setup) == 0;
}

long ReadPsa(const std::filesystem::path& path, CChartViewPsu& setup) {
  // The collector is one shared instance, so without this reset errors of an earlier read would
  // appear in the next list.
  CXmlReadErrors::GetInstance()->Reset();
  std::unique_ptr<TDWXML::CReadDoc> doc(TDWXML::CDocFactory::CreateReadDoc(1));
  if (doc->Open(path.string().c_str()) != 0) return -1;
  return doc->Read(setup.GetRootName().c_str(), &setup);
}

std::string PsaText(CChartViewPsu& setup, const std::filesystem::path& scratch) {
  EXPECT_TRUE(WritePsa(scratch, setup));
  return ReadWholeFile(scratch);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no " << from;
    return text;
  }
  return text.replace(at, from.size(), to);
}

}  // namespace castflow::test
