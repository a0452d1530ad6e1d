#pragma once
// The persisted-rowset XML of the recordset's SaveAsXML / OpenXML, without any
// COM shape: a schema of columns and rows of value texts.
//
// Contract
//   - Written as ADO writes the shape: a root <xml> declaring the namespaces
//     s (uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882), dt
//     (uuid:C2F41010-65B3-11d1-A29F-00AA00C14882), rs
//     (urn:schemas-microsoft-com:rowset) and z (#RowsetSchema); an
//     <s:Schema id='RowsetSchema'> with one <s:ElementType name='row'> holding
//     an <s:AttributeType> per column (rs:number, rs:nullable, rs:keycolumn,
//     rs:autoincrement, rs:write and an <s:datatype> with dt:type,
//     rs:dbtype, dt:maxLength, rs:precision, rs:scale, rs:fixedlength,
//     rs:long, rs:maybenull); then <rs:data> with one <z:row> per row, a
//     value per attribute and a null value left out.
//   - A column name that is no XML name is written as c<index> with the real
//     name in rs:name, as ADO does.
//   - The reader takes the files this writer makes (and the same shape from
//     elsewhere where it keeps to it); real ADO files with update groups
//     (rs:update, rs:insert, rs:delete) are read as their current rows only.
//     Everything comes from outside: any malformed, truncated or foreign file
//     gives std::nullopt and an error text, never a crash. At most
//     kMaxPersistColumns columns.
//   - Value texts are the recordset's: decimal numbers, 'True'/'False',
//     dates as yyyy-mm-ddThh:mm:ss, binary as lower-case hex.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ado {

inline constexpr size_t kMaxPersistColumns = 4096;

struct PersistColumn {
  std::string name;        // UTF-8
  int type = 0;            // ADO DataTypeEnum
  int64_t definedSize = 0;
  int precision = 0;
  int scale = 0;
  bool nullable = true;
  bool key = false;
  bool autoIncrement = false;
  bool writable = true;
  bool fixedLength = false;
  bool longValue = false;
};

struct PersistedRowset {
  std::vector<PersistColumn> columns;
  std::vector<std::vector<std::optional<std::string>>> rows;  // UTF-8 texts, nullopt = NULL
};

std::string WritePersistedXml(const PersistedRowset& rowset);
std::optional<PersistedRowset> ReadPersistedXml(std::string_view bytes, std::string* error = nullptr);

// The dt:type / rs:dbtype pair of an ADO type, and back (0 when unknown).
void PersistTypeNames(int adoType, bool longValue, std::string* dtType, std::string* dbType);
int PersistTypeFromNames(std::string_view dtType, std::string_view dbType, bool longValue);

}  // namespace ado
