#pragma once
// The serial-port preset of an application (table UART_CFG of the settings
// database). A memory record.
#include "brennic_api.h"
#include "platform/base/types.h"

struct uart_comm_option_s {
  BYTE port;  // COM port number
  unsigned int baud_rate;
  BYTE data_bit;
  BYTE stop_bit;
  BYTE parity_bit;
  BYTE flow_control;
  BYTE use_stx_etx;  // frame packets with the start and end marks
  BYTE auto_connect;
  BYTE start_mark_bytes[2];  // high byte, then low byte of start_mark
  BYTE end_mark_bytes[2];    // high byte, then low byte of end_mark
  BYTE reserved[2];
  WORD start_mark;
  WORD end_mark;
  BYTE reserved2;
  int cmd_pkt_length;
};

struct sqlite3;

// Loads the preset of the site (below 1: 1) and application from UART_CFG,
// or the table's first row when that pair has none; then a data_bit of 0
// becomes 8, a baud_rate of 0 115200, a start_mark of 0 0xFD and an end_mark
// of 0 0xFE (whether or not a row was read). Returns -1 without a database or
// record or with an application index below 1; otherwise the SQLite result of
// preparing the query (SQLITE_OK also when there is no row).
BRENNIC_CAPI int GfxLoadUARTConfig(sqlite3* db, int siteIdx, int appIdx, uart_comm_option_s* option);
// Writes the preset into the row of the site and application (each below 1:
// 1), inserting the row when missing. Returns -1 without a database or record,
// else the SQLite result (SQLITE_OK on success).
BRENNIC_CAPI int GfxSaveUARTConfig(sqlite3* db, int siteIdx, int appIdx, const uart_comm_option_s* option);
