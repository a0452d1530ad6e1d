#pragma once
// The approval view's command ids, and the texts its commands show (each a
// key of the host's keyword service with its English and Korean defaults).
#include "platform/base/types.h"

namespace hestral {

// Commands of the toolbar, the context menu and the host.
inline constexpr UINT kDocCmdApprove = 548;
inline constexpr UINT kDocCmdReview = 665;
inline constexpr UINT kDocCmdReject = 651;
inline constexpr UINT kDocCmdAdd = 542;
inline constexpr UINT kDocCmdView = 722;
inline constexpr UINT kDocCmdEdit = 578;
inline constexpr UINT kDocCmdCategoryEdit = 560;
inline constexpr UINT kDocCmdDelete = 451;
inline constexpr UINT kDocCmdRefresh = 481;
inline constexpr UINT kDocCmdSave = 57603;
inline constexpr UINT kDocCmdCopy = 57634;
inline constexpr UINT kDocCmdPaste = 57637;
inline constexpr UINT kDocCmdHideColumn = 592;
inline constexpr UINT kDocCmdShowAllColumns = 679;
inline constexpr UINT kDocCmdCopyCaption = 309;
inline constexpr UINT kDocCmdCopyCaptionWidth = 311;
inline constexpr UINT kDocCmdList = 599;
inline constexpr UINT kDocCmdToolbar267 = 267;
inline constexpr UINT kDocCmdSetting = 572;
inline constexpr UINT kDocCmdPrint = 57607;       // also the context menu's print
inline constexpr UINT kDocCmdPrint2 = 470;
inline constexpr UINT kDocCmdPrintDirect = 57608;
inline constexpr UINT kDocCmdPrintActive = 477;   // the target chosen again, no reset
inline constexpr UINT kDocCmdPreview = 473;
inline constexpr UINT kDocCmdPreviewChosen = 57609;

// Approval dialog actions of the three commands.
inline constexpr BYTE kApproveActionApprove = 1;
inline constexpr BYTE kApproveActionReview = 2;
inline constexpr BYTE kApproveActionReject = 4;

// The host's settings dialog: the request block, the length value, the page.
inline constexpr int kDocSettingsBlockBytes = 2626;
inline constexpr int kDocSettingsKindOffset = 105;
inline constexpr int kDocSettingsKeyOffset = 106;
inline constexpr BYTE kDocSettingsKind = 2;
inline constexpr DWORD kDocSettingsLength = 105;
inline constexpr int kDocSettingsPage = 34;
// The host's user picker for the reporter cell.
inline constexpr int kDocPickUserKind = 3;
// The preview's toolbar resource.
inline constexpr UINT kDocPreviewToolbar = 9191;

// Columns of the document list the notifications look at.
inline constexpr int kDocColTitle = 6;
inline constexpr int kDocColReporter = 8;
inline constexpr int kDocColFinished = 18;
inline constexpr int kDocColAttachment = 23;
inline constexpr int kDocColPrintout = 24;
inline constexpr int kDocFirstDateColumn = 9;  // 9, 10 and 11
inline constexpr int kDocLastDateColumn = 11;

// The save result: string-table entry 5004 of the plug-in.
inline constexpr UINT kDocStrSaveResult = 5004;
inline constexpr char16_t kDocTextSaveResult[] =
    u"Total %d items saved(deleted : %d, added : %d, updated : %d, failed : %d, Error : %d)";

struct DocText {
  const char16_t* key;
  const char16_t* english;
  const char16_t* korean;
};

inline constexpr DocText kTextNothingSelected{u"nothing.selected", u"Nothing Seleted", u"선택된 것이 없습니다"};
inline constexpr DocText kTextNothingSelectedDocs{u"nothing.selected", u"Nothing Seleted", u""};
inline constexpr DocText kTextOverSelected{u"over.selected", u"Can not select over 1 item", u""};
inline constexpr DocText kTextDeleteConfirm{u"delete.confirm.fmt", u"Delete %d selected items?",
                                            u"선택된 %d 개 항목을 삭제할까요?"};
inline constexpr DocText kTextItemDeleted{u"item.deleted.fmt", u"Item Deleted : %d (SKipped : %d, Failed : %d)",
                                          u"%d 개가 삭제되었습니다 (제외 : %d, 실패 : %d)"};
inline constexpr DocText kTextNothingDeleted{u"nothing.deleted.fmt", u"Nothing Deleted (Skipped : %d)",
                                             u"삭제된 것이 없습니다 (제외 : %d)"};
inline constexpr DocText kTextFoldersFixed{u"folders.fixed", u"The folders are fixed and cannot be deleted.",
                                           u"폴더는 고정되어 있어 삭제할 수 없습니다."};
inline constexpr DocText kTextRefreshConfirm{
    u"refresh.confirm.fmt", u"Do you want to refresh?\nModified %d items will be discarded.\n\nDo you want to refresh?",
    u""};
inline constexpr DocText kTextFetching{u"fetching.data", u"Fetching data", u"데이터 조회중입니다"};
inline constexpr DocText kTextPleaseWait{u"please.wait", u"Please wait.....", u"잠시만 기다려 주세요"};
inline constexpr DocText kTextSaveChanged{
    u"save.changed",
    u"Do you want to save changes ? \nLeft Modified : %d\nRight Changed = %d(Add : %d, Update : %d)\n You can save "
    u"changed items all at once.You don't need to save every time.  Do you still want to save?",
    u""};
inline constexpr char16_t kTextNothingChanged[] = u"Nothing changed";

// The right panel's tab captions (the charts' are kMoneyCharts' titles).
inline constexpr DocText kTextDocListTab{u"doc.list", u"Doc List", u"문서 리스트"};

// One item of the context menu: its pop-up (0 column header, 1 folder row,
// 2 document row), its text and its command.
struct DocMenuItem {
  int popup;
  DocText text;
  UINT id;
};
inline constexpr DocMenuItem kDocMenuItems[] = {
    {0, {u"hide.column", u"Hide Column", u"열 숨기기"}, kDocCmdHideColumn},
    {0, {u"show.all.hidden.column", u"Show all hidden columns", u"숨긴 열 표시"}, kDocCmdShowAllColumns},
    {0, {u"copy.column.caption", u"Copy column's caption", u"열 이름 복사"}, kDocCmdCopyCaption},
    {0, {u"copy.column.caption.width", u"Copy all column's caption(with width)", u"열 이름 복사(폭 포함)"},
     kDocCmdCopyCaptionWidth},
    {1, {u"list", u"list", u"목록"}, kDocCmdList},
    {1, {u"add", u"add", u"추가"}, kDocCmdAdd},
    {2, {u"add", u"add", u"추가"}, kDocCmdAdd},
    {2, {u"view", u"view", u"보기"}, kDocCmdView},
    {2, {u"edit", u"edit", u"편집/수정"}, kDocCmdEdit},
    {2, {u"delete", u"delete", u"삭제"}, kDocCmdDelete},
    {2, {u"approve", u"approve", u"승인"}, kDocCmdApprove},
    {2, {u"review", u"review", u"리뷰/검토"}, kDocCmdReview},
    {2, {u"reject", u"reject", u"반려"}, kDocCmdReject},
    {2, {u"print", u"print", u"인쇄"}, kDocCmdPrint},
};
inline constexpr int kDocMenuPopups = 3;

// A toolbar control's tooltip: the key, which is also the English default,
// and the Korean default.
struct DocTooltip {
  UINT id;
  const char16_t* key;
  const char16_t* korean;
};
inline constexpr DocTooltip kDocTooltips[] = {
    {434, u"end.date", u"종료일"},       {451, u"delete", u"삭제"},          {481, u"refresh", u"새로고침"},
    {542, u"add", u"추가"},              {548, u"approve", u"승인"},         {557, u"category", u"카테고리"},
    {560, u"category.edit", u"카테고리 수정"}, {572, u"setting", u"설정"}, {597, u"keyword", u"키워드"},
    {651, u"reject", u"반려"},           {665, u"review", u"리뷰/검토"},     {670, u"search", u"검색"},
    {715, u"type", u"형태"},             {787, u"pages", u"페이지"},         {899, u"start.date", u"시작일"},
    {987, u"show.left.panel", u""},     {57603, u"save", u"저장"},          {57607, u"print", u"인쇄"},
};

}  // namespace hestral
