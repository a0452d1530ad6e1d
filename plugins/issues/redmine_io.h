#pragma once
// Olvesk's window-free engine (the static library olvesk_engine): the Redmine
// request addresses and documents, the readers of Redmine's XML replies, the
// local store of projects and issues in the issue database, and the weekly
// report period. Everything a server sends is untrusted: a reader gives no
// entries (or cut values) for a malformed, huge or incomplete document and
// never reads past its input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/types.h"

struct sqlite3;

namespace olvesk {

// ---- reads (redmine_reads.cpp)

// ---- local store (issue_store.cpp)

// ---- writes (redmine_writes.cpp)

// ---- weekly report period (weekly_period.cpp)

}  // namespace olvesk
