// The editor with its canvas: created and laid out with the dialog, a reload
// of a picture drawn on it, the zoom reaching canvas and rulers, the tracker
// reports reaching the dialog, the nine-patch switch and a nine-patch save
// from the canvas read back from its file.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cstring>
#include <filesystem>
#include <string>

#include "app_run_setting.h"
#include "event_spin.h"
#include "message_boxes.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/kits/ximage.h"
#include "platform/sys/registry.h"
#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "png9_editor_dlg.h"
#include "ruler_wnd.h"
#include "test_env.h"
#include "ui_nine_patch.h"
#include "ui_res_records.h"
#include "window_shot.h"
#include "ximage_view.h"

namespace {

using korvath::testing::ColourAt;
using korvath::testing::GrabImage;
using korvath::testing::MessageBoxes;
using korvath::testing::Spin;

// Each test starts with a fresh temp folder, zeroed settings and a created dialog of 1200 x 700
// that SetUp does not show. The tests write pictures into the folder, hand a path to SetDocPath
// and let Refresh(0) load it into the canvas. Checks that need painting or the focus call
// ShowWindow first and then let the event loop run.
class EditorCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    dir_ = korvath::testing::MakeTempDir("editor-canvas");
    // Redirected before the dialog is constructed, so that its registry access lands in this
    // test's folder and not in a store shared between tests.
    platform::SetRegistryFileForTesting(dir_ + "/registry.db");
    // settings_ has no initialiser of its own. It is zeroed before its address goes to the dialog,
    // and as a fixture member it outlives dlg_.
    std::memset(&settings_, 0, sizeof settings_);
    // The launcher's order: constructor without parent, program folder, converter, Create.
    dlg_ = new CPng9EditorDlg(nullptr, nullptr, &settings_, nullptr);
    // The trailing slash matters: the converter path below is made by plain concatenation.
    const std::u16string exe = U16(dir_ + "/");
    dlg_->SetExeDir(exe.c_str());
    dlg_->SetPdfConvertorPath((exe + u"wkhtmltopdf.exe").c_str());
    // A failed ASSERT in SetUp keeps the test body from running, but TearDown still runs.
    ASSERT_TRUE(dlg_->Create(nullptr));
    dlg_->MoveWindow(0, 0, 1200, 700, TRUE);
  }
  void TearDown() override {
    // The dialog goes while the registry is still redirected, so its destructor cannot touch the
    // default one. dlg_ starts as null, so the delete also holds when SetUp stopped early.
    delete dlg_;
    platform::SetRegistryFileForTesting("");
  }
  // Widens byte by byte, which is right for ASCII only; the folder and the file names have to keep
  // to that.
  static std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }
  std::u16string P(const std::string& name) const { return U16(dir_ + "/" + name); }
  // A w x h picture: red left half, blue right half.
  void WritePicture(const std::string& name, int w, int h) const {
    QImage image(w, h, QImage::Format_ARGB32);
    // With w = 60, columns 0 to 29 are red and 30 to 59 blue. The division rounds down, so an odd
    // width gives its middle column to blue.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) image.setPixelColor(x, y, x < w / 2 ? QColor(255, 0, 0) : QColor(0, 0, 255));
    ASSERT_TRUE(image.save(QString::fromStdString(dir_ + "/" + name)));
  }
  CxImageView* View() const { return dlg_->GetImageView(); }
  std::u16string LogText() const {
    return platform::ui::GetWindowTextString(::GetDlgItem(dlg_->m_hWnd, IDC_PNG9_LOG_EDIT));
  }
  // The cast is unchecked, so id has to be one of the two ruler ids.
  CRulerWnd* Ruler(int id) const { return static_cast<CRulerWnd*>(CWnd::FromHandle(::GetDlgItem(dlg_->m_hWnd, id))); }

  std::string dir_;
  app_run_setting_s settings_;
  CPng9EditorDlg* dlg_ = nullptr;
};

TEST_F(EditorCanvasTest, TheCanvasIsCreatedWithTheDialogAndLaidOutBesideTheRulers) {
  CxImageView* view = View();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(::IsWindow(view->m_hWnd));
  EXPECT_EQ(::GetDlgItem(dlg_->m_hWnd, IDC_PNG9_CANVAS), view->m_hWnd);
  EXPECT_EQ(::GetParent(view->m_hWnd), dlg_->m_hWnd);
  // This reads the canvas's own style bit, which can be set although the dialog around it has not
  // been shown.
  EXPECT_TRUE(view->GetStyle() & WS_VISIBLE);
  TCHAR cls[64] = {};
  ::GetClassName(view->m_hWnd, cls, 64);
  EXPECT_EQ(std::u16string(cls), u"CXIMAGE_VIEW");

  CRect client;
  dlg_->GetClientRect(&client);
  const int tp = dlg_->GetTrackerPos();
  CRect rc;
  view->GetWindowRect(&rc);
  // GetWindowRect answers in screen coordinates; the expected numbers are in the dialog's client
  // area.
  dlg_->ScreenToClient(&rc);
  // The splitter position is the canvas's right edge. The 25 pixels on the left and 72 on top
  // leave room for the rulers and what lies above them, and 3 pixels stay free at the bottom.
  EXPECT_EQ(rc, CRect(25, 72, tp, static_cast<int>(client.Height()) - 3));
  CRect h, v;
  ::GetWindowRect(::GetDlgItem(dlg_->m_hWnd, IDC_PNG9_HRULER), &h);
  ::GetWindowRect(::GetDlgItem(dlg_->m_hWnd, IDC_PNG9_VRULER), &v);
  dlg_->ScreenToClient(&h);
  dlg_->ScreenToClient(&v);
  // The rulers touch the canvas without a gap: the horizontal one spans its width and ends at its
  // top, the vertical one ends at its left edge.
  EXPECT_EQ(h.left, rc.left);
  EXPECT_EQ(h.right, rc.right);
  EXPECT_EQ(h.bottom, rc.top);
  EXPECT_EQ(v.right, rc.left);

  // Moving the splitter moves the canvas with it.
  dlg_->SetTrackerPos(400);
  // Read without running the event loop, so SetTrackerPos has to lay out the canvas before it
  // returns.
  view->GetWindowRect(&rc);
  dlg_->ScreenToClient(&rc);
  EXPECT_EQ(rc.right, 400);
}

TEST_F(EditorCanvasTest, AReloadedPictureIsDrawnOnTheShownCanvas) {
  WritePicture("shot.png", 60, 40);
  dlg_->SetDocPath(P("shot.png").c_str());
  dlg_->Refresh(0);
  int w = 0, h = 0;
  // Refresh has to have loaded the picture by the time it returns, as no events are processed in
  // between.
  View()->GetImageSize(&w, &h);
  EXPECT_EQ(w, 60);
  EXPECT_EQ(h, 40);
  dlg_->ShowWindow(SW_SHOW);
  // The shown window is painted from the event loop; a grab without this could miss the picture.
  Spin(50);
  const QImage shot = GrabImage(View()->m_hWnd);
  ASSERT_FALSE(shot.isNull());
  // The picture is drawn from the canvas's top left corner at one screen pixel per picture pixel,
  // so the colours change at x = 30: 25 is still red, 35 already blue.
  EXPECT_EQ(ColourAt(shot, 5, 5), RGB(255, 0, 0));
  EXPECT_EQ(ColourAt(shot, 25, 35), RGB(255, 0, 0));
  EXPECT_EQ(ColourAt(shot, 35, 5), RGB(0, 0, 255));
  EXPECT_EQ(ColourAt(shot, 55, 35), RGB(0, 0, 255));
  EXPECT_NE(ColourAt(shot, 100, 100), RGB(0, 0, 255));  // beyond the picture

  // A missing path keeps what is shown.
  dlg_->SetDocPath(P("missing.png").c_str());
  dlg_->Refresh(0);
  View()->GetImageSize(&w, &h);
  EXPECT_EQ(w, 60);
}

TEST_F(EditorCanvasTest, ZoomCommandsReachTheCanvasAndTheRulers) {
  WritePicture("zoom.png", 60, 40);
  dlg_->SetDocPath(P("zoom.png").c_str());
  dlg_->Refresh(0);
  auto* zoom = static_cast<CXTPControlComboBox*>(dlg_->FindToolbarControl(IDC_PNG9_TB_ZOOM));
  ASSERT_NE(zoom, nullptr);

  // With no list entry selected, the command has to take the zoom from the edit text.
  zoom->SetCurSel(-1);
  zoom->SetEditText(u"200");
  ASSERT_TRUE(dlg_->RouteCommand(IDC_PNG9_TB_ZOOM, 0));
  EXPECT_DOUBLE_EQ(View()->GetZoomFactor(), 2.0);
  EXPECT_DOUBLE_EQ(Ruler(IDC_PNG9_HRULER)->GetZoom(), 2.0);
  EXPECT_DOUBLE_EQ(Ruler(IDC_PNG9_VRULER)->GetZoom(), 2.0);
  // The dialog keeps the zoom as a whole percentage, canvas and rulers as a factor: 200 against
  // 2.0.
  EXPECT_EQ(dlg_->m_nZoomFactor, 200);
  dlg_->ShowWindow(SW_SHOW);
  Spin(50);
  const QImage shot = GrabImage(View()->m_hWnd);
  EXPECT_EQ(ColourAt(shot, 110, 70), RGB(0, 0, 255));  // (55, 35) of the picture at zoom 2

  // Outside 10..1000 the combo changes nothing.
  for (const char16_t* text : {u"9", u"1001", u"abc"}) {
    // 9 and 1001 lie one step outside the limits and abc is no number. The 2.0 set above is what
    // has to survive.
    zoom->SetEditText(text);
    dlg_->RouteCommand(IDC_PNG9_TB_ZOOM, 0);
    EXPECT_DOUBLE_EQ(View()->GetZoomFactor(), 2.0) << std::string(text, text + 1);
  }
  // Return in the combo's edit: 11..1000.
  EXPECT_FALSE(dlg_->ApplyZoomText(u"10"));
  EXPECT_DOUBLE_EQ(View()->GetZoomFactor(), 2.0);
  EXPECT_TRUE(dlg_->ApplyZoomText(u"11"));
  EXPECT_DOUBLE_EQ(View()->GetZoomFactor(), 0.11);

  // The canvas's own zoom (Ctrl and the wheel) comes back into the combo.
  View()->SetZoomFactor(1.0, FALSE);
  EXPECT_TRUE(View()->OnMouseWheel(MK_CONTROL, -120, CPoint(10, 10)));  // three lines up: +30 %
  // A negative wheel delta enlarges here. The three steps start from the 1.0 set just above, and
  // the dialog gets 1.3 back as 130.
  EXPECT_DOUBLE_EQ(View()->GetZoomFactor(), 1.3);
  EXPECT_EQ(dlg_->m_nZoomFactor, 130);
  EXPECT_EQ(std::u16string(zoom->GetEditText().GetString()), u"130");
}

TEST_F(EditorCanvasTest, TrackerMovesReachTheDialogAndChangeTheControl) {
  WritePicture("ui.png", 300, 200);
  dlg_->SetDocPath(P("ui.png").c_str());
  dlg_->Refresh(0);
  CxImageView* view = View();
  // Built from the outside in: package 1, scene 1 in it, group 1 in that. The control then names
  // all three numbers.
  view->AddNewUICtrlPkg(1);
  view->AddNewUIScene(1, 1, u"Main", 0, 0, 300, 200);
  view->AddNewUIGroup(1, 1, 1, u"Page", 0, 0, 300, 200);
  ui_res_info_s* ok = view->AddNewUICtrl(12, 1, 1, 1, 0, u"OK", u"Button", u"m_ok", 20, 20, 40, 20);
  ASSERT_NE(ok, nullptr);
  // Matches the position and size given above: 20 + 40 = 60 and 20 + 20 = 40. The later
  // expectations count from these edges.
  ok->rect = RECT{20, 20, 60, 40};
  view->GetGroupObj(1, 1, 1, TRUE);
  // Ties the tracker to the control, so that the moves below have something to change.
  view->SetTrackerPos(ok, ok->title, ok->rect, FALSE);

  // MoveTracker with the resize flag: the canvas moves the rect, the dialog takes pos and size from it.
  ASSERT_EQ(view->MoveTracker(3, 0, TRUE, FALSE, nullptr, TRUE), 1);
  // Only the right edge moves, 60 + 3 = 63, so the width becomes 63 - 20 = 43 and the position
  // stays.
  EXPECT_EQ(ok->rect.right, 63);
  EXPECT_EQ(ok->pos.x, 20);
  EXPECT_EQ(ok->size.cx, 43);
  EXPECT_EQ(ok->size_orig.cx, 43);

  // The arrow keys through the dialog's key filter, with control editing on and the canvas focused.
  dlg_->ShowWindow(SW_SHOW);
  dlg_->m_bUICtrlEditing = TRUE;
  ::SetForegroundWindow(dlg_->m_hWnd);
  ::SetFocus(view->m_hWnd);
  Spin(50, [&] { return ::GetFocus() == view->m_hWnd; });
  ASSERT_EQ(::GetFocus(), view->m_hWnd);
  // The message is built by hand and given straight to the filter. TRUE means it was consumed; one
  // key press moves the control down by one pixel and leaves its height alone.
  MSG msg{view->m_hWnd, WM_KEYDOWN, VK_DOWN, 0, 0, {0, 0}};
  EXPECT_TRUE(dlg_->PreTranslateMessage(&msg));
  EXPECT_EQ(ok->pos.y, 21);
  EXPECT_EQ(ok->pos_orig.y, 21);
  EXPECT_EQ(ok->rect.bottom, 41);
  EXPECT_EQ(ok->size.cy, 20);

  // A press on the control selects it; the report keeps its rect.
  ::SendMessage(view->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(30, 30));
  ::SendMessage(view->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));
  ::SendMessage(view->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(30, 30));
  // The press at (30, 30) lies inside the rect, now 20, 21 to 63, 41, and is released on the same
  // spot, so nothing may move.
  EXPECT_EQ(ok->pos.x, 20);
  EXPECT_EQ(ok->pos.y, 21);
  EXPECT_EQ(ok->size.cx, 43);

  // A control squeezed under 3 pixels is left as it was, and the log says so.
  const RECT before = ok->rect;
  // The last four numbers are left, top, right and bottom: 52 - 50 = 2 pixels wide but 40 high.
  // One short side is enough for a refusal.
  CPng9EditorDlg::callback_tracker_wnd_resized(dlg_, 1, ok, 0, 1.0, 50, 50, 52, 90);
  EXPECT_EQ(ok->rect.left, before.left);
  EXPECT_EQ(ok->size.cx, 43);
  Spin(20);
  EXPECT_NE(LogText().find(u" >> UI MODIFY SKIPPED*****"), std::u16string::npos);

  // A background control changes no field.
  ui_res_info_s* bg = view->AddNewUICtrl(1, 1, 1, 1, 0, u"BG", u"Background", u"m_bg", 0, 0, 300, 200);
  ASSERT_NE(bg, nullptr);
  // 90 x 90 is well above the size limit, so it is the control's type that stops the change.
  CPng9EditorDlg::callback_tracker_wnd_resized(dlg_, 1, bg, 0, 1.0, 10, 10, 100, 100);
  EXPECT_EQ(bg->size.cx, 300);
}

TEST_F(EditorCanvasTest, TheNinePatchSwitchFollowsTheFileAndTheCommand) {
  EXPECT_TRUE(CPng9EditorDlg::HasCommandRoute(822));
  EXPECT_TRUE(CPng9EditorDlg::HasUpdateRoute(822));
  // Both files hold the same unframed pixels, so the name ending in .9.png is what turns the
  // switch on.
  WritePicture("btn_n.9.png", 10, 10);
  WritePicture("btn_n.png", 10, 10);
  dlg_->SetDocPath(P("btn_n.9.png").c_str());
  dlg_->Refresh(0);
  EXPECT_TRUE(dlg_->IsNinePatchOn());
  CXTPControl* button = dlg_->FindToolbarControl(822);
  ASSERT_NE(button, nullptr);
  // The toolbar may hold either kind of control here, and GetChecked has to be called on the
  // matching class.
  auto checked = [button] {
    if (button->GetType() == xtpControlCheckBox) return static_cast<CXTPControlCheckBox*>(button)->GetChecked();
    return static_cast<CXTPControlButton*>(button)->GetChecked();
  };
  CCmdUI ui(822, button);
  ASSERT_TRUE(dlg_->RouteUpdate(822, &ui));
  EXPECT_TRUE(checked());
  ASSERT_TRUE(dlg_->RouteCommand(822, 0));
  EXPECT_FALSE(dlg_->IsNinePatchOn());
  // The command changes the dialog's state; the update handler carries it to the button, so it
  // runs before the button is looked at.
  dlg_->RouteUpdate(822, &ui);
  EXPECT_FALSE(checked());
  dlg_->RouteCommand(822, 0);
  EXPECT_TRUE(dlg_->IsNinePatchOn());
  dlg_->SetDocPath(P("btn_n.png").c_str());
  // The switch was just turned on by command, and loading a plain file still turns it off.
  dlg_->Refresh(0);
  EXPECT_FALSE(dlg_->IsNinePatchOn());
}

TEST_F(EditorCanvasTest, NinePatchSaveFromTheCanvasReadsBackAsTheTracker) {
  WritePicture("x.png", 20, 16);
  dlg_->SetDocPath(P("x.png").c_str());
  dlg_->Refresh(0);
  // Left, top, width and height, with no control attached: 5 + 8 = 13 and 4 + 6 = 10.
  View()->SetTrackerPos(nullptr, nullptr, 5, 4, 8, 6, FALSE);  // padding (5, 4, 13, 10)

  MessageBoxes boxes;
  boxes.answer = IDNO;
  EXPECT_EQ(dlg_->SaveTo9PNG(3, 0), 0);  // No to the question: nothing written
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/x.9.png"));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, u"QUESTION");
  EXPECT_EQ(boxes.shown[0].text,
            u"Save current image to 9-patch PNG?\n-------------------\nFile Name : x.png --> x.9.png \n **(New file "
            u"will be created)**\nFull Path = " +
                P("x.9.png") + u"\n-------------------\nInner image size = 20x16\nPadding Rect = 5, 4, 8x6");

  boxes.answer = IDYES;
  // Cleared so that index 0 is again the question and index 1 the result.
  boxes.shown.clear();
  ASSERT_TRUE(dlg_->RouteCommand(488, 0));  // Center Aligned
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[1].caption, u"Saved");
  // rfind with start 0 can match at the very beginning only, which makes it a prefix test.
  EXPECT_EQ(boxes.shown[1].text.rfind(u"Successfully Saved.", 0), 0u);

  CxImage framed;
  ASSERT_TRUE(framed.Load(P("x.9.png").c_str(), CXIMAGE_FORMAT_PNG));
  // The nine-patch frame adds one pixel on each side: 20 + 2 and 16 + 2.
  EXPECT_EQ(framed.GetWidth(), 22u);
  EXPECT_EQ(framed.GetHeight(), 18u);
  CxImage inner;
  StartEnd_t sx{}, sy{};
  RECT content{};
  BYTE hb = 0, vb = 0;
  ASSERT_EQ(GfxImageParse9PatchInfo2(&framed, &inner, nullptr, 1, &sx, &sy, &content, &hb, &vb, 1, nullptr, nullptr),
            1);
  // The content rect counts from the inner picture without the frame, so it equals the tracker and
  // is not shifted by one.
  EXPECT_EQ(content.left, 5);
  EXPECT_EQ(content.top, 4);
  EXPECT_EQ(content.right, 13);
  EXPECT_EQ(content.bottom, 10);
  // Command 488 stores 3 for both directions; the vertical value sits four bits higher, 3 x 16 =
  // 0x30. The save with 1 further down gives 1 and 0x10 in the same way.
  EXPECT_EQ(hb, 3);
  EXPECT_EQ(vb, 0x30);
  ASSERT_EQ(inner.GetWidth(), 20u);
  RGBQUAD left = inner.GetPixelColor(2, 2, true), right = inner.GetPixelColor(17, 13, true);
  EXPECT_EQ(left.rgbRed, 255);
  EXPECT_EQ(left.rgbBlue, 0);
  EXPECT_EQ(right.rgbBlue, 255);
  EXPECT_EQ(right.rgbRed, 0);
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/x.png"));

  // The nine-patch file reopened: the canvas shows its inner picture with the
  // padding as tracker; saving it again keeps the old file as x.9_old.png.
  dlg_->SetDocPath(P("x.9.png").c_str());
  dlg_->Refresh(0);
  EXPECT_EQ(View()->IsNinePatch(), 1);
  int w = 0, h = 0;
  View()->GetImageSize(&w, &h);
  EXPECT_EQ(w, 20);
  const CRect tracker = View()->GetTrackerRect();
  EXPECT_EQ(tracker, CRect(5, 4, 13, 10));
  boxes.shown.clear();
  EXPECT_EQ(dlg_->SaveTo9PNG(1, 0), 1);
  EXPECT_EQ(boxes.shown[0].text.rfind(u"Save current image to 9-patch PNG?\n-------------------\nFile Name : x.9.png "
                                      u"(Current file will be renamed)",
                                      0),
            0u);
  CxImage backup;
  ASSERT_TRUE(backup.Load(P("x.9_old.png").c_str(), CXIMAGE_FORMAT_PNG));
  EXPECT_EQ(backup.GetWidth(), 22u);
  CxImage again;
  ASSERT_TRUE(again.Load(P("x.9.png").c_str(), CXIMAGE_FORMAT_PNG));
  ASSERT_EQ(GfxImageParse9PatchInfo2(&again, nullptr, nullptr, 1, &sx, &sy, &content, &hb, &vb, 0, nullptr, nullptr), 1);
  // The earlier save left 3 here, so 1 shows that x.9.png was written anew.
  EXPECT_EQ(hb, 1);
  EXPECT_EQ(vb, 0x10);
}

}  // namespace
