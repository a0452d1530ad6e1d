#pragma once
// A file of the authoring exports written through a temporary file beside its
// target: the target is replaced only when every piece was written and the
// temporary file closed, so a failed write never leaves a half-written file.
#include <cstdio>

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/fs/copy.h"
#include "platform/fs/files.h"
#include "platform/fs/stdio.h"
#include "str_encoding.h"

namespace kv_coldef {

class StagedFile {
 public:
  // `mode` as tfopen's: "wt" (CR LF line ends) or "wb".
  explicit StagedFile(const CString& target, LPCTSTR mode = u"wt") : m_target(target), m_temp(target + u".~tmp") {
    m_file = tfopen(m_temp, mode);
  }
  ~StagedFile() { Abandon(); }
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  bool IsOpen() const { return m_file != nullptr; }
  // The text in the ANSI code page (UTF-16 units in a binary file).
  void Put(const CString& text) {
    if (m_file && !text.IsEmpty() && fputts(text, m_file) < 0) m_failed = true;
  }
  // The text as UTF-8.
  void PutUtf8(const CString& text) {
    if (m_file && !text.IsEmpty() && FPRINT_UTF8W(m_file, u"%s", text.GetString()) <= 0) m_failed = true;
  }
  void PutBytes(const void* bytes, size_t count) {
    if (m_file && count && fwrite(bytes, 1, count, m_file) != count) m_failed = true;
  }
  // Closes the file and renames it over the target; false (and nothing left
  // behind) on any failure.
  bool Commit() {
    if (!m_file) return false;
    bool ok = !m_failed && fclose(m_file) == 0;
    m_file = nullptr;
    if (ok) ok = MoveFileExW(m_temp, m_target, MOVEFILE_REPLACE_EXISTING) != FALSE;
    if (!ok) DeleteFileW(m_temp);
    return ok;
  }
  void Abandon() {
    if (!m_file) return;
    fclose(m_file);
    m_file = nullptr;
    DeleteFileW(m_temp);
  }

 private:
  CString m_target, m_temp;
  FILE* m_file = nullptr;
  bool m_failed = false;
};

}  // namespace kv_coldef
