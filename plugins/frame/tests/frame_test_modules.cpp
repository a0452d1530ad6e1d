// The frame's test plug-in. Each view writes what it receives into its window
// text (read by in-process tests) and one line per event to standard error,
// "FrameTest: <module> <event>", which process tests read to see the order in
// which a host drives the plug-in.
#include <cstdio>
#include <string>

#include "base_views.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/view.h"
#include "vexa_frame.h"

namespace {

void Report(int module, const std::u16string& event) {
  std::fprintf(stderr, "FrameTest: %d %s\n", module, platform::WideToUtf8(event).c_str());
  // Flushing after each line lets a reading process see the event at once, and a later crash
  // cannot lose it.
  std::fflush(stderr);
}

// Overrides the virtuals that the VEXA_* exports call, on top of whichever view base is given. The
// base depends on the template argument, so inherited members need `this->` to be found.
template <typename Base>
class Recorder : public Base {
 public:
  using Base::Base;
  int OnReceivedMsgFromManager(int msgType, UINT msg, WPARAM wParam, LPARAM, void*) override {
    Note(platform::StrFormatW(u"msg:%d:%u:%d", msgType, msg, static_cast<int>(wParam)));
    // A positive answer makes VEXA_SendMessageToAll count this module.
    return 1;
  }
  int RefreshWindow(int scene, int msgCode, SYSTEMTIME*, SYSTEMTIME*, LPCTSTR keyword, void*, TCHAR,
                    BYTE) override {
    // A null keyword is recorded as empty text: scene 2 with code 5 gives "refresh:2:5:".
    Note(platform::StrFormatW(u"refresh:%d:%d:%s", scene, msgCode, keyword ? keyword : u""));
    // VEXA_RefreshWindow passes this through; 7 differs from its own answers, -1 for no window and
    // 1 for a plain window.
    return 7;
  }
  int OnReqShowWindow(int showMode, DWORD, void*, BYTE) override {
    Note(platform::StrFormatW(u"show:%d", showMode));
    // VEXA_ShowWindow leaves showing to the view, so without this call the module would stay
    // hidden. Every mode except VEXA_SHOW_HIDE shows it.
    this->ShowWindow(showMode == VEXA_SHOW_HIDE ? SW_HIDE : SW_SHOW);
    return 1;
  }
  int OnReqSetZoom(int zoom) override { return zoom_ = zoom; }
  int OnReqGetZoom() override { return zoom_; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // VEXA_Create sends this after WM_INITIALUPDATE, with the URL pointer, possibly null, in
    // wParam.
    if (message == WM_VEXA_INITIALIZED) {
      const auto* url = reinterpret_cast<LPCTSTR>(wParam);
      Note(platform::StrFormatW(u"init:%s", url ? url : u""));
      return 0;
    }
    // Reported before the base handles the message, while the object still exists; the window text
    // is left as it was.
    if (message == WM_DESTROY) Report(module_, u"destroy");
    return Base::WindowProc(message, wParam, lParam);
  }
  void OnInitialUpdate() override {
    Base::OnInitialUpdate();
    // With a control id of 0, VEXA_Create assigns VEXA_AFX_IDW_PANE_FIRST plus the module number,
    // so module 2 reports as 2. A host that passes its own id changes the reported number.
    module_ = static_cast<int>(this->GetDlgCtrlID()) - VEXA_AFX_IDW_PANE_FIRST;
  }

 protected:
  // The window text keeps just the latest event, while standard error keeps the whole sequence.
  void Note(const std::u16string& text) {
    this->SetWindowText(text.c_str());
    Report(module_, text);
  }
  int module_ = 0;
  int zoom_ = 100;
};

class CRecordNormalView : public Recorder<CDbBaseNormalView> {
  DECLARE_DYNCREATE(CRecordNormalView)
};
// Recorder declares no runtime class, so the chain names the view base directly.
IMPLEMENT_DYNCREATE(CRecordNormalView, CDbBaseNormalView)

#define IDD_RECORD_FORM 3900
class CRecordFormView : public Recorder<CDbBaseFormView> {
  DECLARE_DYNCREATE(CRecordFormView)

 public:
  CRecordFormView() : Recorder<CDbBaseFormView>(IDD_RECORD_FORM) {}
  UINT GetCurDlgTemplateId() override { return IDD_RECORD_FORM; }
};
IMPLEMENT_DYNCREATE(CRecordFormView, CDbBaseFormView)

const platform::ui::DialogItemTemplate kItems[] = {
    {WC_STATIC, u"record form", 1001, 7, 7, 120, 10, SS_LEFT | WS_VISIBLE, 0},
};
const platform::ui::DialogTemplate kForm = {WS_CHILD, 0, 0, 0, 200, 100, u"", nullptr, 0, kItems, 1};
const platform::ResourceRegistration kFormResource(RT_DIALOG, MAKEINTRESOURCE(IDD_RECORD_FORM), &kForm, sizeof kForm);

// A module window without the view base: the frame sends it WM_VEXA_RUN_CMD.
class CPlainView : public CView {
  DECLARE_DYNCREATE(CPlainView)

 public:
  void OnDraw(CDC*) override {}
  // ViewOf finds no view base here, so VEXA_RefreshWindowById sends the scene as wParam: scene 4
  // gives "run:4". The literal 3 is VEXA_VIEW_PLAIN and must follow the enum.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_VEXA_RUN_CMD) {
      SetWindowText(platform::StrFormatW(u"run:%d", static_cast<int>(wParam)).c_str());
      Report(3, platform::StrFormatW(u"run:%d", static_cast<int>(wParam)));
      return 0;
    }
    if (message == WM_DESTROY) Report(3, u"destroy");
    return CView::WindowProc(message, wParam, lParam);
  }
};
IMPLEMENT_DYNCREATE(CPlainView, CView)

}  // namespace

// Row i belongs to module i + 1, here and in the two tables below, so their order must match
// plugin_vtnw_index.
const TCHAR g_arVEXAViewTitles[VEXA_FRAME_MODULE_CNT][VEXA_VIEW_TEXT_LEN] = {u"RECORD NORMAL", u"RECORD FORM",
                                                                             u"PLAIN"};
const TCHAR g_arVEXAViewCodes[VEXA_FRAME_MODULE_CNT][VEXA_VIEW_TEXT_LEN] = {u"test.record.normal",
                                                                            u"test.record.form", u"test.plain"};
// The text "lotto;plain" creates modules 1 and 3 and passes over 2.
const char* const g_arVEXAModuleKeys[VEXA_FRAME_MODULE_CNT] = {"lotto", "label", "plain"};

CRuntimeClass* VEXA_FrameViewClass(int id) {
  switch (id) {
    case VEXA_VIEW_RECORD_NORMAL: return RUNTIME_CLASS(CRecordNormalView);
    case VEXA_VIEW_RECORD_FORM: return RUNTIME_CLASS(CRecordFormView);
    case VEXA_VIEW_PLAIN: return RUNTIME_CLASS(CPlainView);
    // Null makes VEXA_Create return FALSE before any window is made.
    default: return nullptr;
  }
}
