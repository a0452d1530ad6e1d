// The issue list view's resources: toolbar 6000 and the context menu 1000
// (the column header's and the rows' pop-ups of the left and right panes;
// their texts are shown as they stand here).
#include <iterator>

#include "issue_view.h"
#include "platform/sys/resources.h"
#include "platform/ui/menu.h"

namespace olvesk {
namespace {

using platform::ui::MenuItemTemplate;
using platform::ui::MenuTemplate;

// Toolbar 6000 (version 1, 16 x 16 buttons, item count, then the ids; 0 is a
// separator).
const WORD kToolBar[] = {1,   16,  16,  27,  987, 836, 542, 57601, 57603, 0,   57634, 352, 557, 541, 720, 0,
                         787, 481, 470, 394, 678, 0,   683, 267,   899,   434, 617,   0,   597, 670, 572};
static_assert(std::size(kToolBar) == 4 + 27, "the toolbar's item count");
const platform::ResourceRegistration kToolBarRes(RT_TOOLBAR, MAKEINTRESOURCE(olvesk::kToolBarResource), kToolBar,
                                                 sizeof kToolBar);

// Menu 1000: 0 the header's, 1 the project list's rows, 2 the issue list's
// header, 3 the summary list's rows.
const MenuItemTemplate kContextItems[] = {
    {MF_POPUP, 0, u"1-left Header"},
    {MF_STRING, kCmdHideColumn, u"Hide Column"},
    {MF_STRING | MF_END, kCmdShowColumns, u"Show All Hiden Columns"},
    {MF_POPUP, 0, u"1-left body"},
    {MF_STRING, 10006, u"Add new"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 32782, u"Copy"},
    {MF_STRING, 10005, u"Pass"},
    {MF_STRING, 10007, u"Delete"},
    {MF_STRING, 10008, u"Past"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, 10009, u"Print this"},
    {MF_POPUP, 0, u"1-right Header"},
    {MF_STRING, kCmdHideColumn, u"Hide Column"},
    {MF_STRING | MF_END, kCmdShowColumns, u"Show All Hiden Columns"},
    {MF_POPUP | MF_END, 0, u"1-right body"},
    {MF_STRING, 10010, u"Edit"},
    {MF_STRING, 10012, u"Add new"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, 10013, u"Cut"},
    {MF_STRING, kCmdCopy, u"Copy"},
    {MF_STRING, 10011, u"Past"},
    {MF_STRING, kCmdDelete, u"Delete"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, 10014, u"Print this"},
};
const MenuTemplate kContextMenuTemplate = {kContextItems, static_cast<UINT>(std::size(kContextItems))};
const platform::ResourceRegistration kContextMenuRes(RT_MENU, MAKEINTRESOURCE(kContextMenu), &kContextMenuTemplate,
                                                     sizeof kContextMenuTemplate);

}  // namespace
}  // namespace olvesk
