// The record format of testing/standins/scripted_tool, shared by the tool
// (which writes it) and the tests (which read it back).
//
// One run is one line: every argument (argv[0] first) in double quotes,
// separated by one blank, the line ended by '\n'. Inside the quotes '\\',
// '"' and the bytes below 0x20 or 0x7F are escaped: \\ \" \n \r \t and
// \xHH for the rest, so an argument holding blanks, quotes or line breaks
// reads back exactly and a record is always one line.
#pragma once

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace korvath_standin {

inline std::string QuoteArg(const std::string& arg) {
  std::string out = "\"";
  for (unsigned char c : arg) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02X", c);
          out += hex;
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  out.push_back('"');
  return out;
}

inline std::string RecordLine(const std::vector<std::string>& argv) {
  std::string line;
  for (size_t i = 0; i < argv.size(); ++i) {
    if (i) line.push_back(' ');
    line += QuoteArg(argv[i]);
  }
  line.push_back('\n');
  return line;
}

inline int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One record line (without its '\n') back into its arguments; an unreadable
// line gives what was read up to the fault.
inline std::vector<std::string> ParseRecordLine(const std::string& line) {
  std::vector<std::string> args;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    if (line[i] != '"') break;
    ++i;
    std::string arg;
    bool closed = false;
    while (i < line.size()) {
      const char c = line[i++];
      if (c == '"') {
        closed = true;
        break;
      }
      if (c != '\\' || i >= line.size()) {
        arg.push_back(c);
        continue;
      }
      const char e = line[i++];
      switch (e) {
        case 'n': arg.push_back('\n'); break;
        case 'r': arg.push_back('\r'); break;
        case 't': arg.push_back('\t'); break;
        case 'x':
          if (i + 1 < line.size() && HexDigit(line[i]) >= 0 && HexDigit(line[i + 1]) >= 0) {
            arg.push_back(static_cast<char>(HexDigit(line[i]) * 16 + HexDigit(line[i + 1])));
            i += 2;
          }
          break;
        default: arg.push_back(e);
      }
    }
    if (!closed) break;
    args.push_back(std::move(arg));
  }
  return args;
}

// Every run recorded in the file, in the order the runs ended their start.
inline std::vector<std::vector<std::string>> ReadRecords(const std::string& path) {
  std::vector<std::vector<std::string>> runs;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) runs.push_back(ParseRecordLine(line));
  return runs;
}

}  // namespace korvath_standin
