// The rule table of the deviation reports: per analyser rule its deviation
// type, the default justification written beside each finding and the colour
// of that text. Rules without a stored justification are "5)기타" with an
// empty comment in black, as are codes missing from the table.
#include <iterator>

#include "pvs_log.h"
#include "platform/base/tchar.h"

namespace {

// The type of rows without a more specific one and also of the record PvsLookupRule makes up for
// an unlisted code, so both read alike in a report.
const TCHAR kOther[] = u"5)기타";
const TCHAR kPerf[] = u"3)성능최적화";

// The order is the lookup order.
const pvs_rule_s kRules[] = {
    {u"V1037", kPerf, u"다른 분기문에서 동일한 동작을 수행하지만, 현재 코드 유지 희망", PVS_RULE_BLACK},
    {u"V1048", kOther, u"", PVS_RULE_BLACK},
    {u"V1051", kOther, u"변수값이 하위 분기문에서 사용되므로, 현재 코드 유지 희망. (변수값 잘못 사용여부 검토 필요)", PVS_RULE_BLACK},
    {u"V1053", kOther, u"", PVS_RULE_BLACK},
    {u"V1077", kOther, u"", PVS_RULE_BLACK},
    {u"V1032", kOther, u"", PVS_RULE_BLACK},
    {u"V1042", kOther, u"GPL license 필요 코드(확인 필요)", PVS_RULE_RED},
    {u"V1003", kPerf, u"잘못된 매크로 정의로 추정(괄호로 인자 묶음 검토). 매크로 코드 수정 검토", PVS_RULE_BLUE},
    {u"V1009", kOther, u"", PVS_RULE_BLACK},
    {u"V103", kOther, u"", PVS_RULE_BLACK},
    {u"V108", kOther, u"", PVS_RULE_BLACK},
    {u"V110", kOther, u"", PVS_RULE_BLACK},
    {u"V112", kOther, u"", PVS_RULE_BLACK},
    {u"V122", kOther, u"", PVS_RULE_BLACK},
    {u"V117", kOther, u"", PVS_RULE_BLACK},
    {u"V126", kOther, u"", PVS_RULE_BLACK},
    {u"V127", kOther, u"", PVS_RULE_BLACK},
    {u"V512", kOther, u"", PVS_RULE_BLACK},
    {u"V656", kOther, u"", PVS_RULE_BLACK},
    {u"V807", kOther, u"", PVS_RULE_BLACK},
    {u"V601", kOther, u"", PVS_RULE_BLACK},
    {u"V688", kOther, u"", PVS_RULE_BLACK},
    {u"V513", kOther, u"", PVS_RULE_BLACK},
    {u"V519", kOther, u"", PVS_RULE_BLACK},
    {u"V522", kPerf, u"NULL 포인터를 참조할 가능성이 있으므로, NULL 체크하는 코드로 수정 검토", PVS_RULE_RED},
    {u"V779", kOther, u"", PVS_RULE_BLACK},
    {u"V624", kOther, u"", PVS_RULE_BLACK},
    {u"V636", kOther, u"", PVS_RULE_BLACK},
    {u"V774", kOther, u"", PVS_RULE_BLACK},
    {u"V595", kOther, u"NULL 체크하기 전에 포인터가 사용되었으므로, 코드 수정 검토", PVS_RULE_RED},
    {u"V1026", kOther, u"", PVS_RULE_BLACK},
    {u"V565", kOther, u"", PVS_RULE_BLACK},
    {u"V523", kOther, u"", PVS_RULE_BLACK},
    {u"V525", kOther, u"", PVS_RULE_BLACK},
    {u"V547", kOther, u"", PVS_RULE_BLACK},
    {u"V550", kOther, u"", PVS_RULE_BLACK},
    {u"V553", kOther, u"", PVS_RULE_BLACK},
    {u"V557", kOther, u"", PVS_RULE_BLACK},
    {u"V560", kOther, u"", PVS_RULE_BLACK},
    {u"V571", kOther, u"", PVS_RULE_BLACK},
    {u"V576", kOther, u"", PVS_RULE_BLACK},
    {u"V614", kOther, u"초기화되지 변수의 사용이므로, 코드 수정 필요", PVS_RULE_RED},
    {u"V641", kOther, u"", PVS_RULE_BLACK},
    {u"V668", kOther, u"", PVS_RULE_BLACK},
    {u"V1016", kOther, u"", PVS_RULE_BLACK},
    {u"V1044", kOther, u"", PVS_RULE_BLACK},
    {u"V1004", kOther, u"", PVS_RULE_BLACK},
    {u"V677", kOther, u"", PVS_RULE_BLACK},
    {u"V524", kOther, u"", PVS_RULE_BLACK},
    {u"V1086", kOther, u"", PVS_RULE_BLACK},
    {u"V1008", kOther, u"", PVS_RULE_BLACK},
    {u"V676", kOther, u"", PVS_RULE_BLACK},
    {u"V690", kOther, u"", PVS_RULE_BLACK},
    {u"V695", kOther, u"", PVS_RULE_BLACK},
    {u"V570", kOther, u"", PVS_RULE_BLACK},
    {u"V703", kOther, u"", PVS_RULE_BLACK},
    {u"V728", kOther, u"", PVS_RULE_BLACK},
    {u"V730", kOther, u"", PVS_RULE_BLACK},
    {u"V772", kOther, u"", PVS_RULE_BLACK},
    {u"V773", kOther, u"", PVS_RULE_BLACK},
    {u"V790", kOther, u"", PVS_RULE_BLACK},
    {u"V808", kOther, u"", PVS_RULE_BLACK},
    {u"V815", kOther, u"", PVS_RULE_BLACK},
    {u"V818", kOther, u"", PVS_RULE_BLACK},
    {u"V821", kOther, u"", PVS_RULE_BLACK},
};
// Ties the row count to a fixed number: adding or dropping a row without changing it here stops
// the build, so no row can vanish unnoticed.
static_assert(std::size(kRules) == 65);

}  // namespace

// Counts the rows at compile time and serves PvsRuleAt as its upper bound, so a new row is covered
// without a change here.
int PvsRuleCount(void) { return static_cast<int>(std::size(kRules)); }

// Gives rows in table order for callers that walk the table: 0 is V1037, 64 is V821, and both -1
// and 65 give nullptr instead of an address outside the array.
const pvs_rule_s* PvsRuleAt(int index) {
  return index >= 0 && index < PvsRuleCount() ? &kRules[index] : nullptr;
}

// Searches the table from the top and returns a record by value, so the caller gets one for a null
// or unlisted code too. "v1042" finds the red V1042 row, while "V999" comes back as code V999 with
// an empty comment in black.
pvs_rule_s PvsLookupRule(const TCHAR* code) {
  if (code) {
    for (const pvs_rule_s& r : kRules) {
      // The whole code must match, ignoring case. A prefix test would be wrong here: V1037 and
      // V1032 stand above V103, so a search for V103 would stop at V1037.
      if (tcsicmp(r.code, code) == 0) return r;
    }
  }
  // The caller's own code is kept in the fallback record, so the finding still shows which rule it
  // belongs to; a null code becomes an empty text.
  return pvs_rule_s{code ? code : u"", kOther, u"", PVS_RULE_BLACK};
}
