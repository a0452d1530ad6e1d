// The members of CADODatabase and CADOTool that work on recordsets.
#include "ado_database.h"
#include "ado_errors.h"

#include "ado_recordset.h"
#include "platform/kits/ado/recordset.h"

ULONGLONG CADODatabase::GetRecordCount(ado::ComPtr<ado::Recordset> pRs) {
  try {
    ULONGLONG count = 0;
    long known = pRs->GetRecordCount();
    if (known == -1) {
      // The provider does not know: walk the rows once.
      if (!pRs->GetEndOfFile()) pRs->MoveFirst();
      while (!pRs->GetEndOfFile()) {
        ++count;
        pRs->MoveNext();
      }
      // Counting left the cursor past the last row, so it goes back to the first row, not to where
      // the caller had it. With no rows there is no first row to move to.
      if (count > 0) pRs->MoveFirst();
    } else {
      count = static_cast<ULONGLONG>(known);
    }
    pRs = nullptr;
    return count;
  } catch (const _com_error& e) {
    throw ado_errors::Exception(e);
  }
}

void CADOTool::supCleanRS(CADORecordset** ppRS) {
  if (!ppRS || !*ppRS) return;
  try {
    if ((*ppRS)->IsOpen()) (*ppRS)->Close();
  } catch (const CADOException&) {
  }
  // Reached even when Close threw, so a failed close still frees the object, which must have come
  // from new.
  delete *ppRS;
  *ppRS = nullptr;
}

bool CADOTool::supIsValidRSPtr(CADORecordset* pRS) {
  if (!IsLiveObject(pRS)) return false;
  try {
    // The answer is dropped; only whether the call throws matters.
    pRS->IsBOF();
    return true;
  } catch (const CADOException&) {
    return false;
  }
}
