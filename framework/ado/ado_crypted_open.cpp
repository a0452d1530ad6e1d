// Opening a connection from an enciphered connection file, and the exported
// server connect built on it.
#include <sys/stat.h>

#include <string>

#include "ado_connect.h"
#include "ado_crypted_file.h"
#include "ado_database.h"
#include "platform/base/systime.h"
#include "platform/base/tchar.h"
#include "platform/fs/path.h"
#include "platform/kits/ado/odbc_link.h"

// Opens a database connection from an enciphered connection file, and joins that with the plain
// string open in one exported connect call. The reader yields a code, a DBMS type and the
// connection string; the provider is tried only when the code is kCryptedFileOk, and
// UpdateAfterOpen then stores or clears the last opened string. The exported function checks its
// arguments and the object, closes what was open, opens by file or by string, and turns the
// outcome into flags, a tick count and a masked error text.
BOOL CADODatabase::OpenUsingCryptedFile(LPCTSTR lpszFilePath, LPCSTR lpszKey, int* pnErrorCode) {
  if (IsOpen()) Close();
  korvath::ado::CryptedConnection file;
  const int code = korvath::ado::ReadCryptedConnectionFile(lpszFilePath, lpszKey, &file);
  if (file.dbmsType) m_nDBMSType = static_cast<BYTE>(file.dbmsType);
  const CString connection(file.connection.c_str());
  BOOL result = FALSE;
  if (code == korvath::ado::kCryptedFileOk) {
    try {
      if (m_nConnectionTimeout > 0) m_pConnection->PutConnectionTimeout(m_nConnectionTimeout);
      const HRESULT hr = m_pConnection->Open(connection, u"", u"", 0);
      result = hr == S_OK ? TRUE : FALSE;
    } catch (const _com_error& e) {
      m_strConnection = connection;
      dump_com_error(e);
    }
  }
  if (pnErrorCode) *pnErrorCode = code;
  UpdateAfterOpen(connection, result);
  return result;
}

namespace {

bool IsExistingFile(LPCTSTR path) {
  if (!path || !*path) return false;
  struct stat st;
  const std::string native = platform::ResolveExisting(platform::NativePath(path));
  return stat(native.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

void CopyErrorText(LPTSTR out, const CString& text) {
  if (!out) return;
  // Passwords are masked before the cut, so that a cut text cannot hide a key from the masking.
  // The out buffer must hold GFX_ADO_ERROR_TEXT_MAX units; a text that fills it gets no terminator
  // from tcsncpy, hence the last line.
  const CString masked = ado::MaskPasswords(text);
  tcsncpy(out, masked.GetString(), GFX_ADO_ERROR_TEXT_MAX - 1);
  out[GFX_ADO_ERROR_TEXT_MAX - 1] = 0;
}

}  // namespace

int GfxConnectDbServerUsingADODB(CADODatabase* pDB, LPCTSTR lpszSource, int bFile, LPCSTR lpszKey, int* pbConnected,
                                 DWORD* pdwConnectTime, DWORD* pdwConnectedPeriod, int nPeriod, LPTSTR lpszErrorText,
                                 DWORD* pdwErrorCode) {
  // A null flag, a null time or an object not in the registry ends here with 0 and no output
  // written.
  if (!pbConnected || !pdwConnectTime || !CADOTool::IsLiveObject(pDB)) return 0;
  const int period = nPeriod < 1 ? 30 : nPeriod;
  if (pDB->IsOpen() || *pbConnected) {
    *pdwConnectTime = 0;
    pDB->Close();
  }
  DWORD code = 0;
  int result = 0;
  if (bFile && !IsExistingFile(lpszSource)) {
    code = 404;
    if (lpszErrorText) {
      CString text;
      text.Format(u"File not found.\r\nPath : %s", lpszSource ? lpszSource : u"");
      CopyErrorText(lpszErrorText, text);
    }
  } else {
    const BOOL opened = bFile ? pDB->OpenUsingCryptedFile(lpszSource, lpszKey, nullptr)
                              : pDB->Open(lpszSource ? lpszSource : u"", u"", u"");
    if (opened) {
      *pdwConnectTime = GetTickCount();
      result = 1;
    } else {
      code = pDB->GetLastError();
      CopyErrorText(lpszErrorText, pDB->GetLastErrorString());
    }
  }
  if (pdwErrorCode) *pdwErrorCode = code;
  *pbConnected = result;
  if (pdwConnectedPeriod) *pdwConnectedPeriod = result ? static_cast<DWORD>(period) : 0;
  return result;
}
