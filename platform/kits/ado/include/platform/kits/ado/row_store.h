#pragma once
// The rows of a client-side static cursor, column by column: fixed-width
// values packed at their own width (1, 2, 4, 8 or 16 bytes), texts (UTF-8) and
// bytes in one pool per column, a null bit per cell. Rows are numbered from 0
// in fetch order and never move; a deleted row keeps its number (bookmarks
// stay valid) and is only marked. No COM shape here: the recordset turns
// cells into variants.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace ado {

class RowStore {
 public:
  enum class Storage : uint8_t { Fixed, Variable };

  // One column per entry: its storage and, for Fixed, the width in bytes.
  void SetColumns(const std::vector<std::pair<Storage, uint8_t>>& columns);
  void Clear();

  size_t ColumnCount() const { return m_columns.size(); }
  size_t RowCount() const { return m_rows; }

  // Appends a row whose cells are all null; its number.
  uint32_t AddRow();
  void Reserve(size_t rows);

  void SetNull(uint32_t row, size_t col);
  void SetFixed(uint32_t row, size_t col, const void* value);  // width bytes
  void SetBytes(uint32_t row, size_t col, const void* data, size_t size);

  bool IsNull(uint32_t row, size_t col) const {
    const Column& c = m_columns[col];
    return (c.nulls[row >> 3] >> (row & 7)) & 1;
  }
  const uint8_t* Fixed(uint32_t row, size_t col) const {
    const Column& c = m_columns[col];
    return c.fixed.data() + static_cast<size_t>(row) * c.width;
  }
  std::string_view Bytes(uint32_t row, size_t col) const {
    const Column& c = m_columns[col];
    const Ref& r = c.refs[row];
    if (r.size != kLongSize) return std::string_view(c.pool.data() + r.offset, r.size);
    uint64_t size = 0;  // a long value carries its size in front of it
    std::memcpy(&size, c.pool.data() + r.offset, sizeof size);
    return std::string_view(c.pool.data() + r.offset + sizeof size, size);
  }
  uint8_t Width(size_t col) const { return m_columns[col].width; }
  Storage StorageOf(size_t col) const { return m_columns[col].storage; }

  void MarkDeleted(uint32_t row) { m_deleted[row] = 1; }
  bool IsDeleted(uint32_t row) const { return m_deleted[row] != 0; }

  // Widens a fixed column of signed integers to `width` bytes, every value
  // kept (sign-extended).
  void WidenSigned(size_t col, uint8_t width);

  // Gives back the growth room of every buffer (after a bulk load).
  void ShrinkToFit();

  // Bytes held, buffers counted at their capacity.
  size_t MemoryBytes() const;

 private:
  struct Ref {
    uint64_t offset : 40;
    uint64_t size : 24;
  };
  static constexpr uint64_t kLongSize = 0xFFFFFF;  // the size is in the pool
  struct Column {
    Storage storage = Storage::Fixed;
    uint8_t width = 8;
    std::vector<uint8_t> fixed;
    std::vector<Ref> refs;
    std::string pool;
    std::vector<uint8_t> nulls;
    size_t garbage = 0;  // pool bytes of replaced values
  };
  void Compact(Column& c);

  std::vector<Column> m_columns;
  std::vector<uint8_t> m_deleted;
  size_t m_rows = 0;
};

}  // namespace ado
