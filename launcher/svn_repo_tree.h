#pragma once
// The folders behind the Subversion page's repository tree.
//
// The tree shows the folders under the page's root one to three levels deep.
// A row's folder is the root and the row's repository path ('/'-joined tree
// names, such as "team/proj"), each tree name one plain path part
// (CSVNServerDlg::IsPlainPathPart): a name with '/', '\', "..", a quote or a
// control character never reaches the disk.
//
// Listing rules of a scan: entries whose name starts with '.' are hidden and
// skipped; files are only counted; folders named "_conf", "_backup_files",
// "cvs" or ".svn" (any letter case) are skipped, and so are symbolic links to
// folders (a link could lead out of the root or round in a circle).
//
// Deleting stays inside the root and follows no link: a link found inside a
// deleted folder is removed itself, its target is left alone; a row folder
// that is a link, or whose real place is outside the root, is not touched.
#include <functional>
#include <string>
#include <vector>

#include "platform/base/types.h"

namespace svn_tree {

// The sub-folders of `folder` a scan shows, in listing order; *seen gets the
// number of folders and files looked at (hidden entries not counted).
// False when the folder cannot be read.
bool ListTreeFolders(const std::u16string& folder, std::vector<std::u16string>* names, int* seen);

// True when `name` may be a tree name (one plain path part, at most 255 bytes).
bool IsTreeName(const std::u16string& name);

// The folder of a repository path under `root` (system form, '\' between the
// parts); empty when the path is empty or a part is not a tree name.
std::u16string RowFolder(const std::u16string& root, const std::u16string& repoPath);

// Where `folder` stands against `root`, both in system form.
enum class Place {
  kInside,   // a real folder strictly below the root, reached through no link
  kMissing,  // nothing of that name
  kLink,     // the folder or one of its parents below the root is a symbolic link
  kOutside,  // not below the root (or the root itself)
};
Place FolderPlace(const std::u16string& root, const std::u16string& folder);

// Log sink of the deletion: one entry a call.
using LogSink = std::function<void(const std::u16string&)>;

// Empties `folder` (system form, which must be kInside `root`): every file
// and link is deleted (logged with " *(File Deleted)*\r\n"), every sub-folder
// emptied and removed (" *(Delete Folder)*\r\n"); with `removeFolder` the folder
// itself is removed at the end. The first entry that cannot be deleted logs
// "**Failed to delete file**\r\n" or "**Failed to delete folder**\r\n" and ends
// the walk. 1 when everything was deleted, 0 otherwise (also for a folder
// that is not kInside: nothing is touched then).
int DeleteFolderTree(const std::u16string& root, const std::u16string& folder, bool removeFolder,
                     const LogSink& log);

}  // namespace svn_tree
