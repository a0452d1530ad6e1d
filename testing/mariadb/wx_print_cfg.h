#pragma once
// The company database's print preset table, as the company server keeps it,
// for seeding a MariaDbServer (append to the seed after a USE statement).
namespace korvath::testing {

inline constexpr const char* kWxPrintCfgTableSql = R"SQL(
CREATE TABLE WX_PRINT_CFG (
  idx INT NOT NULL,
  com_idx INT NOT NULL,
  preset_idx INT DEFAULT 0,
  device_name VARCHAR(255) DEFAULT '',
  title VARCHAR(255) DEFAULT '',
  description TEXT,
  header_text TEXT,
  footer_text TEXT,
  demo_text TEXT,
  paper_size VARCHAR(40) DEFAULT '210, 297',
  grid_size VARCHAR(40) DEFAULT '3, 27',
  start_pos VARCHAR(40) DEFAULT '1, 1',
  page_margin VARCHAR(80) DEFAULT '16.00,13.00,15.00,14.00',
  grid_cols VARCHAR(80) DEFAULT '58.00,63.00,58.00,0.00',
  inner_table_rows VARCHAR(80) DEFAULT '8.00,0.00,0.00,0.00',
  inner_table_cols VARCHAR(80) DEFAULT '35.00,12.00,0.00,0.00',
  font_sizes VARCHAR(40) DEFAULT '7, 7,7, 7',
  grid_row_height DOUBLE DEFAULT 10,
  print_copies INT DEFAULT 3,
  max_text_length INT DEFAULT 0,
  print_scale DOUBLE DEFAULT 1,
  print_page_gap DOUBLE DEFAULT 2,
  print_with_demo_text TINYINT DEFAULT 0,
  printer_type TINYINT DEFAULT 2,
  printer_resolution INT DEFAULT 203,
  PRIMARY KEY (com_idx, idx)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
)SQL";

}  // namespace korvath::testing
