#pragma once
// Commands with typed parameters for plug-ins: CADOCommand (a statement,
// table or stored procedure on a CADODatabase) and CADOParameter (one typed
// parameter).
//
// Parameters are bound to the '?' markers of the statement in the order
// they were added (the drivers know no parameter names); a stored procedure
// is called as "{call name(?, ...)}" with one marker a parameter ("{? = call
// ...}" when the first is a return value). Output values are in the
// parameters after Execute.
//
// Errors: AddParameter, Execute, SetValue and GetValue record a provider
// failure (GetLastError, GetLastErrorString: the "CADOCommand Error\n\tCode =
// %08lx\n\tCode meaning = %s\n\tSource = %s\n\tDescription = %s\n" report, or
// "CADOParameter Error..." for a parameter) and throw
// CADOException(HRESULT, description). The other members throw
// CADOException(HRESULT, description) without recording. Destructors never
// throw.
#include "ado_database.h"
#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/base/oledatetime.h"
#include "platform/base/types.h"
#include "platform/kits/ado/adodb.h"
#include "platform/kits/ado/com.h"

class BRENNIC_API CADOParameter : public CADOLastError {
 public:
  enum cadoParameterDirection {
    paramUnknown = ado::adParamUnknown,
    paramInput = ado::adParamInput,
    paramOutput = ado::adParamOutput,
    paramInputOutput = ado::adParamInputOutput,
    paramReturnValue = ado::adParamReturnValue,
  };

  // `nType`: an ADO DataTypeEnum value (CADORecordset's type constants).
  explicit CADOParameter(int nType, LONG lSize = 0, int nDirection = paramInput, CString strName = u"");
  CADOParameter(const CADOParameter& other);
  CADOParameter& operator=(const CADOParameter& other);
  virtual ~CADOParameter();

  // The size, when still 0, becomes that of the value (4 for int and long, 8
  // for double and dates, the text's length, 16 for a variant). An int and a
  // long are sent as I4; an empty text as NULL.
  BOOL SetValue(int nValue);
  BOOL SetValue(long lValue);
  BOOL SetValue(double dbValue);
  BOOL SetValue(const CString& strValue);
  BOOL SetValue(LPCTSTR lpszValue) { return SetValue(CString(lpszValue)); }
  BOOL SetValue(const COleDateTime& time);
  BOOL SetValue(const _variant_t& vtValue);

  // Numbers convert by the value's own type. A text target takes EMPTY, NULL,
  // I2, UI1, I4, INT, R4, R8, DECIMAL, DATE (with the format; empty means
  // "%Y-%m-%d %H:%M:%S") and BSTR values; other types give 0 and leave it.
  // A date target takes EMPTY and NULL (status null) and DATE; others give 0.
  BOOL GetValue(int& nValue);
  BOOL GetValue(long& lValue);
  BOOL GetValue(double& dbValue);
  BOOL GetValue(CString& strValue, CString strDateFormat = u"");
  BOOL GetValue(COleDateTime& time);
  BOOL GetValue(_variant_t& vtValue);

  void SetPrecision(int nPrecision);
  void SetScale(int nScale);
  // Changes only the name this object reports.
  void SetName(CString strName) { m_strName = strName; }
  CString GetName() const { return m_strName; }
  int GetType() const { return m_nType; }
  ado::_ParameterPtr GetParameter() { return m_pParameter; }

 protected:
  [[noreturn]] void dump_com_error(const _com_error& e);
  BOOL PutValue(const _variant_t& value, long sizeWhenZero);

  ado::_ParameterPtr m_pParameter;
  CString m_strName;
  int m_nType = 0;
  _bstr_t m_bstrName;
};

class BRENNIC_API CADOCommand : public CADOLastError {
 public:
  enum cadoCommandType {
    typeCmdText = ado::adCmdText,
    typeCmdTable = ado::adCmdTable,
    typeCmdTableDirect = ado::adCmdTableDirect,
    typeCmdStoredProc = ado::adCmdStoredProc,
    typeCmdUnknown = ado::adCmdUnknown,
    typeCmdFile = ado::adCmdFile,
  };

  CADOCommand(CADODatabase* pAdoDatabase, CString strCommandText = u"", int nCommandType = typeCmdStoredProc);
  CADOCommand(const CADOCommand& other);
  CADOCommand& operator=(const CADOCommand& other);
  virtual ~CADOCommand();

  BOOL AddParameter(CADOParameter* pAdoParameter);
  // A text parameter with a size below 1 is not added (result 1).
  BOOL AddParameter(CString strName, int nType, int nDirection, LONG lSize, const CString& strValue);
  BOOL AddParameter(CString strName, int nType, int nDirection, LONG lSize, LPCTSTR lpszValue) {
    return AddParameter(strName, nType, nDirection, lSize, CString(lpszValue));
  }
  BOOL AddParameter(CString strName, int nType, int nDirection, LONG lSize, short nValue);
  BOOL AddParameter(CString strName, int nType, int nDirection, LONG lSize, int nValue);
  BOOL AddParameter(CString strName, int nType, int nDirection, LONG lSize, long lValue);
  BOOL AddParameter(CString strName, int nType, int nDirection, LONG lSize, double dblValue, int nPrecision = 0,
                    int nScale = 0);
  BOOL AddParameter(CString strName, int nType, int nDirection, LONG lSize, const COleDateTime& time);
  BOOL AddParameter(CString strName, int nType, int nDirection, LONG lSize, const _variant_t& vtValue,
                    int nPrecision = 0, int nScale = 0);

  BOOL Execute(int nCommandType = typeCmdStoredProc);
  void SetText(CString strCommandText);
  CString GetText() const { return m_strCommandText; }
  void SetType(int nCommandType);
  int GetType() const { return m_nCommandType; }
  void SetTimeout(LONG nTimeOut);
  LONG GetRecordsAffected() const { return m_nRecordsAffected; }
  ado::_CommandPtr GetCommand() { return m_pCommand; }

 protected:
  [[noreturn]] void dump_com_error(const _com_error& e);
  BOOL AddVariant(const CString& name, int type, int direction, LONG size, const _variant_t& value, int precision,
                  int scale);

  ado::_CommandPtr m_pCommand;
  int m_nCommandType = typeCmdStoredProc;
  LONG m_nRecordsAffected = 0;
  CString m_strCommandText;
  _bstr_t m_bstrCommandText;
};
