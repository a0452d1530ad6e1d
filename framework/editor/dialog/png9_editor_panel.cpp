// The option panel's controls by row, their placement and colours.
#include "png9_editor_panel.h"

#include <algorithm>
#include <memory>

#include "platform/kits/workbook.h"
#include "platform/ui/controls.h"
#include "platform/ui/gdi.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace png9panel {

const char16_t kDesignReportColumns[] =
    u"Mark:?0;No:?20;On:40;Pkg:?0;Scene:gc?; Group:gc?; 타이틀:70;아이디(ID):80;초기문구:b110; 변수명(Var):60;오프셋:40;"
    u"Slice-Pt:50;Scale:n40;Frame-Rate:n-40;Animation One-Loop-Delay:n-40; 형태(필수):c55; Type Name:?40; "
    u"Position-Org:?40; 테두리:30; 메뉴:30; No.Dis:40; No.Click:40; 위치/크기(Position):200; Optimized:?0; "
    u"indi.크기:-50;Flag:?40;옵션:40;File Name:?0; 파일 경로:180;서브 이미지:?90; 클릭동작:150; Params/Attributes:140; "
    u"Header-CSS:100; 배경색ON:40;배경색:60;테두리색:60; Text-Pos1(시/년):100;UI-Gap:50;폰트명:40;글자색(N):60;"
    u"글자색(P):60;글자색(C):60;글자색(Q):60;글자색(D):60;배경F.Dir:-40;패딩(L,T,R,B):80;글자크기:-40;글자 스타일:65;"
    u"최대글자:-40;줄간격:40;Text-Pos2(분/월):100;Text-Pos3(초/일):100;Text-Pos4(요일/AmPm):110;글자색2:60; text2 "
    u"size:-40;  Text2 Style:60;  Comment ";
const char16_t kPrintDataReportColumns[] =
    u"Mark:?0;No:?20;On:40;Title:b150;Sub-Title:80;Data:80; Print Data:100;Comment;Post Params ";

namespace {

const std::vector<Cell> kCells = {
    // row 44
    {44, 755, kLabel, u"패키지:", 40, 0, 0}, {44, 638, kEdit, u"", 80, 0, 0},
    {44, 823, kLabel, u"앱이름:", 40, 0, 0}, {44, 1070, kEdit, u"", 113, 0, 0},
    {44, 928, kLabel, u"모델명:", 42, 0, 0}, {44, 553, kEdit, u"", 80, 0, 0},
    {44, 1172, kLabel, u"핵심클래스", 60, 0, 0}, {44, 1173, kEdit, u"", 70, 0, 0},
    {44, 384, kButton, u"시트 저장", 80, 0, 0}, {44, 385, kButton, u"시트 추가", 60, 0, 0},
    {44, 1129, kButton, u"시트 복사", 60, 0, 0}, {44, 1130, kButton, u"시트 삭제", 60, 0, 0},
    {44, 1135, kButton, u"창(Wnd) 추가", 80, 0, 0}, {44, 1137, kButton, u"창(Wnd) 삭제", 80, 0, 0},
    {44, 1193, kButton, u"창 Enlarge", 80, 0, 0},
    // row 67
    {67, 397, kLabel, u"모듈 ID:", 50, 0, 0}, {67, 820, kEdit, u"", 90, 0, 0},
    {67, 742, kLabel, u"리소스폴더", 57, 0, 0}, {67, 818, kEdit, u"", 80, 3, 0},
    {67, 288, kLabel, u"기준클래스:", 70, 0, 0}, {67, 1139, kEdit, u"", 110, 0, 0},
    {67, 1154, kLabel, u"Animation:", 70, 0, 0}, {67, 1155, kCombo, u"", 90, 0, 0},
    {67, 1128, kCheck, u"UI 2px Gap", 90, 0, 0}, {67, 1163, kCheck, u"Serial 통신", 80, 0, 0},
    {67, 221, kCombo, u"", 100, 0, 0}, {67, 1164, kCheck, u"Splash On", 80, 0, 0},
    // row 90
    {90, 1055, kLabel, u"Scene클래스", 50, 0, 0}, {90, 1054, kEdit, u"", 100, 0, 0},
    {90, 1059, kLabel, u"클래스명:", 52, 0, 0}, {90, 1057, kCheck, u"시작", 40, 0, 22},
    {90, 1058, kEdit, u"", 70, 0, 0}, {90, 1187, kLabel, u"전클래스:", 52, 0, 0},
    {90, 1186, kEdit, u"", 70, 0, 0}, {90, 1189, kLabel, u"설명", 25, 0, 0},
    {90, 1188, kEdit, u"", 50, 0, 0}, {90, 1140, kLabel, u"부모클래스:", 62, 0, 0},
    {90, 1141, kEdit, u"", 85, 0, 0}, {90, 1156, kCombo, u"", 80, 0, 0},
    {90, 1157, kCombo, u"", 80, 0, 0}, {90, 1158, kCombo, u"", 70, 0, 0},
    {90, 1168, kCheck, u"폴더명 ON", 80, 0, 0}, {90, 1169, kCheck, u"엑셀 셀 병합", 80, 0, 0},
    // row 113
    {113, 494, kLabel, u"화면크기:", 50, 0, 0}, {113, 786, kEdit, u"", 80, 0, 0},
    {113, 1131, kLabel, u"다국어", 35, 0, 0}, {113, 1132, kEdit, u"", 135, 0, 0},
    {113, 1190, kLabel, u"UI경로", 38, 0, 0}, {113, 1191, kEdit, u"", 120, 0, 0},
    {113, 1133, kCheck, u"하위.위젯", 70, 0, 22}, {113, 1142, kButton, u"리소스 생성/분할", 120, 0, 22},
    {113, 605, kButton, u"이미지 병합", 90, 0, 22}, {113, 1144, kButton, u"UI Copy From", 110, 0, 22},
    {113, 1069, kButton, u"작업폴더로...", 110, 0, 22},
    // row 136
    {136, 650, kCheck, u"실시간 UI", 80, 0, 0}, {136, 678, kCheck, u"UI 영역 표시", 80, 0, 0},
    {136, 685, kCheck, u"최적화 영역-ON", 100, 0, 0}, {136, 602, kCheck, u"Suffix 추가", 80, 0, 0},
    {136, 1162, kCheck, u"1:1 비율", 40, 0, 0}, {136, 1061, kLabel, u"결과폴더:", 50, 0, 0},
    {136, 1062, kEdit, u"", 150, 0, 0}, {136, 1063, kButton, u"이동", 55, 0, 0},
    {136, 1134, kCheck, u"로그", 40, 0, 0}, {136, 1159, kButton, u"로그 삭제", 85, 0, 0},
    {136, 1171, kButton, u"다국어 파일 생성", 120, 0, 0}, {136, 1195, kCheck, u"개행+첫공백 제거", 110, 0, 0},
    {136, 902, kCheck, u"DB 사용", 60, 0, 0}, {136, 777, kCheck, u"BG 생성 ON", 90, 0, 0},
    // row 158
    {158, 624, kCheck, u"배경+컨트롤 겹칩", 110, 0, 0}, {158, 580, kCheck, u"UI 편집 허용", 80, 0, 0},
    {158, 1174, kCheck, u"ID 자동연동", 90, 5, 0}, {158, 612, kCheck, u"UI 다중 선택", 90, 5, 0},
    {158, 1064, kLabel, u"결과파일:", 50, 0, 0}, {158, 1065, kEdit, u"", 150, 0, 0},
    {158, 1066, kButton, u"실행", 55, 0, 0}, {158, 1126, kLabel, u"워터마크:", 52, 0, 23},
    {158, 1127, kEdit, u"", 90, 3, 23}, {158, 582, kCheck, u"속성칼럼 펼침", 90, 0, 0},
    {158, 1121, kCheck, u"UTF-8 ON", 90, 10, 0},
    // the move strip
    {0, 753, kLabel, u"UI 컨트롤 이동:", 85, 0, 30}, {0, 608, kButton, u"←", 28, 0, 30},
    {0, 611, kButton, u"↑", 28, 0, 30}, {0, 607, kButton, u"↓", 28, 0, 30},
    {0, 610, kButton, u"→", 28, 0, 30}, {0, 1124, kLabel, u"화면:", 29, 0, 26},
    {0, 1125, kCombo, u"", 140, 0, 26}, {0, 1143, kButton, u"화면캡쳐", 75, 0, 30},
    {0, 1078, kButton, u"PHP 생성", 90, 0, 30},
    // hidden in the template or by the initialisation
    {0, 551, kCheck, u"배경을 맨위로", 80, 0, 22}, {0, 1165, kCheck, u"Save to JPEG", 80, 0, 22},
    {0, 863, kCombo, u"", 60, 0, 22}, {0, 1053, kLabel, u"", 50, 0, 22},
    {0, 1052, kEdit, u"", 80, 0, 22}, {0, 578, kEdit, u"", 80, 0, 22},
    {0, 585, kCombo, u"", 60, 0, 22}, {0, 1056, kButton, u"", 40, 0, 22},
    {0, 1060, kButton, u"", 40, 0, 22}, {0, 57603, kButton, u"", 40, 0, 22},
    {0, 216, kLabel, u"", 40, 0, 22}, {0, 600, kButton, u"", 40, 0, 22},
};

struct Colour {
  UINT id;
  COLORREF colour;
};
constexpr Colour kColours[] = {
    {385, 0xFF0000},  {638, 0xFF0000},  {650, 0xFF0000},  {818, 0xFF0000},  {1054, 0xFF0000}, {1059, 0xFF0000},
    {1127, 0xFF0000}, {1132, 0xFF0000}, {1140, 0xFF0000}, {1157, 0xFF0000}, {1173, 0xFF0000}, {1186, 0xFF0000},
    {1188, 0xFF0000}, {1191, 0xFF0000}, {469, 0x0000FF},  {553, 0x0000FF},  {578, 0x0000FF},  {580, 0x0000FF},
    {820, 0x0000FF},  {1141, 0x0000FF}, {1052, 0xFF00FF}, {1058, 0xFF00FF},
};

// Controls of the template that are hidden there (777 and 902 are still placed in their rows).
bool HiddenInTemplate(UINT id) {
  for (UINT h : {551u, 777u, 902u, 1165u, 863u, 1053u, 1052u, 578u, 585u, 1056u, 1060u, 57603u, 216u, 600u})
    if (h == id) return true;
  return false;
}

}  // namespace

const std::vector<Cell>& Cells() { return kCells; }

std::vector<platform::ui::DialogItemTemplate> MakeTemplateItems() {
  std::vector<platform::ui::DialogItemTemplate> items;
  for (const Cell& c : kCells) {
    const DWORD visible = HiddenInTemplate(c.id) ? 0 : WS_VISIBLE;
    platform::ui::DialogItemTemplate t{};
    t.text = c.text;
    t.id = static_cast<int>(c.id);
    t.x = 0, t.y = 0, t.cx = static_cast<short>(c.width / 2), t.cy = 12;
    switch (c.kind) {
      case kLabel: t.className = WC_STATIC, t.style = visible | SS_LEFT | SS_CENTERIMAGE; break;
      case kEdit: t.className = WC_EDIT, t.style = visible | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL; break;
      case kButton: t.className = WC_BUTTON, t.style = visible | WS_TABSTOP | BS_PUSHBUTTON; break;
      case kCheck: t.className = WC_BUTTON, t.style = visible | WS_TABSTOP | BS_AUTOCHECKBOX; break;
      case kCombo: t.className = WC_COMBOBOX, t.style = visible | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST; break;
    }
    items.push_back(t);
  }
  return items;
}

void PlaceRows(HWND dlg, int panelX) {
  int row = -1, x = panelX;
  for (const Cell& c : kCells) {
    if (c.row_y == 0) continue;
    if (c.row_y != row) row = c.row_y, x = panelX;
    x += c.gap_before;
    const int h = c.height ? c.height : (row <= 113 ? 23 : 22);
    if (HWND w = ::GetDlgItem(dlg, static_cast<int>(c.id))) ::MoveWindow(w, x, row, c.width, h, FALSE);
    x += c.width;
  }
}

void PlaceMoveStrip(HWND dlg, int panelX) {
  int x = panelX + 265;
  for (const Cell& c : kCells) {
    if (c.row_y != 0 || c.id == 551 || HiddenInTemplate(c.id)) continue;
    const int y = c.height == 26 ? 183 : 181;
    if (HWND w = ::GetDlgItem(dlg, static_cast<int>(c.id))) {
      ::MoveWindow(w, x, y, c.width, c.height, FALSE);
      ::SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    x += c.width;
  }
}

COLORREF PanelTextColor(UINT id) {
  for (const Colour& c : kColours)
    if (c.id == id) return c.colour;
  return CLR_INVALID;
}

std::vector<std::u16string> WorkbookSheetNames(const char16_t* path) {
  std::vector<std::u16string> names;
  if (!path || !*path) return names;
  auto book = platform::workbook::Book::CreateForPath(path);
  if (!book || !book->load(path)) return names;
  for (int i = 0; i < book->sheetCount(); ++i)
    if (auto* s = book->sheet(i)) names.emplace_back(s->name());
  return names;
}

}  // namespace png9panel
