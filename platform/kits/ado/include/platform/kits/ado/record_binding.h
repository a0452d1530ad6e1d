#pragma once
// Record binding: members of a caller's class (offsets taken with offsetof,
// which the table macros allow for classes with a virtual table, as the
// compilers lay them out predictably) bound to the fields of a
// recordset through a table of the class's own, one entry a field:
//   field     position of the field (from 1, as ADO counts bound ordinals)
//   type      the member's ADO type (adInteger -> int32_t, adBigInt -> int64_t,
//             adSmallInt -> int16_t, adUnsignedTinyInt -> uint8_t, adDouble ->
//             double, adSingle -> float, adBoolean -> VARIANT_BOOL, adDate ->
//             DATE, adCurrency -> CY, adDecimal / adNumeric -> DECIMAL,
//             adChar / adVarChar -> char[size] in the ANSI code page,
//             adWChar / adVarWChar / adBSTR -> char16_t[size/2],
//             adBinary / adVarBinary -> bytes[size])
//   offset    of the member in the class (offsetof)
//   size      of the member in bytes (texts keep room for the terminator)
//   status    offset of a FieldStatusEnum member (long), or kNoStatus
//   length    offset of a byte-count member (size_t) of binary members, or kNoStatus
//   modify    whether Update and AddNew write the member
// After BindToRecordset every move fills the members with the current row
// (status adFldOK, adFldNull with the member zeroed, adFldTruncated when cut,
// adFldCantConvertValue when the value does not convert). Update and AddNew
// write the modifiable members whose status is not adFldNull (NULL otherwise).
//
//   class Person : public ado::CADORecordBinding {
//     ADO_BINDING_TABLE_BEGIN(Person)
//       ADO_BIND(1, ado::adInteger, id, true)
//       ADO_BIND_TEXT(2, ado::adVarChar, name, nameStatus, true)
//     ADO_BINDING_TABLE_END
//    public:
//     int32_t id; char name[51]; long nameStatus;
//   };
#include <cstddef>

#include "platform/base/api.h"

namespace ado {

inline constexpr size_t kNoStatus = static_cast<size_t>(-1);

struct ADOBindingEntry {
  long field;
  long type;
  size_t offset;
  size_t size;
  size_t status;
  size_t length;
  bool modify;
};

class PLATFORM_API CADORecordBinding {
 public:
  virtual ~CADORecordBinding() = default;
  // The table; `count` receives its length.
  virtual const ADOBindingEntry* GetADOBindingEntries(size_t* count) const = 0;
};

}  // namespace ado

#define ADO_BINDING_TABLE_BEGIN(cls)                                                        \
 public:                                                                                    \
  const ado::ADOBindingEntry* GetADOBindingEntries(size_t* count) const override {         \
    using Self_ = cls;                                                                      \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")  \
    static const ado::ADOBindingEntry kEntries_[] = {
#define ADO_BIND(field, type, member, modify) \
  {field, type, offsetof(Self_, member), sizeof(Self_::member), ado::kNoStatus, ado::kNoStatus, modify},
#define ADO_BIND_STATUS(field, type, member, status, modify) \
  {field, type, offsetof(Self_, member), sizeof(Self_::member), offsetof(Self_, status), ado::kNoStatus, modify},
#define ADO_BIND_TEXT(field, type, member, status, modify) ADO_BIND_STATUS(field, type, member, status, modify)
#define ADO_BIND_BYTES(field, type, member, length, status, modify) \
  {field, type, offsetof(Self_, member), sizeof(Self_::member), offsetof(Self_, status), offsetof(Self_, length), modify},
#define ADO_BINDING_TABLE_END                            \
  };                                                     \
  _Pragma("GCC diagnostic pop")                          \
  *count = sizeof(kEntries_) / sizeof(kEntries_[0]);     \
  return kEntries_;                                      \
  }
