// The interface source of a generated plug-in: the plug-in's implementation
// of the exported VEXA_* interface, a fixed frame with one block of lines per
// module (view). The text is built whole in memory, converted to the ANSI
// code page once and written to the text-mode stream in one piece, so a
// stream that fails leaves either the whole file or a short one, never a
// file with its sections interleaved with another writer's.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/fs/stdio.h"
#include "plugin_coldef_dlg.h"
#include "str_copy.h"

namespace {

// Blanks skipped around a title: space, TAB, CR and LF.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

CString TrimBlanks(const CString& text) {
  int first = 0;
  int last = text.GetLength();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.Mid(first, last - first);
}

CString TrimTrailingBlanks(const CString& text) {
  int last = text.GetLength();
  while (last > 0 && IsBlank(text[last - 1])) --last;
  return text.Left(last);
}

// The module lines of a tab-titles text: lines separated by CR (a LF after
// it belongs to the separator, so texts saved with CR LF read the same).
std::vector<CString> ModuleLines(LPCTSTR text) {
  std::vector<CString> lines;
  if (!text) return lines;
  CString line;
  for (const TCHAR* p = text; *p; ++p) {
    if (*p == u'\r') {
      lines.push_back(line);
      line.Empty();
      if (p[1] == u'\n') ++p;
    } else {
      line += *p;
    }
  }
  lines.push_back(line);
  return lines;
}

// The fixed rest of the exports: no per-module lines (they walk the module ids).
const char16_t kInterfaceRest[] =
    uR"VEXA(// The view base of a module window (inner, normal or form view), NULL for other windows.
static CDbViewBase* _VEXA_ViewBase(CWnd* pWnd)
{
	if (!pWnd) return NULL;
	if (pWnd->IsKindOf(RUNTIME_CLASS(CInnerView))) return (CDbViewBase*)(CInnerView*)pWnd;
	if (pWnd->IsKindOf(RUNTIME_CLASS(CDbBaseNormalView))) return (CDbViewBase*)(CDbBaseNormalView*)pWnd;
	if (pWnd->IsKindOf(RUNTIME_CLASS(CDbBaseFormView))) return (CDbViewBase*)(CDbBaseFormView*)pWnd;
	return NULL;
}

VEXA_API int VEXA_SetLoginInfo(login_info_s* user, DbBase_s* base, BOOL bRefresh)
{
	int nFound = 0;
	for (int id = 1; id < VEXA_VIEW_PAGE_MAX_CNT; id++) {
		CWnd* pWnd = VEXA_GetWndPtrById(id);
		if (!pWnd) continue;
		nFound++;
		CDbViewBase* pBase = _VEXA_ViewBase(pWnd);
		if (pBase) pBase->SetLoginInfo2(user, base, bRefresh);
		else if (pWnd->GetSafeHwnd()) pWnd->SendMessage(WM_VEXA_STATE_CHANGED, VEXA_CMD_SET_LOGIN, (LPARAM)user);
	}
	return nFound;
}

VEXA_API UINT VEXA_GetNthWndCtrlID(int nth)
{
	CWnd* pWnd = VEXA_GetNthWndPtr(nth);
	if (!pWnd || !pWnd->GetSafeHwnd()) return 0;
	return pWnd->GetDlgCtrlID();
}

VEXA_API int VEXA_GetSubWindowCount(LPCTSTR code, int* detectedPos, TCHAR* szModuleTitles, TCHAR* szModuleCodes, TCHAR cSeparator, LPCSTR modules_on, int* pFirst)
{
	cSeparator = '\n';
	if (detectedPos) *detectedPos = -1;
	if (szModuleTitles && szModuleCodes) {
		szModuleTitles[0] = 0;
		szModuleCodes[0] = 0;
		for (int i = 0; i < VEXA_VIEW_PAGE_MAX_CNT - 1; i++) {
			if (i > 0) {
				TCHAR sep[2] = { cSeparator, 0 };
				_tcscat(szModuleTitles, sep);
				_tcscat(szModuleCodes, sep);
			}
			_tcscat(szModuleTitles, g_arVEXAViewTitles[i]);
			_tcscat(szModuleCodes, g_arVEXAViewCodes[i]);
			if (detectedPos && code && *code && _tcsicmp(code, g_arVEXAViewCodes[i]) == 0) *detectedPos = i;
		}
	}
	if (pFirst) *pFirst = 0;
	return g_nModuleCnt;
}

VEXA_API BOOL VEXA_MoveWindow(int nth, CRect rc, BOOL bRepaint)
{
	CWnd* pWnd = VEXA_GetNthWndPtr(nth);
	if (pWnd && pWnd->GetSafeHwnd()) pWnd->MoveWindow(rc, bRepaint);
	return TRUE;
}

VEXA_API BOOL VEXA_MoveWindowXY(int nth, int x, int y, int width, int height, BOOL bRepaint)
{
	CWnd* pWnd = VEXA_GetNthWndPtr(nth);
	if (pWnd && pWnd->GetSafeHwnd()) pWnd->MoveWindow(x, y, width, height, bRepaint);
	return TRUE;
}

VEXA_API BOOL VEXA_ShowWindow(int nth, int nthScene, int nShowMode, DWORD dwData, void* pParams, int nParamDataType)
{
	CWnd* pWnd = VEXA_GetNthWndPtr(nth);
	if (!pWnd) return FALSE;
	CDbViewBase* pBase = _VEXA_ViewBase(pWnd);
	if (pBase) pBase->OnReqShowWindow(nShowMode, dwData, pParams, nParamDataType);
	return TRUE;
}

VEXA_API int VEXA_SendMessage(int nth, int nMsgType, UINT nMsg, WPARAM wParam, LPARAM lParam, void* pNotifyMsg)
{
	CWnd* pWnd = VEXA_GetNthWndPtr(nth);
	if (!pWnd) return 0;
	CDbViewBase* pBase = _VEXA_ViewBase(pWnd);
	if (!pBase) return -1;
	return pBase->OnReceivedMsgFromManager(nMsgType, nMsg, wParam, lParam, pNotifyMsg);
}

VEXA_API int VEXA_SendMessageToAll(int nMsgType, UINT nMsg, WPARAM wParam, LPARAM lParam, void* pNotifyMsg)
{
	int nCount = 0;
	for (int nth = 0; nth < VEXA_VIEW_PAGE_MAX_CNT - 1; nth++) {
		if (VEXA_SendMessage(nth, nMsgType, nMsg, wParam, lParam, pNotifyMsg) > 0) nCount++;
	}
	return nCount;
}

VEXA_API BOOL VEXA_IsAccessable(int nth, int nUserDiv, int nUserLevel)
{
	return FALSE;
}

VEXA_API BOOL VEXA_IsWindowVisible(int nth, BOOL* pIsModal)
{
	if (pIsModal) *pIsModal = 0;
	CWnd* pWnd = VEXA_GetNthWndPtr(nth);
	return pWnd && pWnd->GetSafeHwnd() && pWnd->IsWindowVisible();
}

VEXA_API BOOL VEXA_SendParams(int nth, int nParamType, void* pParams, int nParamLen)
{
	switch (nth + 1) {
	}
	return FALSE;
}

VEXA_API BOOL VEXA_SetText(int nth, int nTextType, LPCTSTR szText)
{
	switch (nth + 1) {
	}
	return FALSE;
}

VEXA_API int VEXA_SetFontPtrAll(CFont* pFont, BOOL bRedraw)
{
	return 0;
}

VEXA_API BOOL VEXA_SetFontPtr(int nth, CFont* pFont, BOOL bRedraw)
{
	return FALSE;
}

VEXA_API CFont* VEXA_GetFontPtr(int nth)
{
	return NULL;
}

VEXA_API int VEXA_RefreshWindowById(int nID, int nthScene, int nMsgCode, int start, int end, LPCTSTR keyword, void* pParams, TCHAR cSeparator, int nParamDataType)
{
	CWnd* pWnd = VEXA_GetWndPtrById(nID);
	if (!pWnd) return -1;
	CDbViewBase* pBase = _VEXA_ViewBase(pWnd);
	if (pBase) return pBase->RefreshWindow(nthScene, nMsgCode, start, end, keyword, pParams, cSeparator, nParamDataType);
	if (pWnd->IsKindOf(RUNTIME_CLASS(CMyHtmlView))) return ((CMyHtmlView*)pWnd)->RefreshWithURL((LPCTSTR)pParams, FALSE);
	if (pWnd->GetSafeHwnd()) pWnd->SendMessage(WM_VEXA_RUN_CMD, (WPARAM)nthScene, (LPARAM)pParams);
	return -1;
}

VEXA_API int VEXA_RefreshWindow(int nth, int nthScene, int nMsgCode, int start, int end, LPCTSTR keyword, void* pParams, TCHAR cSeparator, int nParamDataType)
{
	return VEXA_RefreshWindowById(nth + 1, nthScene, nMsgCode, start, end, keyword, pParams, cSeparator, nParamDataType);
}

VEXA_API int VEXA_RefreshWindowAll(int nMsgCode, int start, int end, LPCTSTR keyword, void* pParams, TCHAR cSeparator, int nParamDataType)
{
	for (int nth = 0; nth < VEXA_VIEW_PAGE_MAX_CNT - 1; nth++)
		VEXA_RefreshWindow(nth, 0, nMsgCode, start, end, keyword, pParams, cSeparator, nParamDataType);
	return 0;
}

VEXA_API int VEXA_GetModifiedItemCount(int nth, int nthScene)
{
	CDbViewBase* pBase = _VEXA_ViewBase(VEXA_GetNthWndPtr(nth));
	return pBase ? pBase->GetModifiedItemCount(nthScene) : 0;
}

VEXA_API int VEXA_GetState(int nth, int nthScene)
{
	CDbViewBase* pBase = _VEXA_ViewBase(VEXA_GetNthWndPtr(nth));
	return pBase ? pBase->GetCurState(nthScene) : 0;
}

VEXA_API BOOL VEXA_IsEnabledCommand(UINT cmd)
{
	return TRUE;
}

VEXA_API int VEXA_GetCommandRange(UINT* pFirstCmd, UINT* pLastCmd)
{
	if (pFirstCmd) *pFirstCmd = 40000;
	if (pLastCmd) *pLastCmd = 50000;
	return 10000;
}

VEXA_API BOOL VEXA_SetAddressBookSearchCallback(void* pCallback, void* pContext)
{
	return FALSE;
}

VEXA_API BOOL VEXA_SetCallBackManagerFuncPtrToAll(void* pCallback, void* pContext)
{
	return FALSE;
}

VEXA_API HWND VEXA_GetModuleGatewayWndHandle(int nth)
{
	return NULL;
}

VEXA_API int VEXA_SetZoom(int nth, int nZoom)
{
	CWnd* pWnd = VEXA_GetNthWndPtr(nth);
	CDbViewBase* pBase = _VEXA_ViewBase(pWnd);
	if (!pBase && pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CDbBaseCalendarView))) pBase = (CDbViewBase*)(CDbBaseCalendarView*)pWnd;
	return pBase ? pBase->OnReqSetZoom(nZoom) : -1;
}

VEXA_API int VEXA_GetZoom(int nth)
{
	CWnd* pWnd = VEXA_GetNthWndPtr(nth);
	CDbViewBase* pBase = _VEXA_ViewBase(pWnd);
	if (!pBase && pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CDbBaseCalendarView))) pBase = (CDbViewBase*)(CDbBaseCalendarView*)pWnd;
	return pBase ? pBase->OnReqGetZoom() : -1;
}
)VEXA";

}  // namespace

CString CPlugInColDefCore::GenIdentifier(LPCTSTR name) {
  if (!name || !*name) return CString();
  TCHAR out[512] = {};
  TCHAR key[512] = {};
  CString text(name);
  if (text.GetLength() > 200) text = text.Left(200);
  Str2VarName(text, out, FALSE, key, 0);
  return CString(out);
}

CString CPlugInColDefCore::EscapeCText(LPCTSTR text) {
  CString out;
  if (!text) return out;
  for (const TCHAR* p = text; *p; ++p) {
    switch (*p) {
      case u'\\':
        out += u"\\\\";
        break;
      case u'"':
        out += u"\\\"";
        break;
      case u'\t':
        out += u"\\t";
        break;
      case u'\r':
        out += u"\\r";
        break;
      case u'\n':
        out += u"\\n";
        break;
      default:
        if (*p < 0x20 || *p == 0x7F) {
          CString hex;
          // Three octal digits: a following digit can never join the escape.
          hex.Format(u"\\%03o", static_cast<unsigned>(*p));
          out += hex;
        } else {
          out += *p;
        }
    }
  }
  return out;
}

std::vector<CPlugInColDefCore::gen_module_s> CPlugInColDefCore::InterfaceModules(LPCTSTR modules, int count) {
  std::vector<gen_module_s> list;
  const std::vector<CString> lines = ModuleLines(modules);
  for (int k = 0; k < count && k < static_cast<int>(lines.size()); ++k) {
    const CString& line = lines[k];
    const int semi = line.Find(u';');
    if (semi < 0) continue;
    gen_module_s m;
    m.name = TrimTrailingBlanks(line.Left(semi));
    if (m.name.IsEmpty()) continue;
    // The stem names a class, a header and an enumerator: only the name's
    // identifier form can be all three. A name with no letters is no module.
    const CString ident = GenIdentifier(m.name);
    if (ident.IsEmpty()) continue;
    m.stem = ident + u"View";
    m.listTitle = TrimBlanks(line.Mid(semi + 1));
    m.title = m.listTitle.IsEmpty() ? m.name : m.listTitle;
    list.push_back(m);
  }
  return list;
}

void CPlugInColDefCore::WriteVexaInterfaceSourceFile(LPCTSTR path, LPCTSTR pluginName, LPCTSTR modules,
                                                     LPCTSTR contextMenus, int moduleCount) {
  if (!path || !*path) return;
  FILE* stream = tfopen(path, u"wt");
  if (!stream) return;
  WriteVexaInterfaceSourceFile(stream, pluginName, modules, contextMenus, moduleCount);
  fclose(stream);
}

void CPlugInColDefCore::WriteVexaInterfaceSourceFile(FILE* stream, LPCTSTR pluginName, LPCTSTR modules,
                                                     LPCTSTR contextMenus, int moduleCount) {
  SYSTEMTIME now = {};
  GetLocalTime(&now);
  WriteVexaInterfaceSourceFile(stream, pluginName, modules, contextMenus, moduleCount, now);
}

void CPlugInColDefCore::WriteVexaInterfaceSourceFile(FILE* stream, LPCTSTR, LPCTSTR modules, LPCTSTR, int moduleCount,
                                                     const SYSTEMTIME& when) {
  if (!stream) return;
  const CString text = InterfaceSourceText(modules, moduleCount, when);
  const std::string bytes = platform::WideToAnsi(std::u16string_view(text.GetString(), text.GetLength()));
  fwrite(bytes.data(), 1, bytes.size(), stream);
}

CString CPlugInColDefCore::InterfaceSourceText(LPCTSTR modules, int moduleCount, const SYSTEMTIME& when) {
  const std::vector<gen_module_s> list = InterfaceModules(modules, moduleCount);
  const int n = static_cast<int>(list.size());
  std::vector<CString> upper, lower;
  for (const gen_module_s& m : list) {
    CString u = m.stem;
    u.MakeUpper();
    CString l = m.stem;
    l.MakeLower();
    upper.push_back(u);
    lower.push_back(l);
  }
  std::vector<CString> titles;
  for (const gen_module_s& m : list) titles.push_back(EscapeCText(m.title));

  CString o;
  // 1. File comment.
  o += u"/*! \\file vexa_interface.cpp\n";
  o += u" *  \\brief Define interface of main applicaion and Plug-In DLL.\n";
  o += u" *  \\author Plug-in column-definition tool (generated source)\n";
  o.AppendFormat(u" *  \\since 2010 (updated %d.%02d.%02d %02d:%02d:%02d )\n", when.wYear, when.wMonth, when.wDay,
                 when.wHour, when.wMinute, when.wSecond);
  o += u" *  \\note The host finds the plug-in's modules through the VEXA_* exports below.\n";
  o += u" *        Regenerate this file instead of editing the per-module lines.\n";
  o += u" */\n";
  // 2. Includes.
  o += u"#include \"stdafx.h\"\n";
  o += u"#include <Common/common_def.h>\n";
  o += u"#include <Common/vexa_link.h>\n";
  o += u"#include <Common/InnerView.h>\n";
  o += u"#include <Common/DbBaseView.h>\n";
  o += u"#include <Common/MyHtmlView.h>\n";
  o += u"#include <Common/string_api.h>\n";
  o += u"#include <Common/view_api.h>\n";
  o += u"\n";
  // 3. Globals.
  o += u"static int g_nModuleCnt = 0;\t\t// Success Module Count\n";
  o += u"static int g_nSkipModuleCnt = 0;\t// Failed Module Count\n";
  o += u"extern HINSTANCE g_hInstance;\t\t// set by DllMain\n";
  o += u"////////////////////////////////////////\n";
  // 4. Module headers.
  o += u"\n// Module Header include\n";
  for (const gen_module_s& m : list) o.AppendFormat(u"#include \"../src/%s.h\"\n", m.stem.GetString());
  // 5. Module view pointers.
  o += u"\n// Module Global Variables\n";
  for (const gen_module_s& m : list)
    o.AppendFormat(u"static C%s \t*g_p%s = NULL;\n", m.stem.GetString(), m.stem.GetString());
  // 6, 7. Titles and codes tables (the codes are the titles).
  for (const char16_t* table : {u"g_arVEXAViewTitles", u"g_arVEXAViewCodes"}) {
    o.AppendFormat(u"static TCHAR %s[][255] = {//eng; kor; chn; jpn; vtn; thai;\n", table);
    for (int k = 0; k < n; ++k)
      o.AppendFormat(u"\t_T(\"%s\"), //%s\n", titles[k].GetString(), list[k].stem.GetString());
    o += u"};\n\n";
  }
  // 8. Module ids.
  o += u"enum plugin_vtnw_index {\n";
  for (int k = 0; k < n; ++k) o.AppendFormat(u"\tVEXA_VIEW_%s = %d,\n", upper[k].GetString(), k + 1);
  o += u"\tVEXA_VIEW_PAGE_MAX_CNT\n};\n\n";
  // 9. Modules-on test.
  o +=
      u"static int _VEXA_CheckModuleOnFlags(int nthModule, const char* szModulesOn, DWORD* pFlag, DWORD _defaultFlag = "
      u"0)\n{\n";
  o += u"\tint isON = -1;\n\tDWORD _flag = _defaultFlag;\n\tchar* p = NULL;\n";
  o += u"\tif (szModulesOn && *szModulesOn) {\n\t\tswitch (nthModule) {\n";
  for (int k = 0; k < n; ++k)
    o.AppendFormat(
        u"\t\tcase VEXA_VIEW_%s:\n\t\t\tp = (char*)strstr(szModulesOn, \"%s\");\n\t\t\tif (p) {\n\t\t\t\tisON = "
        u"TRUE;\n\t\t\t\tp += %d;\n\t\t\t\tif (*p == ':') ::Str2DWord2A(p, &_flag);\n\t\t\t}else isON = "
        u"FALSE;\n\t\tbreak;\n",
        upper[k].GetString(), EscapeCText(lower[k]).GetString(), lower[k].GetLength());
  o += u"\t\tdefault: isON = FALSE; break;\n\t\t}\n\t}\n\tif (pFlag) *pFlag = _flag;\n\treturn isON;\n}\n\n";
  // 10. CreateAll and DestroyAll.
  o += u"VEXA_API int VEXA_CreateAll(DWORD dwModuleID, CWnd* pParent, void* pManager, SharedWnds_s* pSharedWnd, "
       u"LPCSTR szModulesOn, TCHAR* szUrl, void* pInitParams, TCHAR cSepChar, COLORREF bgColor, CRect rcWnd, DWORD "
       u"dwFlags, int nUserDiv, int nUserLevel)\n{\n";
  o += u"\tg_nModuleCnt = 0;\n\tg_nSkipModuleCnt = 0;\n";
  o += u"\tfor (int id = 1; id < VEXA_VIEW_PAGE_MAX_CNT; id++) {\n";
  o += u"\t\tDWORD _flag = dwFlags;\n";
  o += u"\t\tif (_VEXA_CheckModuleOnFlags(id, szModulesOn, &_flag, dwFlags) == FALSE) continue;\n";
  o += u"\t\tif (VEXA_Create(dwModuleID, id - 1, pParent, pManager, pSharedWnd, 0, szUrl, pInitParams, cSepChar, "
       u"bgColor, rcWnd, _flag, nUserDiv, nUserLevel)) g_nModuleCnt++;\n";
  o += u"\t\telse g_nSkipModuleCnt++;\n\t}\n\treturn g_nModuleCnt;\n}\n\n";
  o += u"VEXA_API int VEXA_DestroyAll()\n{\n\tint nDestroyed = 0;\n";
  o += u"\tfor (int id = 1; id < VEXA_VIEW_PAGE_MAX_CNT; id++) {\n";
  o += u"\t\tif (VEXA_Destroy(id)) nDestroyed++;\n\t}\n\treturn nDestroyed;\n}\n\n";
  // 11. Run-time classes.
  o += u"VEXA_API CRuntimeClass* VEXA_GetRuntimeClass(int nthModule, UINT* pResMenuId)\n{\n";
  o += u"\tCRuntimeClass* pClass = NULL;\n\tHINSTANCE hOldRes = AfxGetResourceHandle();\n";
  o += u"\tAfxSetResourceHandle(g_hInstance);\n\tif (pResMenuId) *pResMenuId = 0;\n";
  o += u"\tswitch (nthModule + 1) {\n";
  for (int k = 0; k < n; ++k)
    o.AppendFormat(u"\t\tcase VEXA_VIEW_%s: pClass = RUNTIME_CLASS(C%s); break;\n", upper[k].GetString(),
                   list[k].stem.GetString());
  o += u"\t}\n\tAfxSetResourceHandle(hOldRes);\n\treturn pClass;\n}\n\n";
  // 12. Module information.
  o += u"VEXA_API BOOL VEXA_GetModuleInfo(int nthModule, TCHAR* szModuleTitle, TCHAR* szExtraInfo, CRuntimeClass** "
       u"pViewClass, UINT* pMenuId, UINT* pIconId, UINT* pToolbarId, DWORD* pStyle, DWORD* pFlags, int* pMinWidth, "
       u"int* pMinHeight)\n{\n";
  o += u"\tHINSTANCE hOldRes = AfxGetResourceHandle();\n\tAfxSetResourceHandle(g_hInstance);\n";
  o += u"\tswitch (nthModule + 1) {\n";
  for (int k = 0; k < n; ++k)
    o.AppendFormat(
        u"\t\tcase VEXA_VIEW_%s:\n\t\tif (szModuleTitle) _tcscpy(szModuleTitle, _T(\"%s\"));\n\t\tif (szExtraInfo) "
        u"_tcscpy(szExtraInfo, _T(\"\"));\n\t\tif (pViewClass) *pViewClass = RUNTIME_CLASS(C%s);\n\t\tif (pMenuId) "
        u"*pMenuId = 0;\n\t\tbreak; \n",
        upper[k].GetString(), titles[k].GetString(), list[k].stem.GetString());
  o += u"\t}\n\tAfxSetResourceHandle(hOldRes);\n\treturn TRUE;\n}\n\n";
  // 13. Create.
  o += u"VEXA_API CWnd* VEXA_Create(DWORD dwModuleID, int nthModule, CWnd* pParent, void* pManager, SharedWnds_s* "
       u"pSharedWnd, UINT nCtrlID, TCHAR* szUrl, void* pInitParams, TCHAR cSepChar, COLORREF bgColor, CRect rcWnd, "
       u"DWORD dwFlags, int nUserDiv, int nUserLevel)\n{\n";
  o += u"\tCWnd* pWnd = NULL;\n\tBOOL bSuccess = FALSE;\n";
  o += u"\tDWORD dwStyle = (WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS) & ~(WS_BORDER | WS_VISIBLE);\n";
  o += u"\tHINSTANCE hOldRes = AfxGetResourceHandle();\n\tAfxSetResourceHandle(g_hInstance);\n";
  o += u"\tDWORD dwStartTick = ::GetTickCount();\n";
  o += u"\tif (nCtrlID == 0) nCtrlID = AFX_IDW_PANE_FIRST + nthModule;\n";
  o += u"\tCDocument* pDoc = pSharedWnd ? pSharedWnd->pDoc : NULL;\n";
  o += u"\tswitch (nthModule + 1) {\n";
  for (int k = 0; k < n; ++k) {
    const char16_t* s = list[k].stem.GetString();
    o.AppendFormat(u"\t\tcase VEXA_VIEW_%s:\n", upper[k].GetString());
    o.AppendFormat(
        u"\t\t\tg_p%s = (C%s*)GfxCreateEmbededView(pDoc, RUNTIME_CLASS(C%s), rcWnd, pParent, nCtrlID, dwStyle);\n", s,
        s, s);
    o.AppendFormat(u"\t\t\tif (g_p%s) {\n", s);
    o.AppendFormat(u"\t\t\t\tif (pSharedWnd) g_p%s->SetLoginInfo(pSharedWnd->pUser, pSharedWnd->pSearch, nCtrlID);\n",
                   s);
    o.AppendFormat(u"\t\t\t\tif (pSharedWnd) g_p%s->SetDatabasePtr(pSharedWnd->pDatabase);\n", s);
    o.AppendFormat(u"\t\t\t\tg_p%s->SetSharedData(pDoc, pSharedWnd, pSharedWnd ? pSharedWnd->pConfig : NULL);\n", s);
    o.AppendFormat(u"\t\t\t\tpWnd = g_p%s;\n\t\t\t\tbSuccess = TRUE;\n\t\t\t}\n\t\tbreak;\n", s);
  }
  o += u"\t}\n";
  o += u"\tif (bSuccess && pWnd) {\n";
  o += u"\t\tpWnd->SendMessage(WM_INITIALUPDATE, 0, 0);\n";
  o += u"\t\tpWnd->SendMessage(WM_VEXA_INITIALIZED, (WPARAM)szUrl, (LPARAM)pInitParams);\n";
  o += u"\t\tDWORD dwElapsed = ::GetTickCount() - dwStartTick;\n";
  o += u"\t\tif (pSharedWnd && pSharedWnd->OnCreated)\n";
  o += u"\t\t\tpSharedWnd->OnCreated(pSharedWnd->pCallbackWnd, 0, nCtrlID, nthModule, pWnd, -1, NULL, NULL, "
       u"pSharedWnd->pSharedParam, dwElapsed, 0);\n";
  o += u"\t}\n\tAfxSetResourceHandle(hOldRes);\n\treturn bSuccess ? pWnd : NULL;\n}\n\n";
  // 14. Destroy and window look-ups.
  o += u"VEXA_API BOOL VEXA_Destroy(int nID)\n{\n\tCWnd* pWnd = VEXA_GetWndPtrById(nID);\n";
  o += u"\tif (!pWnd) return FALSE;\n\tif (pWnd->GetSafeHwnd()) pWnd->DestroyWindow();\n\treturn TRUE;\n}\n\n";
  o += u"VEXA_API CWnd* VEXA_GetNthWndPtr(int nth)\n{\n";
  o += u"\tif (nth < 0) return VEXA_GetWndPtrById(1);\n";
  o += u"\tif (nth >= g_nModuleCnt) return VEXA_GetWndPtrById(g_nModuleCnt);\n";
  o += u"\treturn VEXA_GetWndPtrById(nth + 1);\n}\n\n";
  o += u"VEXA_API CWnd* VEXA_GetWndPtrByCode(LPCTSTR code, TCHAR* szVexaWndTitle)\n{\n";
  o += u"\tif (!code || !*code) return NULL;\n";
  o += u"\tfor (int i = 0; i < VEXA_VIEW_PAGE_MAX_CNT - 1; i++) {\n";
  o += u"\t\tif (_tcsicmp(code, g_arVEXAViewCodes[i]) == 0) {\n";
  o += u"\t\t\tif (szVexaWndTitle) _tcscpy(szVexaWndTitle, g_arVEXAViewTitles[i]);\n";
  o += u"\t\t\treturn VEXA_GetWndPtrById(i + 1);\n\t\t}\n\t}\n\treturn NULL;\n}\n\n";
  o += u"VEXA_API CWnd* VEXA_GetWndPtrById(int nID)\n{\n\tswitch (nID) {\n";
  for (int k = 0; k < n; ++k)
    o.AppendFormat(u"\t\tcase VEXA_VIEW_%s: return g_p%s;\n", upper[k].GetString(), list[k].stem.GetString());
  o += u"\t}\n\treturn NULL;\n}\n\n";
  // 15. The fixed rest of the interface.
  o += kInterfaceRest;
  return o;
}
