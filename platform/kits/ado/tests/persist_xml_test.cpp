// The persisted-rowset XML: the shape written, the round trip and refused files.
#include "platform/kits/ado/persist_xml.h"

#include <gtest/gtest.h>

namespace {

// Builds one sample rowset and uses it to check the written XML, the round trip and the refusal of
// damaged text. A rowset is a list of columns plus rows of optional texts, matched by position.
// Writing turns each row into an element with one attribute per value that is not null; reading
// rebuilds columns and rows or returns nothing and fills the error text. The remaining tests cover
// column naming and the mapping between type numbers and type names.
ado::PersistedRowset Sample() {
  ado::PersistedRowset rs;
  ado::PersistColumn id{"ID", 3, 4, 10, 0, false, true, true, false, true, false};
  ado::PersistColumn name{"Full Name", 202, 50, 0, 0, true, false, false, true, false, false};
  ado::PersistColumn price{"Price", 131, 19, 18, 2, true, false, false, true, true, false};
  ado::PersistColumn blob{"Data", 205, 2147483647, 0, 0, true, false, false, true, false, true};
  rs.columns = {id, name, price, blob};
  // These characters need escaping in an attribute. An XML parser turns a raw newline or tab there
  // into a space, so both survive only as character references.
  rs.rows.push_back({"1", "O'Brien & <Sons>\n\"tab\"\t", "12.50", "00ff10"});
  // A null and an empty text must stay distinct: the nulls are left out of the row, while the
  // empty value is written as Data=''.
  rs.rows.push_back({"2", std::nullopt, std::nullopt, std::string()});
  return rs;
}

TEST(AdoPersistXml, WritesTheRowsetShape) {
  const std::string xml = ado::WritePersistedXml(Sample());
  // A space is not allowed in an XML attribute name, so the second column is written as c2 and
  // carries its real name in rs:name.
  for (const char* piece :
       {"xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882'", "xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'",
        "xmlns:rs='urn:schemas-microsoft-com:rowset'", "xmlns:z='#RowsetSchema'", "<s:Schema id='RowsetSchema'>",
        "<s:AttributeType name='ID' rs:number='1' rs:keycolumn='true' rs:autoincrement='true'>",
        "<s:datatype dt:type='int' dt:maxLength='4' rs:precision='10' rs:fixedlength='true' rs:maybenull='false'/>",
        "<s:AttributeType name='c2' rs:name='Full Name'", "dt:type='number' rs:dbtype='numeric'",
        "dt:type='bin.hex' dt:maxLength='2147483647' rs:long='true'", "<rs:data>",
        "<z:row ID='2' Data=''/>"})
    EXPECT_NE(xml.find(piece), std::string::npos) << piece << "\n" << xml;
}

TEST(AdoPersistXml, RoundTripsSchemaAndValues) {
  const ado::PersistedRowset in = Sample();
  std::string error;
  auto out = ado::ReadPersistedXml(ado::WritePersistedXml(in), &error);
  // The reader's message is printed on failure, and the test stops before the empty result is
  // used.
  ASSERT_TRUE(out) << error;
  ASSERT_EQ(out->columns.size(), in.columns.size());
  for (size_t i = 0; i < in.columns.size(); ++i) {
    const auto &a = in.columns[i], &b = out->columns[i];
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.type, b.type) << a.name;
    EXPECT_EQ(a.definedSize, b.definedSize);
    EXPECT_EQ(a.precision, b.precision);
    EXPECT_EQ(a.scale, b.scale);
    EXPECT_EQ(a.nullable, b.nullable);
    EXPECT_EQ(a.key, b.key);
    EXPECT_EQ(a.autoIncrement, b.autoIncrement);
    EXPECT_EQ(a.longValue, b.longValue);
  }
  // The rows hold optionals, so this also fails if a null comes back as an empty text.
  EXPECT_EQ(out->rows, in.rows);
}

TEST(AdoPersistXml, ColumnsOfOneNameKeepTheirOwnAttributes) {
  ado::PersistedRowset in;
  ado::PersistColumn a{"dt", 3, 4, 10, 0, true, false, false, true, false, false};
  ado::PersistColumn b{"dt", 202, 50, 0, 0, true, false, false, true, false, false};
  ado::PersistColumn c{"c2", 202, 50, 0, 0, true, false, false, true, false, false};
  // Two columns share the name dt, and the third is really called c2, the name the writer made up
  // for a second column in the sample. The attribute names must still differ, or values would land
  // in the wrong column.
  in.columns = {a, b, c};
  in.rows.push_back({"7", "x", "y"});
  std::string error;
  auto out = ado::ReadPersistedXml(ado::WritePersistedXml(in), &error);
  ASSERT_TRUE(out) << error;
  ASSERT_EQ(out->columns.size(), 3u);
  EXPECT_EQ(out->columns[1].name, "dt");
  EXPECT_EQ(out->columns[2].name, "c2");
  EXPECT_EQ(out->rows, in.rows);
}

TEST(AdoPersistXml, EveryTypeKeepsItsTypeThroughTheNames) {
  const int types[] = {2, 3, 4, 5, 6, 7, 11, 14, 131, 16, 17, 18, 19, 20, 21, 72, 128, 204, 129, 200, 8, 130, 202, 133, 134, 135};
  for (int t : types) {
    std::string dt, db;
    ado::PersistTypeNames(t, false, &dt, &db);
    EXPECT_EQ(ado::PersistTypeFromNames(dt, db, false), t) << dt << "/" << db;
  }
  // The long flag takes part in the mapping, so both directions must be given the same value.
  for (int t : {201, 203, 205}) {
    std::string dt, db;
    ado::PersistTypeNames(t, true, &dt, &db);
    EXPECT_EQ(ado::PersistTypeFromNames(dt, db, true), t);
  }
}

TEST(AdoPersistXml, RefusesForeignOrBrokenFiles) {
  const std::string good = ado::WritePersistedXml(Sample());
  // The edited cases work on copies of the good text. Both replaced pieces are 13 characters long,
  // and if the writer's output no longer contained them, replace would throw std::out_of_range.
  const std::string cases[] = {
      "",
      "<html/>",
      good.substr(0, good.size() / 2),
      "<xml xmlns:s='x'><s:Schema/></xml>",
      // a value of a column the schema does not have
      [&] { std::string s = good; s.replace(s.find("<z:row ID='2'"), 13, "<z:row Bogus='2'"); return s; }(),
      // an unknown data type
      [&] { std::string s = good; s.replace(s.find("dt:type='int'"), 13, "dt:type='zzz'"); return s; }(),
      "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' xmlns:rs='urn:schemas-microsoft-com:rowset'>"
      "<s:Schema><s:ElementType><s:AttributeType name='a'/><s:AttributeType name='a'/></s:ElementType></s:Schema>"
      "<rs:data/></xml>",
  };
  for (const std::string& text : cases) {
    std::string error;
    EXPECT_FALSE(ado::ReadPersistedXml(text, &error).has_value()) << text;
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
