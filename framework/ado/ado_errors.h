#pragma once
// Error conversion shared by the database classes (internal to the library).
#include "ado_database.h"
#include "platform/kits/ado/com.h"
#include "platform/kits/ado/odbc_link.h"

namespace ado_errors {

// The report of a provider failure under a class's header:
// "<Class> Error\n\tCode = %08lx\n\tCode meaning = %s\n\tSource = %s\n\tDescription = %s\n",
// passwords masked.
inline CString Report(const char16_t* className, const _com_error& e) {
  CString report;
  report.Format(u"%s Error\n\tCode = %08lx\n\tCode meaning = %s\n\tSource = %s\n\tDescription = %s\n", className,
                static_cast<unsigned long>(static_cast<DWORD>(e.Error())), e.ErrorMessage(),
                ado::MaskPasswords(e.Source()).GetString(), ado::MaskPasswords(e.Description()).GetString());
  return report;
}

// The exception a provider failure leaves the library as.
inline CADOException Exception(const _com_error& e) {
  return CADOException(static_cast<LONG>(e.Error()), ado::MaskPasswords(e.Description()));
}

// Runs `fn`; a COM error of a call that records nothing goes on as CADOException.
template <typename F>
auto Passing(F&& fn) -> decltype(fn()) {
  try {
    return fn();
  } catch (const _com_error& e) {
    throw Exception(e);
  }
}

}  // namespace ado_errors
