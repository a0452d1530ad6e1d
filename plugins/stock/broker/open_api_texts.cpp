#include "broker/open_api_texts.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>

#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"

namespace {

struct FidName {
  int fid;
  const char16_t* name;
};

constexpr FidName kFidNames[] = {
    {10, u"현재가"},
    {27, u"(최우선)매도호가"},
    {28, u"(최우선)매수호가"},
    {302, u"종목명"},
    {305, u"상한가"},
    {306, u"하한가"},
    {307, u"기준가"},
    {397, u"파생상품거래단위"},
    {900, u"주문수량"},
    {901, u"주문가격"},
    {902, u"미체결수량"},
    {903, u"체결누계금액"},
    {904, u"원주문번호"},
    {905, u"주문구분"},
    {906, u"매매구분"},
    {907, u"매도수구분"},
    {908, u"주문/체결시간"},
    {909, u"체결번호"},
    {910, u"체결가"},
    {911, u"체결량"},
    {913, u"주문상태"},
    {914, u"단위체결가"},
    {915, u"단위체결량"},
    {916, u"대출일"},
    {917, u"신용구분"},
    {918, u"만기일"},
    {919, u"거부사유"},
    {920, u"화면번호"},
    {930, u"보유수량"},
    {931, u"매입단가"},
    {932, u"총매입가"},
    {933, u"주문가능수량"},
    {945, u"당일순매수수량"},
    {946, u"매도/매수구분"},
    {950, u"당일총매도손일"},
    {951, u"예수금"},
    {957, u"신용금액"},
    {958, u"신용이자"},
    {990, u"당일실현손익(유가"},
    {991, u"당일실현손익률(유가"},
    {992, u"당일실현손익(신용"},
    {993, u"당일실현손익률(신용"},
    {8019, u"손익율"},
    {9001, u"종목코드"},
    {9201, u"계좌번호"},
    {9203, u"주문번호"},
};

struct ErrorText {
  int code;
  const char16_t* text;
  bool with_code;  // followed by "(%d, 0x%x)" of the code
};

constexpr ErrorText kErrorTexts[] = {
    {-200, u"시세조회 과부하", false},
    {-201, u"REQUEST_INPUT_st Failed", false},
    {-202, u"요청 전문 작성 실패", false},
    {-203, u"데이터가 존재하지 않습니다.", false},
    {-204, u"한번에 조회 가능한 종목개수는 최대 100종목 입니다.", false},
    {-300, u"입력값 오류", false},
    {-301, u"계좌비밀번호를 입력하십시오.", true},
    {-302, u"타인계좌는 사용할 수 없습니다.", true},
    {-303, u"주문가격이 20억원을 초과합니다.", false},
    {-304, u"주문가격이 50억원을 초과합니다.", false},
    {-305, u"주문수량이 총발행주수의 1%를 초과합니다.", false},
    {-306, u"주문수량은 총발행주수의 3%를 초과할 수 없습니다.", false},
    {-307, u"주문전송에 실패하였습니다..", false},
    {-308, u"주문전송 과부하 입니다. 잠시 후 다시 주문하여 주세요.", false},
};

constexpr int kFidNameSize = 20;      // characters of the caller's buffer
constexpr int kErrorTextSize = 300;   // characters of the caller's buffer

constexpr char16_t kDefaultDownloadUrl[] = u"https://www.kiwoom.com/h/customer/download/VOpenApiRegView";

constexpr char16_t kDownloadQuestion[] =
    u"키움증권 OpenAPI+ 모듈을 설치해 주세요.\n바로 다운로드 페이지로 이동할까요?\n----------------\n%s\n"
    u"-----------------\n위 URL은 키움증권이 운영하는 공식 사이트이며,\nOpenAPI+ 사용 신청도 하셔야 자동 매매가 "
    u"가능합니다.\n* 위 주소는 키움증권에 의해 이동/변경 될 수 있습니다.";

std::mutex& UrlLock() {
  static std::mutex lock;
  return lock;
}

std::u16string& DownloadUrl() {
  static std::u16string url = kDefaultDownloadUrl;
  return url;
}

void CopyText(const std::u16string& text, LPTSTR out, int size) {
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
  text.copy(out, n);
  out[n] = 0;
}

std::u16string Ascii(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

// Only an address of the web is handed to the shell: a setting that names a
// program or a file (the broker's installer, say) opens nothing.
bool IsWebAddress(const std::u16string& url) {
  auto starts = [&url](std::u16string_view scheme) {
    if (url.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
      char16_t c = url[i];
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
      if (c != scheme[i]) return false;
    }
    return true;
  };
  if (!starts(u"https://") && !starts(u"http://")) return false;
  for (char16_t c : url)
    if (c <= u' ' || c == 0x7F) return false;
  return true;
}

}  // namespace

void GfxGetRealFidName(int fid, LPTSTR name) {
  if (!name) return;
  for (const auto& entry : kFidNames)
    if (entry.fid == fid) return CopyText(entry.name, name, kFidNameSize);
  name[0] = 0;
}

int GfxGetOpenApiErrorMsg(int code, int show, LPTSTR text) {
  std::u16string message;
  for (const auto& entry : kErrorTexts) {
    if (entry.code != code) continue;
    message = entry.text;
    if (entry.with_code) {
      char numbers[40];
      std::snprintf(numbers, sizeof numbers, "(%d, 0x%x)", code, static_cast<unsigned>(code));
      message += Ascii(numbers);
    }
    break;
  }
  if (message.size() >= kErrorTextSize) message.resize(kErrorTextSize - 1);
  if (text) CopyText(message, text, kErrorTextSize);
  if (!show || message.empty()) return 1;
  AfxMessageBox(message.c_str(), MB_OK | MB_ICONERROR);
  return 0;
}

int GfxAskOpenApiDownload(CWnd* owner) {
  const std::u16string url = GfxGetOpenApiDownloadUrl();
  std::u16string question = kDownloadQuestion;
  question.replace(question.find(u"%s"), 2, url);
  HWND hwnd = owner ? owner->GetSafeHwnd() : nullptr;
  const int answer = MessageBox(hwnd, question.c_str(), MSGBOX_CAPTION_ERROR, MB_YESNO | MB_ICONERROR);
  if (answer == IDYES && IsWebAddress(url)) ShellExecute(hwnd, u"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  return answer;
}

std::u16string GfxGetOpenApiDownloadUrl() {
  std::lock_guard<std::mutex> hold(UrlLock());
  return DownloadUrl();
}

void GfxSetOpenApiDownloadUrl(LPCTSTR url) {
  std::lock_guard<std::mutex> hold(UrlLock());
  DownloadUrl() = (url && *url) ? std::u16string(url) : std::u16string(kDefaultDownloadUrl);
}
