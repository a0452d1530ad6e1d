// CADOCommand and CADOParameter.
#include "ado_command.h"

#include "ado_errors.h"
#include "platform/kits/ado/odbc_link.h"
#include "platform/kits/ado/value_text.h"

using ado_errors::Passing;
using ado_errors::Report;

// ---- CADOParameter ----
CADOParameter::CADOParameter(int nType, LONG lSize, int nDirection, CString strName) {
  Passing([&] {
    if (FAILED(m_pParameter.CreateInstance())) _com_issue_error(E_POINTER);
    m_pParameter->PutDirection(nDirection);
    m_strName = strName;
    m_bstrName = _bstr_t(strName);
    m_pParameter->PutName(strName);
    m_pParameter->PutType(nType);
    m_pParameter->PutSize(lSize);
    m_nType = nType;
  });
}

CADOParameter::CADOParameter(const CADOParameter& other)
    : CADOLastError(other),
      m_pParameter(other.m_pParameter),
      m_strName(other.m_strName),
      m_nType(other.m_nType),
      m_bstrName(other.m_bstrName) {}

CADOParameter& CADOParameter::operator=(const CADOParameter& other) {
  if (this != &other) {
    CADOLastError::operator=(other);
    m_pParameter = other.m_pParameter;
    m_strName = other.m_strName;
    m_nType = other.m_nType;
    m_bstrName = other.m_bstrName;
  }
  return *this;
}

CADOParameter::~CADOParameter() {
  m_pParameter = nullptr;
  m_strName.Empty();
  m_bstrName = _bstr_t();
}

void CADOParameter::dump_com_error(const _com_error& e) {
  RecordError(e, Report(u"CADOParameter", e));
  throw ado_errors::Exception(e);
}

BOOL CADOParameter::PutValue(const _variant_t& value, long sizeWhenZero) {
  try {
    if (m_pParameter->GetSize() == 0) m_pParameter->PutSize(sizeWhenZero);
    m_pParameter->PutValue(value);
    return TRUE;
  } catch (const _com_error& e) {
    dump_com_error(e);
  }
}

BOOL CADOParameter::SetValue(int nValue) { return PutValue(_variant_t(static_cast<long>(nValue)), 4); }

BOOL CADOParameter::SetValue(long lValue) { return PutValue(_variant_t(lValue), 4); }

BOOL CADOParameter::SetValue(double dbValue) { return PutValue(_variant_t(dbValue), 8); }

BOOL CADOParameter::SetValue(const CString& strValue) {
  return PutValue(strValue.IsEmpty() ? _variant_t::Null() : _variant_t(strValue), strValue.GetLength());
}

BOOL CADOParameter::SetValue(const COleDateTime& time) { return PutValue(_variant_t(time), 8); }

BOOL CADOParameter::SetValue(const _variant_t& vtValue) { return PutValue(vtValue, 16); }

BOOL CADOParameter::GetValue(int& nValue) {
  long l = 0;
  if (!GetValue(l)) return FALSE;
  nValue = static_cast<int>(l);
  return TRUE;
}

BOOL CADOParameter::GetValue(long& lValue) {
  try {
    _variant_t v = m_pParameter->GetValue();
    if (v.vt == VT_EMPTY || v.vt == VT_NULL) {
      lValue = 0;
      return TRUE;
    }
    long long n = 0;
    if (!ado::ValueInteger(v, n)) {
      // A text that reads as a number gives that number; anything else nothing.
      _variant_t converted;
      if (FAILED(VariantChangeType(&converted, &v, 0, VT_I8))) return FALSE;
      n = converted.llVal;
    }
    lValue = static_cast<long>(n);
    return TRUE;
  } catch (const _com_error& e) {
    dump_com_error(e);
  }
}

BOOL CADOParameter::GetValue(double& dbValue) {
  try {
    _variant_t v = m_pParameter->GetValue();
    double d = 0.0;
    switch (v.vt) {
      case VT_R4: case VT_R8: case VT_DECIMAL: case VT_I1: case VT_I2: case VT_I4: case VT_INT: case VT_I8:
      case VT_UI1: case VT_UI2: case VT_UI4: case VT_UINT: case VT_UI8:
        ado::ValueNumber(v, d);
        break;
      default:  // EMPTY, NULL, CY, DATE and the rest
        break;
    }
    dbValue = d;
    return TRUE;
  } catch (const _com_error& e) {
    dump_com_error(e);
  }
}

BOOL CADOParameter::GetValue(CString& strValue, CString strDateFormat) {
  try {
    _variant_t v = m_pParameter->GetValue();
    switch (v.vt) {
      case VT_EMPTY: case VT_NULL: case VT_I2: case VT_UI1: case VT_I4: case VT_INT: case VT_R4: case VT_R8:
      case VT_DECIMAL: case VT_DATE: case VT_BSTR:
        return ado::ValueText(v, strDateFormat, strValue) ? TRUE : FALSE;
      default:
        return FALSE;
    }
  } catch (const _com_error& e) {
    dump_com_error(e);
  }
}

BOOL CADOParameter::GetValue(COleDateTime& time) {
  try {
    _variant_t v = m_pParameter->GetValue();
    if (v.vt == VT_EMPTY || v.vt == VT_NULL) {
      time.SetStatus(COleDateTime::null);
      return TRUE;
    }
    if (v.vt != VT_DATE) return FALSE;
    time.m_dt = v.date;
    time.SetStatus(COleDateTime::valid);
    return TRUE;
  } catch (const _com_error& e) {
    dump_com_error(e);
  }
}

BOOL CADOParameter::GetValue(_variant_t& vtValue) {
  try {
    vtValue = m_pParameter->GetValue();
    return TRUE;
  } catch (const _com_error& e) {
    dump_com_error(e);
  }
}

void CADOParameter::SetPrecision(int nPrecision) {
  Passing([&] { m_pParameter->PutPrecision(static_cast<BYTE>(nPrecision)); });
}

void CADOParameter::SetScale(int nScale) {
  Passing([&] { m_pParameter->PutNumericScale(static_cast<BYTE>(nScale)); });
}

// ---- CADOCommand ----
CADOCommand::CADOCommand(CADODatabase* pAdoDatabase, CString strCommandText, int nCommandType) {
  Passing([&] {
    if (FAILED(m_pCommand.CreateInstance())) _com_issue_error(E_POINTER);
    m_strCommandText = strCommandText;
    m_bstrCommandText = _bstr_t(strCommandText);
    m_pCommand->PutCommandText(strCommandText);
    m_nCommandType = nCommandType;
    m_pCommand->PutCommandType(nCommandType);
    if (pAdoDatabase) m_pCommand->PutRefActiveConnection(pAdoDatabase->GetActiveConnection());
    m_pCommand->PutNamedParameters(true);
    m_nRecordsAffected = 0;
  });
}

CADOCommand::CADOCommand(const CADOCommand& other)
    : CADOLastError(other),
      m_pCommand(other.m_pCommand),
      m_nCommandType(other.m_nCommandType),
      m_nRecordsAffected(other.m_nRecordsAffected),
      m_strCommandText(other.m_strCommandText),
      m_bstrCommandText(other.m_bstrCommandText) {}

CADOCommand& CADOCommand::operator=(const CADOCommand& other) {
  if (this != &other) {
    CADOLastError::operator=(other);
    m_pCommand = other.m_pCommand;
    m_nCommandType = other.m_nCommandType;
    m_nRecordsAffected = other.m_nRecordsAffected;
    m_strCommandText = other.m_strCommandText;
    m_bstrCommandText = other.m_bstrCommandText;
  }
  return *this;
}

CADOCommand::~CADOCommand() {
  m_pCommand = nullptr;
  m_bstrCommandText = _bstr_t();
  m_strCommandText.Empty();
}

void CADOCommand::dump_com_error(const _com_error& e) {
  RecordError(e, Report(u"CADOCommand", e));
  throw ado_errors::Exception(e);
}

BOOL CADOCommand::AddParameter(CADOParameter* pAdoParameter) {
  try {
    if (!pAdoParameter) _com_issue_error(E_POINTER);
    m_pCommand->GetParameters()->Append(pAdoParameter->GetParameter());
    return TRUE;
  } catch (const _com_error& e) {
    dump_com_error(e);
  }
}

BOOL CADOCommand::AddVariant(const CString& name, int type, int direction, LONG size, const _variant_t& value,
                             int precision, int scale) {
  try {
    ado::_ParameterPtr p = m_pCommand->CreateParameter(name, type, direction, size, value);
    p->PutPrecision(static_cast<BYTE>(precision));
    p->PutNumericScale(static_cast<BYTE>(scale));
    m_pCommand->GetParameters()->Append(p);
    return TRUE;
  } catch (const _com_error& e) {
    dump_com_error(e);
  }
}

BOOL CADOCommand::AddParameter(CString strName, int nType, int nDirection, LONG lSize, const CString& strValue) {
  if (lSize < 1) return TRUE;  // nothing to add for a text without room
  return AddVariant(strName, nType, nDirection, lSize, _variant_t(strValue), 0, 0);
}

BOOL CADOCommand::AddParameter(CString strName, int nType, int nDirection, LONG lSize, short nValue) {
  return AddVariant(strName, nType, nDirection, lSize, _variant_t(nValue), 0, 0);
}

BOOL CADOCommand::AddParameter(CString strName, int nType, int nDirection, LONG lSize, int nValue) {
  return AddVariant(strName, nType, nDirection, lSize, _variant_t(static_cast<long>(nValue)), 0, 0);
}

BOOL CADOCommand::AddParameter(CString strName, int nType, int nDirection, LONG lSize, long lValue) {
  return AddVariant(strName, nType, nDirection, lSize, _variant_t(lValue), 0, 0);
}

BOOL CADOCommand::AddParameter(CString strName, int nType, int nDirection, LONG lSize, double dblValue,
                               int nPrecision, int nScale) {
  return AddVariant(strName, nType, nDirection, lSize, _variant_t(dblValue), nPrecision, nScale);
}

BOOL CADOCommand::AddParameter(CString strName, int nType, int nDirection, LONG lSize, const COleDateTime& time) {
  return AddVariant(strName, nType, nDirection, lSize, _variant_t(time), 0, 0);
}

BOOL CADOCommand::AddParameter(CString strName, int nType, int nDirection, LONG lSize, const _variant_t& vtValue,
                               int nPrecision, int nScale) {
  return AddVariant(strName, nType, nDirection, lSize, vtValue, nPrecision, nScale);
}

BOOL CADOCommand::Execute(int nCommandType) {
  m_nRecordsAffected = 0;
  m_nCommandType = nCommandType;
  try {
    _variant_t affected;
    m_pCommand->Execute(&affected, nullptr, nCommandType);
    m_nRecordsAffected = affected.vt == VT_I4 ? affected.lVal : 0;
    return TRUE;
  } catch (const _com_error& e) {
    dump_com_error(e);
  }
}

void CADOCommand::SetText(CString strCommandText) {
  Passing([&] {
    m_strCommandText = strCommandText;
    m_bstrCommandText = _bstr_t(strCommandText);
    m_pCommand->PutCommandText(strCommandText);
  });
}

void CADOCommand::SetType(int nCommandType) {
  Passing([&] {
    m_nCommandType = nCommandType;
    m_pCommand->PutCommandType(nCommandType);
  });
}

void CADOCommand::SetTimeout(LONG nTimeOut) {
  Passing([&] { m_pCommand->PutCommandTimeout(nTimeOut); });
}
