// The shop item view's resources: toolbar 2200 and context menu 205.
#include <iterator>

#include "platform/sys/resources.h"
#include "platform/ui/menu.h"
#include "shop_view.h"

namespace orlesk {
namespace {

using platform::ui::MenuItemTemplate;
using platform::ui::MenuTemplate;

// Toolbar 2200 (version 1, 32 x 32 buttons, item count, then the ids; 0 is a
// separator).
const WORD kToolBar[] = {1, 32, 32, 13, 987, 542, 787, 57603, 642, 0, 616, 481, 557, 597, 670, 0, 572};
static_assert(std::size(kToolBar) == 4 + 13, "the toolbar's item count");
const platform::ResourceRegistration kToolBarResource(RT_TOOLBAR, MAKEINTRESOURCE(kShopToolBarResource), kToolBar,
                                                      sizeof kToolBar);

// Menu 205: the column header's menu and the two (empty) body menus.
const MenuItemTemplate kContextItems[] = {
    {MF_POPUP, 0, u"1-left Header"},
    {MF_STRING, kShopCmdHideColumn, u"Hide Column"},
    {MF_STRING | MF_END, kShopCmdShowColumns, u"Show All Hiden Columns"},
    {MF_POPUP, 0, u"1-left body"},
    {MF_SEPARATOR | MF_END, 0, nullptr},
    {MF_POPUP | MF_END, 0, u"1-right body"},
    {MF_SEPARATOR | MF_END, 0, nullptr},
};
const MenuTemplate kContextMenu = {kContextItems, static_cast<UINT>(std::size(kContextItems))};
const platform::ResourceRegistration kContextMenuResource(RT_MENU, MAKEINTRESOURCE(kShopContextMenu), &kContextMenu,
                                                          sizeof kContextMenu);

}  // namespace
}  // namespace orlesk
