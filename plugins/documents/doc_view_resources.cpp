// The document approval view's resources: toolbar 2000 with its images,
// context menu 205 and the tab images 1203.
#include <iterator>

#include "doc_view.h"
#include "platform/sys/resources.h"
#include "platform/ui/menu.h"

namespace hestral {
namespace {

using platform::ui::MenuItemTemplate;
using platform::ui::MenuTemplate;

// Toolbar 2000 (version 1, 16 x 16 buttons, item count, then the ids; 0 is a
// separator).
const WORD kToolBar[] = {1, 16, 16, 22, 987, 542, 57603, 57607, 899, 0, 434, 787, 481, 267, 548, 0, 451, 665, 651, 557,
                         715, 0, 560, 597, 670, 572};
static_assert(std::size(kToolBar) == 4 + 22, "the toolbar's item count");
const platform::ResourceRegistration kToolBarResource(RT_TOOLBAR, MAKEINTRESOURCE(kDocToolBarResource), kToolBar,
                                                      sizeof kToolBar);

// Menu 205: the column header's, the folder tree's and the document list's
// context menus (every language refresh fills them again).
const MenuItemTemplate kContextItems[] = {
    {MF_POPUP, 0, u"header"},
    {MF_STRING, 592, u"Hide Column"},
    {MF_STRING | MF_END, 679, u"Show All Hiden Columns"},
    {MF_POPUP, 0, u"folders"},
    {MF_SEPARATOR | MF_END, 0, nullptr},
    {MF_POPUP | MF_END, 0, u"documents"},
    {MF_SEPARATOR | MF_END, 0, nullptr},
};
const MenuTemplate kContextMenu = {kContextItems, static_cast<UINT>(std::size(kContextItems))};
const platform::ResourceRegistration kContextMenuResource(RT_MENU, MAKEINTRESOURCE(kDocContextMenu), &kContextMenu,
                                                          sizeof kContextMenu);

// Images of the right tab control (16 x 16 each, magenta transparent): the
// list and the charts.
const unsigned char kTabImages[] = {
    137, 80, 78, 71, 13, 10, 26, 10, 0, 0, 0, 13, 73, 72, 68, 82, 0, 0, 0, 80, 0, 0, 0, 16, 8, 2, 0, 0, 0, 14, 43,
    111, 150, 0, 0, 0, 83, 73, 68, 65, 84, 120, 218, 99, 248, 207, 240, 127, 68, 33, 134, 17, 234, 97, 131, 130, 3,
    4, 17, 178, 54, 133, 5, 14, 4, 17, 178, 250, 7, 19, 20, 8, 34, 100, 245, 7, 12, 12, 8, 34, 100, 245, 5, 14, 27,
    8, 162, 81, 15, 143, 122, 120, 212, 195, 163, 30, 30, 245, 240, 168, 135, 71, 61, 60, 234, 225, 81, 15, 143,
    122, 152, 22, 30, 30, 237, 45, 13, 91, 4, 0, 239, 105, 251, 10, 72, 238, 62, 3, 0, 0, 0, 0, 73, 69, 78, 68, 174,
    66, 96, 130
};
const platform::ResourceRegistration kTabImagesResource(RT_BITMAP, MAKEINTRESOURCE(kDocTabImages), kTabImages,
                                                        sizeof kTabImages);

}  // namespace
}  // namespace hestral
