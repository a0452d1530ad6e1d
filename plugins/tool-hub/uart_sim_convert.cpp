// The conversion of serial-monitor text into the playback workbook: from the
// clipboard (3683) or from a file (3688), with the view's questions and
// messages; the result may become the simulation log at once.
#include <cstdlib>

#include "comm_log_convert.h"
#include "file_data.h"
#include "platform/base/format.h"
#include "platform/sys/profile.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "str_clipboard.h"
#include "str_encoding.h"
#include "uart_sim_wnd.h"

namespace siltra {
namespace {

constexpr UINT kQuestion = MB_YESNO | MB_ICONQUESTION;
constexpr UINT kError = MB_OK | MB_ICONERROR;

}  // namespace

int CUARTSimulateWnd::ConvertCommLogToExcel(const char16_t* text, int length, const std::u16string& outputPath,
                                            BOOL ask) {
  if (!text || length < 3 || outputPath.empty()) return 0;
  if (ask) {
    const std::u16string question = platform::StrFormatT(
        u"%d 길이의 텍스트에서 로그를 뽑아내서, 파일로 저장할까요?\n----\n엑셀파일(%s)은 새롭게 생성됩니다.", length,
        outputPath);
    if (ShowMessage(question, u"QUESTION", kQuestion) != IDYES) return 0;
  }
  const std::vector<comm_log_row_s> rows = SplitCommLogText(std::u16string_view(text, static_cast<size_t>(length)));
  const bool saved = WriteCommLogBook(rows, outputPath);
  if (rows.empty()) {
    ShowMessage(
        u"로그 내용에 아래의 키워드가 없습니다.\n-----------\n> SEND : / > RECEIVE : 로 시작되는 문구가 "
        u"없습니다.",
        u"ERROR", kError);
    return 0;
  }
  if (!saved) {
    ShowMessage(platform::StrFormatT(u"파일 생성에 실패 했습니다.\n생성하려는 파일(%s)이 열려있는지 확인 부탁드립니다.",
                                     outputPath),
                u"ERROR", kError);
    return 0;
  }
  const std::u16string question = platform::StrFormatT(
      u"%d개의 로그가 파싱되었습니다.\n파일이름 : %s\n이 파일을 시뮬레이션 로그파일로 설정할까요?\n(예를 선택하시면, "
      u"파일이 바로 열립니다)",
      static_cast<int>(rows.size()), outputPath);
  if (ShowMessage(question, u"QUESTION", kQuestion) != IDYES) return 0;
  m_szSimLogPath = outputPath;
  if (m_editServer.GetSafeHwnd()) m_editServer.SetWindowText(m_szSimLogPath.c_str());
  platform::AppProfile().WriteProfileString(
      u"Settings", (std::u16string(ProfilePrefix()) + u"SimulateLogFilePath").c_str(), m_szSimLogPath.c_str());
  ShellExecute(GetSafeHwnd(), u"open", outputPath.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  return 0;
}

void CUARTSimulateWnd::ConvertCommLogFromClipboard() {
  char16_t* text = nullptr;
  const int length = StrGetTextFromClipboard2(&text, GetSafeHwnd(), FALSE);
  if (!text || length <= 0 || !text[0]) {
    free(text);
    ShowMessage(u"클립보드가 비워져 있습니다", u"ERROR", kError);
    return;
  }
  const SYSTEMTIME t = LocalNow();
  const std::u16string path = platform::StrFormatT(u"%ssimulate_log\\", m_szExeDir) +
                              platform::StrFormatT(u"simulate_log_%04d%02d%02d_%02d%02d%02d.xlsx", t.wYear, t.wMonth,
                                                   t.wDay, t.wHour, t.wMinute, t.wSecond);
  ConvertCommLogToExcel(text, length, path, TRUE);
  free(text);
}

void CUARTSimulateWnd::ConvertCommLogFromFile() {
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                     u"로그(Log) File(*.txt;*.csv)|*.txt;*.csv|로그 Excel File(*.xlsx)|*.xlsx|All Files (*.*)|*.*||",
                     this);
  if (dialog.DoModal() != IDOK) return;
  const std::u16string path = dialog.GetPathName();
  if (path.empty()) return;
  char* bytes = nullptr;
  const int count = GfxLoadFileData(path.c_str(), &bytes, nullptr);
  if (!bytes || count <= 0) {
    free(bytes);
    return;
  }
  // Behind a UTF-8 mark the bytes are UTF-8; otherwise the ANSI code page.
  int length = 0;
  char16_t* text = count > 3 && StrIsUTF8Mark(bytes) ? StrUTF8toWideChar(bytes + 3, count - 3, FALSE, &length)
                                                     : StrANSItoWideChar(bytes, &length, count);
  free(bytes);
  if (text) ConvertCommLogToExcel(text, length, path + u".xlsx", TRUE);
  free(text);
}

}  // namespace siltra
