#pragma once
// The rows of the client and document lists made from the "item" elements of
// a list reply. Internal to libBrennic.so (the benchmark builds its own copy).
#include <vector>

#include <tinyxml.h>

class CXTPReportRecord;
class CMyReportCtrl;
class CClientsRptCtlRecord;
class CDocsRptCtlRecord;

namespace kv_business {

CClientsRptCtlRecord* NewClientRow(const TiXmlElement* item);
CDocsRptCtlRecord* NewDocRow(const TiXmlElement* item);

// Adds `row` under `parent` when there is one, else at the top of `report`.
void AddListRow(CMyReportCtrl* report, CXTPReportRecord* parent, CXTPReportRecord* row);

// One client row per item, under `parent` or at the top; the number added.
int AddClientRows(CMyReportCtrl* report, CXTPReportRecord* parent, const std::vector<const TiXmlElement*>& items);

}  // namespace kv_business
