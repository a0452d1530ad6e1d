// The serial-port preset of an application in UART_CFG.
#include "uart_option.h"

#include "settings_db_sqlite.h"

using kv_settings::Statement;

namespace {
constexpr WORD kDefaultStartMark = 0xFD;
constexpr WORD kDefaultEndMark = 0xFE;
constexpr unsigned kDefaultBaudRate = 115200;
constexpr BYTE kDefaultDataBits = 8;

const char kSelectColumns[] =
    "SELECT port, baud_rate, data_bit, stop_bit, parity_bit, flow_control, start_mark, end_mark, "
    "use_stx_etx, cmd_pkt_length, auto_connect FROM UART_CFG ";

bool RowExists(sqlite3* db, int siteIdx, int appIdx) {
  Statement q(db, "SELECT COUNT(*) FROM UART_CFG WHERE site_idx = ? AND app_idx = ?");
  q.BindInt(1, siteIdx);
  q.BindInt(2, appIdx);
  return q.Step() == SQLITE_ROW && q.ColumnInt(0) > 0;
}
}  // namespace

int GfxLoadUARTConfig(sqlite3* db, int siteIdx, int appIdx, uart_comm_option_s* option) {
  if (!db || !option || appIdx < 1) return -1;
  if (siteIdx < 1) siteIdx = 1;
  bool own = RowExists(db, siteIdx, appIdx);
  std::string sql = kSelectColumns;
  sql += own ? "WHERE site_idx = ? AND app_idx = ? LIMIT 1" : "ORDER BY rowid LIMIT 1";
  Statement q(db, sql.c_str());
  if (own) {
    q.BindInt(1, siteIdx);
    q.BindInt(2, appIdx);
  }
  if (q.ok() && q.Step() == SQLITE_ROW) {
    option->port = static_cast<BYTE>(q.ColumnInt(0));
    option->baud_rate = static_cast<unsigned>(q.ColumnInt(1));
    option->data_bit = static_cast<BYTE>(q.ColumnInt(2));
    option->stop_bit = static_cast<BYTE>(q.ColumnInt(3));
    option->parity_bit = static_cast<BYTE>(q.ColumnInt(4));
    option->flow_control = static_cast<BYTE>(q.ColumnInt(5));
    option->start_mark = static_cast<WORD>(q.ColumnInt(6));
    option->end_mark = static_cast<WORD>(q.ColumnInt(7));
    option->use_stx_etx = static_cast<BYTE>(q.ColumnInt(8));
    option->cmd_pkt_length = static_cast<int>(q.ColumnInt(9));
    option->auto_connect = static_cast<BYTE>(q.ColumnInt(10));
    option->start_mark_bytes[0] = static_cast<BYTE>(option->start_mark >> 8);
    option->start_mark_bytes[1] = static_cast<BYTE>(option->start_mark & 0xFF);
    option->end_mark_bytes[0] = static_cast<BYTE>(option->end_mark >> 8);
    option->end_mark_bytes[1] = static_cast<BYTE>(option->end_mark & 0xFF);
  }
  // Usable values whether or not a row was read; the mark bytes keep what the row gave.
  if (option->data_bit == 0) option->data_bit = kDefaultDataBits;
  if (option->start_mark == 0) option->start_mark = kDefaultStartMark;
  if (option->end_mark == 0) option->end_mark = kDefaultEndMark;
  if (option->baud_rate == 0) option->baud_rate = kDefaultBaudRate;
  return q.prepareResult();
}

int GfxSaveUARTConfig(sqlite3* db, int siteIdx, int appIdx, const uart_comm_option_s* option) {
  if (!db || !option) return -1;
  if (siteIdx < 1) siteIdx = 1;
  if (appIdx < 1) appIdx = 1;
  const uart_comm_option_s& o = *option;
  kv_settings::Savepoint tx(db);
  if (tx.startResult() != SQLITE_OK) return tx.startResult();
  const bool exists = RowExists(db, siteIdx, appIdx);
  Statement s(db, exists ? "UPDATE UART_CFG SET port = ?, baud_rate = ?, data_bit = ?, stop_bit = ?, "
                           "auto_connect = ?, parity_bit = ?, flow_control = ?, start_mark = ?, end_mark = ?, "
                           "use_stx_etx = ?, cmd_pkt_length = ? WHERE site_idx = ? AND app_idx = ?"
                         : "INSERT INTO UART_CFG (port, baud_rate, data_bit, stop_bit, auto_connect, parity_bit, "
                           "flow_control, start_mark, end_mark, use_stx_etx, cmd_pkt_length, site_idx, app_idx) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  s.BindInt(1, o.port);
  s.BindInt(2, o.baud_rate);
  s.BindInt(3, o.data_bit);
  s.BindInt(4, o.stop_bit);
  s.BindInt(5, o.auto_connect);
  s.BindInt(6, o.parity_bit);
  s.BindInt(7, o.flow_control);
  s.BindInt(8, o.start_mark);
  s.BindInt(9, o.end_mark);
  s.BindInt(10, o.use_stx_etx);
  s.BindInt(11, o.cmd_pkt_length);
  s.BindInt(12, siteIdx);
  s.BindInt(13, appIdx);
  int rc = s.Exec();
  if (rc != SQLITE_OK) return rc;
  return tx.Commit();
}
