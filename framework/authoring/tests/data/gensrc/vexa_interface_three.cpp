/*! \file vexa_interface.cpp
 *  \brief Define interface of main applicaion and Plug-In DLL.
 *  \author Plug-in column-definition tool (generated source)
 *  \since 2010 (updated 2026.12.31 09:05:07 )
 *  \note The host finds the plug-in's modules through the VEXA_* exports below.
 *        Regenerate this file instead of editing the per-module lines.
 */
#include "stdafx.h"
#include <Common/common_def.h>
#include <Common/vexa_link.h>
#include <Common/InnerView.h>
#include <Common/DbBaseView.h>
#include <Common/MyHtmlView.h>
#include <Common/string_api.h>
#include <Common/view_api.h>

static int g_nModuleCnt = 0;		// Success Module Count
static int g_nSkipModuleCnt = 0;	// Failed Module Count
extern HINSTANCE g_hInstance;		// set by DllMain
////////////////////////////////////////

// Module Header include
#include "../src/OrdersView.h"
#include "../src/ReportView.h"
#include "../src/DocListView.h"

// Module Global Variables
static COrdersView 	*g_pOrdersView = NULL;
static CReportView 	*g_pReportView = NULL;
static CDocListView 	*g_pDocListView = NULL;
static TCHAR g_arVEXAViewTitles[][255] = {//eng; kor; chn; jpn; vtn; thai;
	_T("ÁÖ¹®"), //OrdersView
	_T("Report"), //ReportView
	_T("¹®¼­;Ùþßö;Ùþßö;T?i li?u;??????;Dokumen"), //DocListView
};

static TCHAR g_arVEXAViewCodes[][255] = {//eng; kor; chn; jpn; vtn; thai;
	_T("ÁÖ¹®"), //OrdersView
	_T("Report"), //ReportView
	_T("¹®¼­;Ùþßö;Ùþßö;T?i li?u;??????;Dokumen"), //DocListView
};

enum plugin_vtnw_index {
	VEXA_VIEW_ORDERSVIEW = 1,
	VEXA_VIEW_REPORTVIEW = 2,
	VEXA_VIEW_DOCLISTVIEW = 3,
	VEXA_VIEW_PAGE_MAX_CNT
};

static int _VEXA_CheckModuleOnFlags(int nthModule, const char* szModulesOn, DWORD* pFlag, DWORD _defaultFlag = 0)
{
	int isON = -1;
	DWORD _flag = _defaultFlag;
	char* p = NULL;
	if (szModulesOn && *szModulesOn) {
		switch (nthModule) {
		case VEXA_VIEW_ORDERSVIEW:
			p = (char*)strstr(szModulesOn, "ordersview");
			if (p) {
				isON = TRUE;
				p += 10;
				if (*p == ':') ::Str2DWord2A(p, &_flag);
			}else isON = FALSE;
		break;
		case VEXA_VIEW_REPORTVIEW:
			p = (char*)strstr(szModulesOn, "reportview");
			if (p) {
				isON = TRUE;
				p += 10;
				if (*p == ':') ::Str2DWord2A(p, &_flag);
			}else isON = FALSE;
		break;
		case VEXA_VIEW_DOCLISTVIEW:
			p = (char*)strstr(szModulesOn, "doclistview");
			if (p) {
				isON = TRUE;
				p += 11;
				if (*p == ':') ::Str2DWord2A(p, &_flag);
			}else isON = FALSE;
		break;
		default: isON = FALSE; break;
		}
	}
	if (pFlag) *pFlag = _flag;
	return isON;
}

VEXA_API int VEXA_CreateAll(DWORD dwModuleID, CWnd* pParent, void* pManager, SharedWnds_s* pSharedWnd, LPCSTR szModulesOn, TCHAR* szUrl, void* pInitParams, TCHAR cSepChar, COLORREF bgColor, CRect rcWnd, DWORD dwFlags, int nUserDiv, int nUserLevel)
{
	g_nModuleCnt = 0;
	g_nSkipModuleCnt = 0;
	for (int id = 1; id < VEXA_VIEW_PAGE_MAX_CNT; id++) {
		DWORD _flag = dwFlags;
		if (_VEXA_CheckModuleOnFlags(id, szModulesOn, &_flag, dwFlags) == FALSE) continue;
		if (VEXA_Create(dwModuleID, id - 1, pParent, pManager, pSharedWnd, 0, szUrl, pInitParams, cSepChar, bgColor, rcWnd, _flag, nUserDiv, nUserLevel)) g_nModuleCnt++;
		else g_nSkipModuleCnt++;
	}
	return g_nModuleCnt;
}

VEXA_API int VEXA_DestroyAll()
{
	int nDestroyed = 0;
	for (int id = 1; id < VEXA_VIEW_PAGE_MAX_CNT; id++) {
		if (VEXA_Destroy(id)) nDestroyed++;
	}
	return nDestroyed;
}

VEXA_API CRuntimeClass* VEXA_GetRuntimeClass(int nthModule, UINT* pResMenuId)
{
	CRuntimeClass* pClass = NULL;
	HINSTANCE hOldRes = AfxGetResourceHandle();
	AfxSetResourceHandle(g_hInstance);
	if (pResMenuId) *pResMenuId = 0;
	switch (nthModule + 1) {
		case VEXA_VIEW_ORDERSVIEW: pClass = RUNTIME_CLASS(COrdersView); break;
		case VEXA_VIEW_REPORTVIEW: pClass = RUNTIME_CLASS(CReportView); break;
		case VEXA_VIEW_DOCLISTVIEW: pClass = RUNTIME_CLASS(CDocListView); break;
	}
	AfxSetResourceHandle(hOldRes);
	return pClass;
}

VEXA_API BOOL VEXA_GetModuleInfo(int nthModule, TCHAR* szModuleTitle, TCHAR* szExtraInfo, CRuntimeClass** pViewClass, UINT* pMenuId, UINT* pIconId, UINT* pToolbarId, DWORD* pStyle, DWORD* pFlags, int* pMinWidth, int* pMinHeight)
{
	HINSTANCE hOldRes = AfxGetResourceHandle();
	AfxSetResourceHandle(g_hInstance);
	switch (nthModule + 1) {
		case VEXA_VIEW_ORDERSVIEW:
		if (szModuleTitle) _tcscpy(szModuleTitle, _T("ÁÖ¹®"));
		if (szExtraInfo) _tcscpy(szExtraInfo, _T(""));
		if (pViewClass) *pViewClass = RUNTIME_CLASS(COrdersView);
		if (pMenuId) *pMenuId = 0;
		break; 
		case VEXA_VIEW_REPORTVIEW:
		if (szModuleTitle) _tcscpy(szModuleTitle, _T("Report"));
		if (szExtraInfo) _tcscpy(szExtraInfo, _T(""));
		if (pViewClass) *pViewClass = RUNTIME_CLASS(CReportView);
		if (pMenuId) *pMenuId = 0;
		break; 
		case VEXA_VIEW_DOCLISTVIEW:
		if (szModuleTitle) _tcscpy(szModuleTitle, _T("¹®¼­;Ùþßö;Ùþßö;T?i li?u;??????;Dokumen"));
		if (szExtraInfo) _tcscpy(szExtraInfo, _T(""));
		if (pViewClass) *pViewClass = RUNTIME_CLASS(CDocListView);
		if (pMenuId) *pMenuId = 0;
		break; 
	}
	AfxSetResourceHandle(hOldRes);
	return TRUE;
}

VEXA_API CWnd* VEXA_Create(DWORD dwModuleID, int nthModule, CWnd* pParent, void* pManager, SharedWnds_s* pSharedWnd, UINT nCtrlID, TCHAR* szUrl, void* pInitParams, TCHAR cSepChar, COLORREF bgColor, CRect rcWnd, DWORD dwFlags, int nUserDiv, int nUserLevel)
{
	CWnd* pWnd = NULL;
	BOOL bSuccess = FALSE;
	DWORD dwStyle = (WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS) & ~(WS_BORDER | WS_VISIBLE);
	HINSTANCE hOldRes = AfxGetResourceHandle();
	AfxSetResourceHandle(g_hInstance);
	DWORD dwStartTick = ::GetTickCount();
	if (nCtrlID == 0) nCtrlID = AFX_IDW_PANE_FIRST + nthModule;
	CDocument* pDoc = pSharedWnd ? pSharedWnd->pDoc : NULL;
	switch (nthModule + 1) {
		case VEXA_VIEW_ORDERSVIEW:
			g_pOrdersView = (COrdersView*)GfxCreateEmbededView(pDoc, RUNTIME_CLASS(COrdersView), rcWnd, pParent, nCtrlID, dwStyle);
			if (g_pOrdersView) {
				if (pSharedWnd) g_pOrdersView->SetLoginInfo(pSharedWnd->pUser, pSharedWnd->pSearch, nCtrlID);
				if (pSharedWnd) g_pOrdersView->SetDatabasePtr(pSharedWnd->pDatabase);
				g_pOrdersView->SetSharedData(pDoc, pSharedWnd, pSharedWnd ? pSharedWnd->pConfig : NULL);
				pWnd = g_pOrdersView;
				bSuccess = TRUE;
			}
		break;
		case VEXA_VIEW_REPORTVIEW:
			g_pReportView = (CReportView*)GfxCreateEmbededView(pDoc, RUNTIME_CLASS(CReportView), rcWnd, pParent, nCtrlID, dwStyle);
			if (g_pReportView) {
				if (pSharedWnd) g_pReportView->SetLoginInfo(pSharedWnd->pUser, pSharedWnd->pSearch, nCtrlID);
				if (pSharedWnd) g_pReportView->SetDatabasePtr(pSharedWnd->pDatabase);
				g_pReportView->SetSharedData(pDoc, pSharedWnd, pSharedWnd ? pSharedWnd->pConfig : NULL);
				pWnd = g_pReportView;
				bSuccess = TRUE;
			}
		break;
		case VEXA_VIEW_DOCLISTVIEW:
			g_pDocListView = (CDocListView*)GfxCreateEmbededView(pDoc, RUNTIME_CLASS(CDocListView), rcWnd, pParent, nCtrlID, dwStyle);
			if (g_pDocListView) {
				if (pSharedWnd) g_pDocListView->SetLoginInfo(pSharedWnd->pUser, pSharedWnd->pSearch, nCtrlID);
				if (pSharedWnd) g_pDocListView->SetDatabasePtr(pSharedWnd->pDatabase);
				g_pDocListView->SetSharedData(pDoc, pSharedWnd, pSharedWnd ? pSharedWnd->pConfig : NULL);
				pWnd = g_pDocListView;
				bSuccess = TRUE;
			}
		break;
	}
	if (bSuccess && pWnd) {
		pWnd->SendMessage(WM_INITIALUPDATE, 0, 0);
		pWnd->SendMessage(WM_VEXA_INITIALIZED, (WPARAM)szUrl, (LPARAM)pInitParams);
		DWORD dwElapsed = ::GetTickCount() - dwStartTick;
		if (pSharedWnd && pSharedWnd->OnCreated)
			pSharedWnd->OnCreated(pSharedWnd->pCallbackWnd, 0, nCtrlID, nthModule, pWnd, -1, NULL, NULL, pSharedWnd->pSharedParam, dwElapsed, 0);
	}
	AfxSetResourceHandle(hOldRes);
	return bSuccess ? pWnd : NULL;
}

VEXA_API BOOL VEXA_Destroy(int nID)
{
	CWnd* pWnd = VEXA_GetWndPtrById(nID);
	if (!pWnd) return FALSE;
	if (pWnd->GetSafeHwnd()) pWnd->DestroyWindow();
	return TRUE;
}

VEXA_API CWnd* VEXA_GetNthWndPtr(int nth)
{
	if (nth < 0) return VEXA_GetWndPtrById(1);
	if (nth >= g_nModuleCnt) return VEXA_GetWndPtrById(g_nModuleCnt);
	return VEXA_GetWndPtrById(nth + 1);
}

VEXA_API CWnd* VEXA_GetWndPtrByCode(LPCTSTR code, TCHAR* szVexaWndTitle)
{
	if (!code || !*code) return NULL;
	for (int i = 0; i < VEXA_VIEW_PAGE_MAX_CNT - 1; i++) {
		if (_tcsicmp(code, g_arVEXAViewCodes[i]) == 0) {
			if (szVexaWndTitle) _tcscpy(szVexaWndTitle, g_arVEXAViewTitles[i]);
			return VEXA_GetWndPtrById(i + 1);
		}
	}
	return NULL;
}

VEXA_API CWnd* VEXA_GetWndPtrById(int nID)
{
	switch (nID) {
		case VEXA_VIEW_ORDERSVIEW: return g_pOrdersView;
		case VEXA_VIEW_REPORTVIEW: return g_pReportView;
		case VEXA_VIEW_DOCLISTVIEW: return g_pDocListView;
	}
	return NULL;
}

// The view base of a module window (inner, normal or form view), NULL for other windows.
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
