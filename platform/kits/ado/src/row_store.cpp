// Column-wise row storage of the client cursor (see row_store.h).
#include "platform/kits/ado/row_store.h"

namespace ado {

// Keeps rows column by column: fixed-width values sit side by side in one buffer, while variable
// ones are an offset and size pointing into a shared byte pool. SetColumns defines the layout and
// drops existing rows, AddRow then extends the columns in step, and the setters fill cells by row
// and column. Replaced or nulled variable values stay in the pool as counted garbage until
// SetBytes triggers Compact.
void RowStore::SetColumns(const std::vector<std::pair<Storage, uint8_t>>& columns) {
  Clear();
  m_columns.resize(columns.size());
  for (size_t i = 0; i < columns.size(); ++i) {
    m_columns[i].storage = columns[i].first;
    m_columns[i].width = columns[i].first == Storage::Fixed ? columns[i].second : 0;
  }
}

void RowStore::Clear() {
  m_columns.clear();
  m_deleted.clear();
  m_rows = 0;
}

void RowStore::Reserve(size_t rows) {
  for (Column& c : m_columns) {
    if (c.storage == Storage::Fixed) c.fixed.reserve(rows * c.width);
    else c.refs.reserve(rows);
    // One bit per row, rounded up: 10 rows reserve 2 bytes. The pool is not reserved, since value
    // lengths are unknown here.
    c.nulls.reserve(rows / 8 + 1);
  }
  m_deleted.reserve(rows);
}

uint32_t RowStore::AddRow() {
  const auto row = static_cast<uint32_t>(m_rows++);
  for (Column& c : m_columns) {
    if (c.storage == Storage::Fixed) c.fixed.resize(c.fixed.size() + c.width);
    else c.refs.push_back(Ref{0, 0});
    // A new bitmap byte starts at every eighth row, so row 8 adds the second byte and uses its bit
    // 0. The new cell starts out null.
    if ((row & 7) == 0) c.nulls.push_back(0);
    c.nulls[row >> 3] |= static_cast<uint8_t>(1u << (row & 7));
  }
  m_deleted.push_back(0);
  return row;
}

void RowStore::SetNull(uint32_t row, size_t col) {
  Column& c = m_columns[col];
  c.nulls[row >> 3] |= static_cast<uint8_t>(1u << (row & 7));
  if (c.storage == Storage::Variable) {
    // A long value also occupies an 8-byte length prefix in the pool, so that counts as garbage
    // too.
    c.garbage += c.refs[row].size == kLongSize ? Bytes(row, col).size() + 8 : c.refs[row].size;
    c.refs[row] = Ref{0, 0};
  }
}

void RowStore::SetFixed(uint32_t row, size_t col, const void* value) {
  Column& c = m_columns[col];
  c.nulls[row >> 3] &= static_cast<uint8_t>(~(1u << (row & 7)));
  // Copies exactly the column's width, so value must point to at least that many bytes.
  std::memcpy(c.fixed.data() + static_cast<size_t>(row) * c.width, value, c.width);
}

void RowStore::SetBytes(uint32_t row, size_t col, const void* data, size_t size) {
  Column& c = m_columns[col];
  const bool replacing = !IsNull(row, col);
  if (replacing) c.garbage += Bytes(row, col).size();
  c.nulls[row >> 3] &= static_cast<uint8_t>(~(1u << (row & 7)));
  if (c.garbage > 4096 && c.garbage > c.pool.size() / 2) Compact(c);
  // Taken after the possible compaction, which shortens the pool and moves offsets.
  const uint64_t offset = c.pool.size();
  // Sizes from kLongSize up don't go in the ref: it holds kLongSize as a marker, and the real
  // length precedes the data in the pool.
  if (size >= kLongSize) {
    const uint64_t big = size;
    c.pool.append(reinterpret_cast<const char*>(&big), sizeof big);
    c.refs[row] = Ref{offset, kLongSize};
  } else {
    c.refs[row] = Ref{offset, size};
  }
  if (size) c.pool.append(static_cast<const char*>(data), size);
}

void RowStore::Compact(Column& c) {
  std::string pool;
  pool.reserve(c.pool.size() - c.garbage);
  for (size_t row = 0; row < c.refs.size(); ++row) {
    Ref& r = c.refs[row];
    if ((c.nulls[row >> 3] >> (row & 7)) & 1) continue;
    const size_t length = r.size == kLongSize ? [&] {
      uint64_t s = 0;
      std::memcpy(&s, c.pool.data() + r.offset, sizeof s);
      return static_cast<size_t>(s) + sizeof s;
    }() : static_cast<size_t>(r.size);
    const uint64_t offset = pool.size();
    // Copies any length prefix along with its data, so the marker in the ref stays valid.
    pool.append(c.pool, r.offset, length);
    r.offset = offset;
  }
  c.pool.swap(pool);
  c.garbage = 0;
}

void RowStore::WidenSigned(size_t col, uint8_t width) {
  Column& c = m_columns[col];
  if (c.storage != Storage::Fixed || width <= c.width || width > 8) return;
  std::vector<uint8_t> wide(m_rows * width);
  for (size_t row = 0; row < m_rows; ++row) {
    const uint8_t* p = c.fixed.data() + row * c.width;
    int64_t v = 0;
    if (c.width == 1) v = static_cast<int8_t>(*p);
    else if (c.width == 2) { int16_t x; std::memcpy(&x, p, 2); v = x; }
    else if (c.width == 4) { int32_t x; std::memcpy(&x, p, 4); v = x; }
    // Sign extension happens in v; its low bytes are then stored, which relies on little-endian
    // order. A one-byte 0xFF becomes -1, then 0xFFFF at width 2.
    std::memcpy(wide.data() + row * width, &v, width);
  }
  c.fixed.swap(wide);
  c.width = width;
}

void RowStore::ShrinkToFit() {
  for (Column& c : m_columns) {
    c.fixed.shrink_to_fit();
    c.refs.shrink_to_fit();
    c.pool.shrink_to_fit();
    c.nulls.shrink_to_fit();
  }
  m_deleted.shrink_to_fit();
}

size_t RowStore::MemoryBytes() const {
  size_t total = m_deleted.capacity() + m_columns.capacity() * sizeof(Column);
  for (const Column& c : m_columns)
    total += c.fixed.capacity() + c.refs.capacity() * sizeof(Ref) + c.pool.capacity() + c.nulls.capacity();
  return total;
}

}  // namespace ado
