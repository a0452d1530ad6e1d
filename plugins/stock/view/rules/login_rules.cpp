#include "login_rules.h"

#include <cstdio>

namespace talvoro {

std::vector<std::u16string> SplitAccountList(const std::u16string& list, bool* cut) {
  if (cut) *cut = false;
  std::vector<std::u16string> accounts;
  size_t begin = 0;
  while (begin <= list.size()) {
    size_t end = list.find(u';', begin);
    if (end == std::u16string::npos) end = list.size();
    const size_t length = end - begin;
    if (length >= kAccountPieceChars) {
      if (cut) *cut = true;
      break;
    }
    if (length > 0) accounts.push_back(list.substr(begin, length));
    begin = end + 1;
  }
  return accounts;
}

std::u16string ShortAccountText(const std::u16string& account) {
  if (account.size() < 8) return account;
  return account.substr(account.size() - 6, 4);
}

bool FindSavedAccountPassword(const std::u16string& saved, const std::u16string& account, std::u16string* password,
                              bool* tooLong) {
  if (tooLong) *tooLong = false;
  if (password) password->clear();
  if (account.empty()) return false;
  const std::u16string key = account + u'\t';
  size_t line = 0;
  while (line < saved.size()) {
    size_t next = saved.find(u'\n', line);
    if (next == std::u16string::npos) next = saved.size();
    if (saved.compare(line, key.size(), key) == 0 && line + key.size() <= next) {
      std::u16string found = saved.substr(line + key.size(), next - line - key.size());
      if (!found.empty() && found.back() == u'\r') found.pop_back();
      // Bytes as the record stores them: a unit above 0x7F takes two.
      size_t bytes = 0;
      for (char16_t c : found) bytes += c < 0x80 ? 1 : 2;
      if (bytes >= kSavedPasswordBytes) {
        if (tooLong) *tooLong = true;
        std::fill(found.begin(), found.end(), u'\0');
        return false;
      }
      if (password) password->swap(found);
      return true;
    }
    line = next + 1;
  }
  return false;
}

std::string DailyRecordField(const std::string& text) {
  std::string out;
  out.reserve(kDailyRecordLoginChars);
  for (char c : text) {
    if (out.size() >= kDailyRecordLoginChars) break;
    if (c != '\t' && c != '\r' && c != '\n') out.push_back(c);
  }
  return out;
}

std::string DailyRecordHead(uint32_t options, int agc) {
  char head[16] = {};
  const unsigned a = static_cast<unsigned>(agc < 0 ? 0 : agc) % 1000000u;
  std::snprintf(head, sizeof head, "%06u%06u", options % 1000000u, a);
  return head;
}

std::string BuildDailyRecordText(const daily_record_fields_s& f) {
  std::string text;
  text.reserve(kDailyRecordAccountBytes + 64);
  char number[32] = {};
  text += DailyRecordHead(f.options, f.agc);
  text += '\t';
  text += DailyRecordField(f.login_id);
  text += '\t';
  text += DailyRecordField(f.password);
  text += '\t';
  text += DailyRecordField(f.cert_password);
  text += '\t';
  std::snprintf(number, sizeof number, "%llu", static_cast<unsigned long long>(f.machine));
  text += number;
  text += '\n';
  std::snprintf(number, sizeof number, "%d\t%d\t%d", f.co, f.uidx, f.login_type);
  text += number;
  text += '\n';
  return text;
}

std::string DailyRecordWithNewHead(const std::string& plain, uint32_t options, int agc) {
  std::string text;
  text.reserve(kDailyRecordAccountBytes + 64);
  const std::string head = DailyRecordHead(options, agc);
  text = plain;
  text.replace(0, std::min(text.size(), head.size()), head);
  const size_t first = text.find('\n');
  if (first == std::string::npos) {
    text += "\n\n";
  } else {
    const size_t second = text.find('\n', first + 1);
    if (second == std::string::npos)
      text += '\n';
    else
      text.resize(second + 1);
  }
  return text;
}

int AppendDailyRecordAccounts(std::string* text, const std::vector<std::pair<std::string, std::string>>& accounts) {
  if (!text) return 0;
  int count = 0;
  for (const auto& [account, password] : accounts) {
    const size_t line = account.size() + 1 + password.size() + 1;
    if (text->size() + line > kDailyRecordAccountBytes) continue;
    text->append(account);
    text->push_back('\t');
    text->append(password);
    text->push_back('\n');
    ++count;
  }
  return count;
}

std::u16string AutoLoginFilePath(const std::u16string& folder) {
  if (folder.empty()) return {};
  size_t begin = 0;
  while (begin <= folder.size()) {
    size_t end = folder.find_first_of(u"\\/", begin);
    if (end == std::u16string::npos) end = folder.size();
    if (folder.compare(begin, end - begin, u"..") == 0) return {};
    begin = end + 1;
  }
  std::u16string path = folder;
  if (path.back() != u'\\' && path.back() != u'/') path += u'\\';
  return path + u"system\\Autologin.dat";
}

}  // namespace talvoro
