// Save and delete results on the report, grid and track controls, the delete
// posts of their chosen rows, and the group-node reader (business_results.h).
#include "business_results.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "business_call.h"
#include "my_grid_ctrl.h"
#include "my_report_ctrl.h"
#include "my_track_ctrl.h"
#include "platform/base/codepage.h"
#include "platform/kits/ado/com.h"

namespace {

using kv_business::ResultEntry;

// The result list of a save or delete reply, split; empty for a reply that
// is no XML or has none.
std::vector<ResultEntry> ResultEntries(const char* reply) {
  if (!reply) return {};
  const kv_business::SaveReply saved = kv_business::ReadSaveReply(reply, std::strlen(reply));
  if (!saved.parsed || saved.results.empty()) return {};
  return kv_business::SplitResultList(saved.results);
}

CMyReportRecordBase* RecordAt(CXTPReportControl* control, long index) {
  CXTPReportRows* rows = control->GetRows();
  if (index < 0 || index >= rows->GetCount()) return nullptr;
  CXTPReportRow* row = rows->GetAt(static_cast<int>(index));
  return row ? dynamic_cast<CMyReportRecordBase*>(row->GetRecord()) : nullptr;
}

int ApplySaveToRows(CXTPReportControl* control, const char* reply, int itemColumn, int textColumn,
                    int clearColumn) {
  const std::vector<ResultEntry> entries = ResultEntries(reply);
  if (entries.empty()) return 0;
  int count = 0;
  for (const ResultEntry& e : entries) {
    if (e.item <= 0) continue;
    ++count;
    if (!control) continue;
    CMyReportRecordBase* record = RecordAt(control, e.row);
    if (!record) continue;
    record->SetNumberValue(itemColumn, static_cast<int>(e.item));
    if (textColumn >= 0) record->SetTextValue(textColumn, e.text.c_str());
    if (clearColumn >= 0) record->SetTextValue(clearColumn, u"");
    record->SetModified(0, 0, 0);
  }
  if (control) control->RedrawControl();
  return count;
}

// Row indexes (0 or more) of the entries the server confirmed.
std::vector<long> ConfirmedRows(const std::vector<ResultEntry>& entries) {
  std::vector<long> rows;
  for (const ResultEntry& e : entries)
    if (e.item > 0 && e.row >= 0) rows.push_back(e.row);
  return rows;
}

// A cell value as a number of the given type; 0 when it does not convert.
long long VariantNumber(const CBCGPGridItem* item, VARTYPE vt) {
  if (!item) return 0;
  _variant_t out;
  if (FAILED(VariantChangeType(&out, &item->GetValue(), 0, vt))) return 0;
  return vt == VT_UI4 ? static_cast<long long>(out.ulVal) : static_cast<long long>(out.lVal);
}

// One row of a delete post.
struct DeleteRow {
  int row;    // "in_row"
  int64_t key;  // "in_pk": an int of the report and track, an unsigned 32-bit cell of the grid
  int extra;  // "in_co" (report, grid) or "in_grp" (track)
  int project;
};

// Posts the rows as a delete and hands the reply to `apply`; 0 (nothing sent)
// without rows.
int PostDelete(const char* url, const login_info_s* login, const std::vector<DeleteRow>& rows,
               const char* extraName, const std::function<int(const char*)>& apply) {
  if (rows.empty()) return 0;
  kv_business::FormRequest form;
  form.Begin(login);
  form.SaveKeys(4);
  int n = 0;
  for (const DeleteRow& r : rows) {
    ++n;
    form.IntAt("in_row_%d", n, r.row);
    if (r.key >= 0 && r.key > INT32_MAX)
      form.ULongAt("in_pk_%d", n, static_cast<ULONG>(r.key));
    else
      form.IntAt("in_pk_%d", n, static_cast<int>(r.key));
    form.IntAt(extraName, n, r.extra);
    form.IntAt("in_prj_%d", n, r.project);
  }
  form.Int("in_cnt", n);
  kv_business::PostedReply reply;
  form.Post(&reply, url, kv_business::kSaveTimeoutMs);
  return reply.body ? apply(reply.body) : 0;
}

void WriteOut(int* outDeleted, int* outSecond, int count) {
  if (outDeleted) *outDeleted = count;
  if (outSecond) *outSecond = 0;
}

bool NoUrl(const char* url) { return !url || !*url; }

// A block's key: the booking data of the framework's blocks, else the
// block's item data (plain blocks of FillTimeSchedule).
DWORD_PTR BlockKey(const CXTPTrackBlock* block) {
  if (const auto* ex = dynamic_cast<const CXTPTrackBlockEx*>(block)) return ex->m_dwData;
  return block->GetItemData();
}

// Every track cell of the rows with its record.
template <typename Fn>
void ForEachLane(CMyTrackCtrl* track, int column, Fn fn) {
  CXTPReportRows* rows = track->GetRows();
  for (int r = 0; r < rows->GetCount(); ++r) {
    auto* record = rows->GetAt(r) ? dynamic_cast<CMyReportRecordBase*>(rows->GetAt(r)->GetRecord()) : nullptr;
    if (!record) continue;
    if (column >= 0) {
      if (CXTPTrackControlItem* lane = record->GetTrackControlItem(column)) fn(record, lane);
      continue;
    }
    for (int c = 0; c < record->GetItemCount(); ++c)
      if (CXTPTrackControlItem* lane = record->GetTrackControlItem(c)) fn(record, lane);
  }
}

}  // namespace

// ---- save results

int GfxParseSaveResultXMLWithReport(CMyReportCtrl* report, const char* reply, int itemColumn, int textColumn,
                                    int clearColumn) {
  try {
    return ApplySaveToRows(report, reply, itemColumn, textColumn, clearColumn);
  } catch (...) {
    return 0;
  }
}

int GfxParseSaveResultXMLWithTrack(CMyTrackCtrl* track, const char* reply, int itemColumn, int textColumn,
                                   int clearColumn) {
  try {
    return ApplySaveToRows(track, reply, itemColumn, textColumn, clearColumn);
  } catch (...) {
    return 0;
  }
}

int GfxParseSaveResultXMLWithGrid(CMyGridCtrl* grid, const char* reply, int itemColumn, int textColumn,
                                  int clearColumn) {
  try {
    const std::vector<ResultEntry> entries = ResultEntries(reply);
    if (entries.empty()) return 0;
    int count = 0;
    for (const ResultEntry& e : entries) {
      if (e.item <= 0 || !grid || e.row < 0 || e.row >= grid->GetRowCount()) continue;
      CBCGPGridRow* row = grid->GetRow(static_cast<int>(e.row));
      CBCGPGridItem* item = row ? row->GetItem(itemColumn) : nullptr;
      if (!item) continue;
      ++count;
      item->SetValue(_variant_t(static_cast<long>(e.item), VT_I4), FALSE);
      if (textColumn >= 0)
        if (CBCGPGridItem* text = row->GetItem(textColumn)) text->SetValue(_variant_t(e.text.c_str()), FALSE);
      if (clearColumn >= 0)
        if (CBCGPGridItem* clear = row->GetItem(clearColumn)) clear->SetValue(_variant_t(u""), FALSE);
      row->SetModified(FALSE);
    }
    if (grid && grid->GetSafeHwnd()) grid->Invalidate();
    return count;
  } catch (...) {
    return 0;
  }
}

// ---- delete results

int GfxParseDeleteResultXMLWithReport(CMyReportCtrl* report, const char* reply) {
  try {
    std::vector<long> rows = ConfirmedRows(ResultEntries(reply));
    if (rows.empty()) return 0;
    std::sort(rows.begin(), rows.end(), std::greater<long>());
    if (report) {
      for (long index : rows)
        if (CMyReportRecordBase* record = RecordAt(report, index)) record->SetVisible(FALSE);
      report->RedrawControl();
      report->Populate();
    }
    return static_cast<int>(rows.size());
  } catch (...) {
    return 0;
  }
}

int GfxParseDeleteResultXMLWithGrid(CMyGridCtrl* grid, const char* reply) {
  try {
    std::vector<long> rows = ConfirmedRows(ResultEntries(reply));
    if (rows.empty()) return 0;
    std::sort(rows.begin(), rows.end(), std::greater<long>());
    if (grid) {
      long last = -1;
      for (long index : rows) {
        if (index == last) continue;  // a row named twice goes once
        last = index;
        if (index < grid->GetRowCount()) grid->RemoveRow(static_cast<int>(index), TRUE);
      }
      if (grid->GetSafeHwnd()) grid->Invalidate();
    }
    return static_cast<int>(rows.size());
  } catch (...) {
    return 0;
  }
}

int GfxParseDeleteResultXMLWithTrack(CMyTrackCtrl* track, const char* reply, int column) {
  try {
    const std::vector<ResultEntry> entries = ResultEntries(reply);
    if (entries.empty()) return 0;
    std::set<DWORD_PTR> keys;
    int count = 0;
    for (const ResultEntry& e : entries) {
      if (e.item <= 0 || e.row < 0) continue;
      ++count;
      keys.insert(static_cast<DWORD_PTR>(e.item));
    }
    if (track && count > 0) {
      ForEachLane(track, column, [&](CMyReportRecordBase*, CXTPTrackControlItem* lane) {
        for (int i = lane->GetBlockCount() - 1; i >= 0; --i) {
          const DWORD_PTR key = BlockKey(lane->GetBlock(i));
          if (key != 0 && keys.count(key)) lane->RemoveBlock(i);
        }
      });
      track->RedrawControl();
    }
    return count;
  } catch (...) {
    return 0;
  }
}

// ---- delete posts

int GfxDeleteReportItemsFromServer(CMyReportCtrl* report, const char* url, const login_info_s* login,
                                   int keyColumn, int projectColumn, int /*unused*/, int* outDeleted,
                                   int* outSecond) {
  WriteOut(outDeleted, outSecond, 0);
  if (!report || NoUrl(url)) return 0;
  try {
    std::vector<DeleteRow> rows;
    const int company = login ? static_cast<int>(login->com_idx) : 0;
    CXTPReportRows* shown = report->GetRows();
    for (int i = 0; i < shown->GetCount(); ++i) {
      CXTPReportRow* row = shown->GetAt(i);
      auto* record = row ? dynamic_cast<CMyReportRecordBase*>(row->GetRecord()) : nullptr;
      if (!record || !row->IsSelected()) continue;
      const int key = static_cast<int>(record->GetNumberValue(keyColumn));
      if (key == 0) continue;
      const int project = projectColumn >= 0 ? static_cast<int>(record->GetNumberValue(projectColumn)) : 0;
      rows.push_back({i, key, company, project});
    }
    const int count = PostDelete(url, login, rows, "in_co_%d", [&](const char* body) {
      return GfxParseDeleteResultXMLWithReport(report, body);
    });
    WriteOut(outDeleted, outSecond, count);
    return count;
  } catch (...) {
    return 0;
  }
}

int GfxDeleteGridItemsFromServer(CMyGridCtrl* grid, const char* url, const login_info_s* login, int keyColumn,
                                 int projectColumn, int /*unused*/, int* outDeleted, int* outSecond) {
  WriteOut(outDeleted, outSecond, 0);
  if (!grid || NoUrl(url)) return 0;
  try {
    std::vector<DeleteRow> rows;
    const int company = login ? static_cast<int>(login->com_idx) : 0;
    for (int i = 0; i < grid->GetRowCount(); ++i) {
      CBCGPGridRow* row = grid->GetRow(i);
      if (!row || !row->IsSelected()) continue;
      const auto key = static_cast<uint32_t>(VariantNumber(row->GetItem(keyColumn), VT_UI4));
      if (key == 0) continue;
      const int project =
          projectColumn >= 0 ? static_cast<int>(VariantNumber(row->GetItem(projectColumn), VT_I4)) : 0;
      rows.push_back({i, static_cast<int64_t>(key), company, project});
    }
    const int count = PostDelete(url, login, rows, "in_co_%d", [&](const char* body) {
      return GfxParseDeleteResultXMLWithGrid(grid, body);
    });
    WriteOut(outDeleted, outSecond, count);
    return count;
  } catch (...) {
    return 0;
  }
}

int GfxDeleteTrackSelectedItemsFromServer(CMyTrackCtrl* track, const char* url, const login_info_s* login,
                                          int keyColumn, int projectColumn, int redraw, int* outDeleted,
                                          int* outSecond) {
  WriteOut(outDeleted, outSecond, 0);
  if (!track) return 0;
  try {
    std::vector<DeleteRow> rows;
    int removed = 0;
    ForEachLane(track, -1, [&](CMyReportRecordBase* record, CXTPTrackControlItem* lane) {
      for (int i = 0; i < lane->GetBlockCount();) {
        CXTPTrackBlock* block = lane->GetBlock(i);
        if (!block->IsSelected()) {
          ++i;
          continue;
        }
        const auto key = static_cast<int>(BlockKey(block));
        if (key == 0) {  // never saved: nothing to tell the server
          lane->RemoveBlock(i);
          ++removed;
          continue;
        }
        const int v = static_cast<int>(record->GetNumberValue(keyColumn));
        const int project = projectColumn >= 0 ? static_cast<int>(record->GetNumberValue(projectColumn)) : 0;
        rows.push_back({v, key, v, project});
        ++i;
      }
    });
    int count = removed;
    if (!rows.empty() && !NoUrl(url))
      count = PostDelete(url, login, rows, "in_grp_%d", [&](const char* body) {
        // The confirmed blocks go from whichever track cell holds them.
        return GfxParseDeleteResultXMLWithTrack(track, body, -1);
      });
    track->ClearBlockSelection();
    if (redraw) track->RedrawControl();
    WriteOut(outDeleted, outSecond, count);
    return count;
  } catch (...) {
    return 0;
  }
}

// ---- group nodes

int GfxParseGroupNodes(const TiXmlElement* parent, group_info_map_t* groups, const TCHAR* listName,
                       const TCHAR* itemName) {
  if (!groups || !parent) return 0;
  try {
    const std::string list = platform::WideToUtf8(listName ? listName : u"");
    const std::string item = platform::WideToUtf8(itemName ? itemName : u"");
    const TiXmlElement* listElement = list.empty() ? nullptr : parent->FirstChildElement(list.c_str());
    GfxGroupListClear(groups);
    const TiXmlElement* first = listElement && !item.empty() ? listElement->FirstChildElement(item.c_str()) : nullptr;
    if (!first) return 0;
    int count = 0;
    for (const TiXmlElement* e = first; e; e = e->NextSiblingElement(item.c_str())) {
      auto* g = static_cast<group_info_s*>(std::calloc(1, sizeof(group_info_s)));
      if (!g) break;
      g->idx = kv_business::AttrULong(e, "idx");
      g->com_idx = kv_business::AttrULong(e, "co");
      g->parent = kv_business::AttrULong(e, "parent-idx");
      g->lec_group = kv_business::AttrByte(e, "lec-groupl");
      g->text[GROUP_INFO_TEXT_ID] = kv_business::AttrHeapText(e, "id");
      g->text[GROUP_INFO_TEXT_NAME] = kv_business::AttrHeapText(e, "title");
      g->text[GROUP_INFO_TEXT_BRIEF] = kv_business::AttrHeapText(e, "brief");
      g->text[GROUP_INFO_TEXT_BODY] = kv_business::ElementHeapText(e);
      ++count;
      if (!groups->emplace(g->idx, g).second) {
        GfxGroupInfoClear(g);
        std::free(g);
      }
    }
    return count;
  } catch (...) {
    return 0;
  }
}
