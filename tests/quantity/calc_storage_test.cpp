// The .psa and .psu forms of one calc object (a plot axis's variable): the placeholder id
// 99 is a setting of its own, never an item of a variable list.
#include <gtest/gtest.h>

#include <memory>

#include "platform/archive/archive.h"
#include "platform/quantity/calc_archive.h"
#include "platform/quantity/calc_xml.h"
#include "platform/xml/xml_document.h"
#include "tests/support/temp_home.h"

namespace {

// A setup root holding one calc object as its "Calc" child.
class CalcDoc : public TDWXML::IDocObj {
 public:
  // Refers to the caller's owning pointer, not to the object, so that a read can put an object of
  // another class in its place.
  CalcDoc(std::unique_ptr<CCalc>& calc, bool allowNoVariable) : calc_(calc), allow_(allowNoVariable) {}
  long Read(TDWXML::CInputNode* node) override { return ReadCalcXML(node, "Calc", allow_, calc_); }
  // The allow flag plays no part in writing: the placeholder can be stored, and only a reader
  // decides whether to accept it.
  long Write(TDWXML::COutputNode* node) override { return WriteCalcXML(node, "Calc", *calc_); }

 private:
  std::unique_ptr<CCalc>& calc_;
  bool allow_;
};

TEST(CalcStorageTest, OneObjectRoundTripsAndThePlaceholderOnlyWhereAllowed) {
  castflow::test::TempHome home;
  const std::string path = (home.root() / "calc.psa").string();
  for (int id : {17, 99}) {
    std::unique_ptr<CCalc> written = CreateCalcObject(id);
    written->SetUnitID(31);
    written->SetOrdinal(1);
    if (id == 17) written->SetParameter(0, -12.5);
    // This document is still alive when the file is read below, so Write must have put everything
    // in the file by the time it returns.
    std::unique_ptr<TDWXML::CWriteDoc> out(TDWXML::CDocFactory::CreateWriteDoc(0));
    ASSERT_EQ(out->Open(path.c_str()), 0);
    CalcDoc writer(written, true);
    ASSERT_EQ(out->Write("Root", &writer), 0);
    for (bool allow : {true, false}) {
      // Id 65 is neither of the stored ids, so the id alone tells a replaced object from an
      // untouched one.
      std::unique_ptr<CCalc> read = CreateCalcObject(65);
      std::unique_ptr<TDWXML::CReadDoc> in(TDWXML::CDocFactory::CreateReadDoc(1));
      ASSERT_EQ(in->Open(path.c_str()), 0);
      CalcDoc reader(read, allow);
      const long result = in->Read("Root", &reader);
      if (id == 99 && !allow) {
        EXPECT_NE(result, 0);
        EXPECT_EQ(read->GetCalcID(), 65);  // unchanged
        continue;
      }
      EXPECT_EQ(result, 0);
      EXPECT_EQ(read->GetCalcID(), id);
      EXPECT_EQ(read->GetUnitID(), 31);
      EXPECT_EQ(read->GetOrdinal(), 1);
      // Id 17 gives back the parameter set above; the placeholder had none set and reads 0.
      EXPECT_EQ(read->GetParameter(0), id == 17 ? -12.5 : 0.0);
    }

    CArchive store;
    StoreCalc(store, *written);
    std::vector<std::uint8_t> bytes = store.TakeBytes();
    CArchive load(bytes, "calc.psu");
    EXPECT_EQ(LoadCalc(load, true)->GetCalcID(), id);
    // A second archive over the same bytes, since the load above has already moved through the
    // first one.
    CArchive strict(bytes, "calc.psu");
    if (id == 99) { EXPECT_THROW(LoadCalc(strict, false), castflow::ArchiveException); }
  }
}

}  // namespace
