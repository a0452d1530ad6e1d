#pragma once
// The database classes for plug-ins in one include: connections and errors
// (ado_database.h), recordsets and their field values (ado_recordset.h),
// commands and parameters (ado_command.h).
#include "ado_command.h"
#include "ado_database.h"
#if __has_include("ado_recordset.h")
#include "ado_recordset.h"
#endif
