// The tool view's log window: the buffer, the log edit and the job log file.
#include <cstdio>

#include "tool_view.h"

namespace siltra {

namespace {

constexpr int kReopenAfterLines = 50;

// The length of a text in the edit's characters: a CR LF is one line break.
int EditChars(const char16_t* text, size_t length) {
  int n = 0;
  for (size_t i = 0; i < length; ++i, ++n)
    if (text[i] == u'\r' && i + 1 < length && text[i + 1] == u'\n') ++i;
  return n;
}

}  // namespace

void CToolViewBase::ResetLogBuffer() {
  if (m_editLog.GetSafeHwnd()) m_editLog.SetWindowText(u"");
  m_logBuffer.Reset();
  m_logBuffer.TakeChange();
  m_nEditShownChars = 0;
  m_bEditInSync = m_editLog.GetSafeHwnd() != nullptr;
}

void CToolViewBase::RefreshLogEdit() {
  if (!m_editLog.GetSafeHwnd()) return;
  const ToolLogBuffer::Change change = m_logBuffer.TakeChange();
  const char16_t* data = m_logBuffer.Data();
  const size_t length = m_logBuffer.Length();
  // The edit gets only the new text while it shows exactly what it was
  // given before; otherwise the whole buffer.
  const bool inSync =
      m_bEditInSync && !change.wrapped && m_editLog.GetWindowTextLength() == m_nEditShownChars && change.from <= length;
  if (inSync) {
    const std::u16string added(data + change.from, length - change.from);
    // The caret goes to the end, where the new text is put (it stays there
    // after an append, unless the user moved it).
    int start = -1, end = -1;
    m_editLog.GetSel(start, end);
    if (start != m_nEditShownChars || end != m_nEditShownChars) m_editLog.SetSel(m_nEditShownChars, m_nEditShownChars);
    m_editLog.ReplaceSel(added.c_str());
    m_nEditShownChars += EditChars(added.data(), added.size());
  } else {
    m_editLog.SetWindowText(data);
    m_nEditShownChars = EditChars(data, length);
    m_editLog.SetSel(m_nEditShownChars, m_nEditShownChars);
  }
  m_bEditInSync = true;
  m_editLog.SendMessage(EM_SCROLLCARET);
}

BOOL CToolViewBase::AppendLogText(const char16_t* text, int length, int lineMode, BOOL refresh) {
  if (!text || !m_logBuffer.Allocated()) return FALSE;
  const bool wrapped = m_logBuffer.Append(text, length > 0 ? static_cast<size_t>(length) : 0, lineMode);
  if (refresh) RefreshLogEdit();
  return wrapped ? TRUE : FALSE;
}

void CToolViewBase::AddLogLine(const char16_t* text, int length, BOOL toFile, BOOL count) {
  if (!text) return;
  if (count) ++m_nLogLineCount;
  if (toFile && m_pLogFile) {
    const std::u16string line = length > 0 ? std::u16string(text, static_cast<size_t>(length)) : std::u16string(text);
    m_pLogFile->WriteString(line.c_str());
    if (m_nLogLineCount > kReopenAfterLines) {
      // Closed and opened again for appending, so that what was written is
      // on disk while the job runs.
      m_pLogFile->Close();
      m_pLogFile.reset();
      OpenLogFile(m_szLogFilePath);
    }
  }
  AppendLogText(text, length, 0, TRUE);
}

std::u16string CToolViewBase::LogTimeStamp() { return JobLineTimeStamp(); }

BOOL CToolViewBase::OpenLogFile(const std::u16string& path) {
  CloseLogFile();
  if (path.empty()) return FALSE;
  auto file = std::make_unique<CStdioFile>();
  if (!file->Open(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::typeText))
    return FALSE;
  file->SeekToEnd();
  m_pLogFile = std::move(file);
  m_szLogFilePath = path;
  return TRUE;
}

void CToolViewBase::CloseLogFile() {
  if (!m_pLogFile) return;
  m_pLogFile->Close();
  m_pLogFile.reset();
}

}  // namespace siltra
