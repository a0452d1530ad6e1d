// CArchive over a real file: numbers and texts, serial objects by class and
// schema, and the failures of damaged archives.
#include "platform/sys/archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "test_env.h"
#include "test_helpers.h"

namespace {

using korvath::testing::MakeTempDir;
using korvath::testing::ReadFile;
using korvath::testing::W;
using korvath::testing::WriteFile;

// A serial class with a versioned schema and one that must match exactly.
class CArchiveProbe : public CObject {
  DECLARE_SERIAL(CArchiveProbe)
 public:
  // Both branches must handle value, name and child in the same order. The child goes through the
  // archive as an object, so Serialize recurses until a null child ends the chain.
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << value << name;
      ar.WriteObject(child.get());
    } else {
      // Kept so a test can check which schema the archive recorded.
      schemaSeen = ar.GetObjectSchema();
      ar >> value >> name;
      CArchiveProbe* c = nullptr;
      ar >> c;
      child.reset(c);
    }
  }
  int value = 0;
  CString name;
  std::unique_ptr<CArchiveProbe> child;
  UINT schemaSeen = 0;
};
// The tests find 3 in the stored bytes: the versionable bit is not written.
IMPLEMENT_SERIAL(CArchiveProbe, CObject, VERSIONABLE_SCHEMA | 3)

class CArchiveFixed : public CObject {
  DECLARE_SERIAL(CArchiveFixed)
 public:
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring())
      ar << value;
    else
      ar >> value;
  }
  DWORD value = 0;
};
// Without the versionable bit another stored schema is refused, which the "fixed schema mismatch"
// case checks with 5 against 2.
IMPLEMENT_SERIAL(CArchiveFixed, CObject, 2)

class CArchiveNotSerial : public CObject {
  // Can be created by name but is not serial, so an archive naming this class must fail with
  // badClass.
  DECLARE_DYNCREATE(CArchiveNotSerial)
};
IMPLEMENT_DYNCREATE(CArchiveNotSerial, CObject)

class ArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override { path_ = MakeTempDir("archive") + "/data.bin"; }

  // An exception from `write` leaves through here, with the archive and file destroyed on the way;
  // tests of storing failures catch it around the Store call.
  void Store(const std::function<void(CArchive&)>& write) {
    CFile file(W(path_).c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    write(ar);
    ar.Close();
  }
  std::string Bytes() const { return ReadFile(path_); }
  void SetBytes(const std::string& bytes) { WriteFile(path_, bytes); }

  // The cause of the archive failure of the load, none when it succeeds.
  int LoadCause(const std::function<void(CArchive&)>& read) {
    CFile file(W(path_).c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    try {
      read(ar);
    } catch (CArchiveException* e) {
      // The cause is copied first because Delete may free the exception.
      const int cause = e->m_cause;
      e->Delete();
      return cause;
    }
    return CArchiveException::none;
  }

  std::string path_;
};

TEST_F(ArchiveTest, NumbersAndTextsRoundTrip) {
  // The lengths sit around the changes of the length prefix: 254 still fits the single byte, 255
  // needs the escape to a WORD, and 70000 exceeds a WORD.
  const CString longText(std::u16string(70000, u'가').c_str());
  const CString text254(std::u16string(254, u'a').c_str());
  const CString text255(std::u16string(255, u'b').c_str());
  Store([&](CArchive& ar) {
    EXPECT_TRUE(ar.IsStoring());
    EXPECT_FALSE(ar.IsLoading());
    ar << static_cast<BYTE>(0xAB) << static_cast<WORD>(0xBEEF) << -123456 << static_cast<LONG>(-7)
       << static_cast<DWORD>(0xFFFFFFFFu) << static_cast<UINT>(42) << static_cast<UINT64>(0x0123456789ABCDEFull)
       << static_cast<LONGLONG>(-5) << 3.25f << -1.0e300 << CString(u"") << CString(u"텍스트 ✓") << text254
       << text255 << longText;
  });
  const std::string bytes = Bytes();
  // Little-endian numbers; a text behind the UTF-16 mark.
  EXPECT_EQ(bytes.substr(0, 3), std::string("\xAB\xEF\xBE", 3));
  // Offset 47 is the sum of the numbers before it: 1 + 2 + 4 + 4 + 4 + 4 + 8 + 8 + 4 + 8. The mark
  // FF FE FF is followed by a length of 0.
  EXPECT_EQ(bytes.substr(47, 4), std::string("\xFF\xFE\xFF\x00", 4));  // the empty text

  LoadCause([&](CArchive& ar) {
    EXPECT_TRUE(ar.IsLoading());
    BYTE b = 0;
    WORD w = 0;
    int i = 0;
    LONG l = 0;
    DWORD d = 0;
    UINT u = 0;
    UINT64 q = 0;
    LONGLONG ll = 0;
    float f = 0;
    double g = 0;
    // `empty` starts as "x", so the check passes only if loading an empty text really overwrites
    // the target.
    CString empty(u"x"), wide, t254, t255, big;
    ar >> b >> w >> i >> l >> d >> u >> q >> ll >> f >> g >> empty >> wide >> t254 >> t255 >> big;
    EXPECT_EQ(b, 0xAB);
    EXPECT_EQ(w, 0xBEEF);
    EXPECT_EQ(i, -123456);
    EXPECT_EQ(l, -7);
    EXPECT_EQ(d, 0xFFFFFFFFu);
    EXPECT_EQ(u, 42u);
    EXPECT_EQ(q, 0x0123456789ABCDEFull);
    EXPECT_EQ(ll, -5);
    EXPECT_EQ(f, 3.25f);
    EXPECT_EQ(g, -1.0e300);
    EXPECT_EQ(empty, u"");
    EXPECT_EQ(wide, u"텍스트 ✓");
    EXPECT_EQ(t254, text254);
    EXPECT_EQ(t255, text255);
    EXPECT_EQ(big, longText);
    BYTE extra;
    EXPECT_EQ(ar.Read(&extra, 1), 0u);  // the end: Read gives 0, no exception
  });
}

TEST_F(ArchiveTest, AnsiTextsAreReadByteForByte) {
  // The first text has the one-byte length 3. For the second, FF announces a WORD length, and 04
  // 01 is 0x0104 = 260.
  SetBytes(std::string("\x03" "abc" "\xFF\x04\x01", 7) + std::string(260, 'z'));
  LoadCause([](CArchive& ar) {
    CString a, b;
    ar >> a >> b;
    EXPECT_EQ(a, u"abc");
    EXPECT_EQ(b.GetLength(), 260);
  });
}

TEST_F(ArchiveTest, ObjectsByClassNameAndSchema) {
  Store([](CArchive& ar) {
    CArchiveProbe probe;
    probe.value = 7;
    probe.name = u"parent";
    probe.child = std::make_unique<CArchiveProbe>();
    probe.child->value = 8;
    ar << &probe;
    // A null between two objects has to come back as null without disturbing the object behind it.
    ar.WriteObject(nullptr);
    CArchiveFixed fixed;
    fixed.value = 99;
    ar << &fixed;
  });
  // In the header checked below, FF FF is the tag, 03 00 the schema and 0D 00 the length of the
  // 13-character name.
  const std::string bytes = Bytes();
  // The new-class tag, the schema without its versionable bit, the name.
  EXPECT_EQ(bytes.substr(0, 6), std::string("\xFF\xFF\x03\x00\x0D\x00", 6));
  EXPECT_EQ(bytes.substr(6, 13), "CArchiveProbe");
  // The child names the class again by its index (1).
  EXPECT_NE(bytes.find(std::string("\x01\x80", 2)), std::string::npos);

  EXPECT_EQ(LoadCause([](CArchive& ar) {
              CArchiveProbe* probe = nullptr;
              ar >> probe;
              // Takes ownership before the first ASSERT, which returns from the lambda when it
              // fails.
              std::unique_ptr<CArchiveProbe> owned(probe);
              ASSERT_NE(probe, nullptr);
              EXPECT_EQ(probe->value, 7);
              EXPECT_EQ(probe->name, u"parent");
              EXPECT_EQ(probe->schemaSeen, 3u);
              ASSERT_NE(probe->child, nullptr);
              EXPECT_EQ(probe->child->value, 8);
              EXPECT_EQ(probe->child->child, nullptr);
              // Starts as a non-null dummy, so the test notices if loading a null object leaves
              // the pointer unset.
              CObject* none = reinterpret_cast<CObject*>(1);
              ar >> none;
              EXPECT_EQ(none, nullptr);
              std::unique_ptr<CObject> fixed(ar.ReadObject(RUNTIME_CLASS(CArchiveFixed)));
              ASSERT_NE(fixed, nullptr);
              EXPECT_EQ(static_cast<CArchiveFixed*>(fixed.get())->value, 99u);
            }),
            CArchiveException::none);

  // A class the reader did not ask for.
  EXPECT_EQ(LoadCause([](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CArchiveFixed)); }),
            CArchiveException::badClass);
}

TEST_F(ArchiveTest, ManyObjectsUseBigIndexTags) {
  // The word-sized tags seen in these tests spend bit 0x8000 on marking a class, which leaves
  // 0x7FFF = 32767 as the highest index; 40000 objects go beyond it.
  const int kCount = 40000;  // past the word-sized indexes
  Store([](CArchive& ar) {
    // One object is stored again and again with changing values, and the load expects every value
    // back. A repeated address must therefore be written in full, not as a reference to the
    // earlier object.
    CArchiveFixed fixed;
    for (int i = 0; i < kCount; ++i) {
      fixed.value = static_cast<DWORD>(i);
      ar << &fixed;
    }
    CArchiveProbe probe;
    // The probe is stored twice so that the second one has to name its class by an index too big
    // for a word-sized tag.
    ar << &probe << &probe;  // a class first seen past index 0x7FFF
  });
  EXPECT_EQ(LoadCause([](CArchive& ar) {
              for (int i = 0; i < kCount; ++i) {
                std::unique_ptr<CObject> o(ar.ReadObject(RUNTIME_CLASS(CArchiveFixed)));
                ASSERT_EQ(static_cast<CArchiveFixed*>(o.get())->value, static_cast<DWORD>(i));
              }
              for (int i = 0; i < 2; ++i) {
                std::unique_ptr<CObject> o(ar.ReadObject(RUNTIME_CLASS(CArchiveProbe)));
                ASSERT_NE(o, nullptr);
              }
            }),
            CArchiveException::none);
}

TEST_F(ArchiveTest, DamagedArchivesFail) {
  Store([](CArchive& ar) {
    CArchiveProbe probe;
    probe.name = u"a name long enough";
    ar << &probe;
  });
  const std::string good = Bytes();
  auto readProbe = [](CArchive& ar) {
    CArchiveProbe* probe = nullptr;
    ar >> probe;
    delete probe;
  };
  // Every cut ends in endOfFile, never in a crash or a half object.
  for (size_t cut = 0; cut < good.size(); ++cut) {
    SetBytes(good.substr(0, cut));
    EXPECT_EQ(LoadCause(readProbe), CArchiveException::endOfFile) << cut;
  }
  // Lengths are given explicitly because the bytes contain zeros, which would end a C string
  // early: "unknown class" is 6 header bytes plus 7 name characters, 13 in all. 05 80 names class
  // index 5 before any class was read, and 01 00 lacks the class bit, so it refers to an object.
  const struct {
    const char* name;
    std::string bytes;
    int cause;
  } cases[] = {
      {"unknown class", std::string("\xFF\xFF\x01\x00\x07\x00" "CNoSuch", 13), CArchiveException::badClass},
      {"not serial", std::string("\xFF\xFF\x01\x00\x11\x00" "CArchiveNotSerial", 23), CArchiveException::badClass},
      {"name too long", std::string("\xFF\xFF\x01\x00\x40\x00", 6) + std::string(64, 'C'),
       CArchiveException::badClass},
      {"empty name", std::string("\xFF\xFF\x01\x00\x00\x00", 6), CArchiveException::badClass},
      {"unknown class index", std::string("\x05\x80", 2), CArchiveException::badIndex},
      {"object reference", std::string("\x01\x00", 2), CArchiveException::badIndex},
      {"fixed schema mismatch", std::string("\xFF\xFF\x05\x00\x0D\x00" "CArchiveFixed", 19),
       CArchiveException::badSchema},
  };
  for (const auto& c : cases) {
    SetBytes(c.bytes);
    // Passing null asks for no particular class, so the expected cause comes from the archive's
    // own checks and not from a mismatch with a requested class.
    EXPECT_EQ(LoadCause([](CArchive& ar) { delete ar.ReadObject(nullptr); }), c.cause) << c.name;
  }
  // A text length far past the end of the file.
  SetBytes(std::string("\xFF\xFE\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 9));
  EXPECT_EQ(LoadCause([](CArchive& ar) {
              CString text;
              ar >> text;
            }),
            CArchiveException::endOfFile);
}

TEST_F(ArchiveTest, DeepNestingIsRefused) {
  // Probes nested 100 deep: the writer refuses past 64 levels, and so does the reader.
  auto nest = [](int depth) {
    auto root = std::make_unique<CArchiveProbe>();
    CArchiveProbe* p = root.get();
    // Starts at 1 because the root counts as a level: nest(100) is a root with 99 descendants.
    for (int i = 1; i < depth; ++i) {
      p->child = std::make_unique<CArchiveProbe>();
      p = p->child.get();
    }
    return root;
  };
  int cause = CArchiveException::none;
  try {
    // The temporary tree lives until the end of the full expression, so it outlasts the whole
    // recursive write.
    Store([&](CArchive& ar) { ar << nest(100).get(); });
  } catch (CArchiveException* e) {
    cause = e->m_cause;
    e->Delete();
  }
  EXPECT_EQ(cause, CArchiveException::badIndex);

  // Hand-made: a probe whose child is a probe ... 100 times.
  std::string bytes = std::string("\xFF\xFF\x03\x00\x0D\x00" "CArchiveProbe", 19) + std::string("\0\0\0\0\0", 5);
  // Each level is the class tag 0x8001, four zero bytes for the value and one zero length for the
  // name. The innermost child is left out, so a reader without a depth limit would report
  // endOfFile instead of badIndex.
  for (int i = 1; i < 100; ++i) bytes += std::string("\x01\x80", 2) + std::string("\0\0\0\0\0", 5);
  SetBytes(bytes);
  EXPECT_EQ(LoadCause([](CArchive& ar) { delete ar.ReadObject(nullptr); }), CArchiveException::badIndex);
}

TEST_F(ArchiveTest, WrongDirectionAndMessages) {
  // Leaves a valid file behind, so opening it for loading below succeeds and the only error is the
  // wrong direction.
  Store([](CArchive& ar) { ar << 1; });
  int cause = CArchiveException::none;
  {
    CFile file(W(path_).c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    try {
      ar << 5;
    } catch (CArchiveException* e) {
      cause = e->m_cause;
      TCHAR text[200];
      EXPECT_TRUE(e->GetErrorMessage(text, 200));
      // The message must name the file, which ties the exception to the archive it came from.
      EXPECT_NE(std::u16string(text).find(u"data.bin"), std::u16string::npos);
      e->Delete();
    }
  }
  EXPECT_EQ(cause, CArchiveException::readOnly);
  cause = CArchiveException::none;
  try {
    Store([](CArchive& ar) {
      int v;
      ar >> v;
    });
  } catch (CArchiveException* e) {
    cause = e->m_cause;
    e->Delete();
  }
  EXPECT_EQ(cause, CArchiveException::writeOnly);
  // A storing archive that is not closed flushes on destruction.
  {
    CFile file(W(path_).c_str(), CFile::modeCreate | CFile::modeWrite);
    // Declared after the file and so destroyed before it: the flush at the end of the scope still
    // finds the file open. The scope must close before Bytes reads the result.
    CArchive ar(&file, CArchive::store);
    ar << static_cast<DWORD>(0x01020304);
  }
  EXPECT_EQ(Bytes(), std::string("\x04\x03\x02\x01", 4));
}

}  // namespace
