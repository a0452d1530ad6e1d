// The persisted-rowset XML (see persist_xml.h): a plain writer and a reader on
// Qt's XML stream reader, which checks well-formedness and namespaces.
#include "platform/kits/ado/persist_xml.h"

#include <algorithm>

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <cctype>

namespace ado {
namespace {

// The reader compares these URIs, not the prefixes s, dt, rs and z, so a file that uses other
// prefixes for the same namespaces still loads. Changing a character here would make files already
// saved unreadable.
constexpr char kNsS[] = "uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882";
constexpr char kNsDt[] = "uuid:C2F41010-65B3-11d1-A29F-00AA00C14882";
constexpr char kNsRs[] = "urn:schemas-microsoft-com:rowset";
constexpr char kNsZ[] = "#RowsetSchema";

// isLong tells apart rows that share both names: 204 and 205 are both bin.hex with an empty db,
// and the rs:long flag decides between them.
struct TypeName {
  int type;
  const char* dt;
  const char* db;  // "" when none
  bool isLong;
};

// Preferred names first: the reader takes the first row that fits.
const TypeName kTypes[] = {
    {2, "i2", "", false},         {3, "int", "", false},          {4, "r4", "", false},
    {5, "float", "", false},      {6, "number", "currency", false}, {7, "dateTime", "variantdate", false},
    {11, "boolean", "", false},   {14, "number", "decimal", false}, {131, "number", "numeric", false},
    {16, "i1", "", false},        {17, "ui1", "", false},         {18, "ui2", "", false},
    {19, "ui4", "", false},       {20, "i8", "", false},          {21, "ui8", "", false},
    {72, "uuid", "", false},      {128, "bin.hex", "binary", false}, {204, "bin.hex", "", false},
    {205, "bin.hex", "", true},   {129, "string", "char", false}, {200, "string", "str", false},
    {201, "string", "str", true}, {8, "string", "bstr", false},   {130, "string", "wchar", false},
    {202, "string", "", false},   {203, "string", "", true},      {133, "date", "", false},
    {134, "time", "", false},     {135, "dateTime", "timestamp", false},
    {12, "string", "variant", false},
};

// Tells whether a column name can stand as an attribute name unchanged. The test is narrower than
// XML's own rule. "order-id" passes, while "2nd", "unit price" and "XmlData" fail and get a
// made-up name from AttrName.
bool IsXmlName(std::string_view s) {
  if (s.empty()) return false;
  auto first = static_cast<unsigned char>(s[0]);
  if (!(std::isalpha(first) || first == '_')) return false;
  for (char c : s) {
    auto u = static_cast<unsigned char>(c);
    if (!(std::isalnum(u) || u == '_' || u == '-' || u == '.')) return false;
  }
  // Names starting with "xml" are reserved.
  return !(s.size() >= 3 && std::tolower(static_cast<unsigned char>(s[0])) == 'x' &&
           std::tolower(static_cast<unsigned char>(s[1])) == 'm' &&
           std::tolower(static_cast<unsigned char>(s[2])) == 'l');
}

// Appends s to out as attribute text. Line breaks and tabs become character references because an
// XML parser turns raw ones inside an attribute value into spaces, so the text would come back
// changed.
void Escape(std::string& out, std::string_view s) {
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\'': out += "&apos;"; break;
      case '"': out += "&quot;"; break;
      case '\r': out += "&#xd;"; break;
      case '\n': out += "&#xa;"; break;
      case '\t': out += "&#x9;"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) break;  // not representable in XML 1.0: dropped
        out += c;
    }
  }
}

// The made-up name counts from 1: an unfit name at index 2 gives "c3". The result need not be
// unique, since another column may really be called "c3"; WritePersistedXml settles such clashes.
std::string AttrName(const PersistColumn& c, size_t index) {
  return IsXmlName(c.name) ? c.name : "c" + std::to_string(index + 1);
}

std::string ToUtf8(QStringView s) { return s.toString().toStdString(); }

// An absent attribute gives an empty view and so counts as false.
bool Truth(QStringView v) { return v == u"true" || v == u"True" || v == u"1"; }

}  // namespace

// Looks up the names to write for a type. The long flag matters just for numbers from 128 up,
// other than 135, where a number must also agree on isLong. A type without a fitting row is
// written as a plain string with no db name.
void PersistTypeNames(int adoType, bool longValue, std::string* dtType, std::string* dbType) {
  for (const TypeName& t : kTypes) {
    if (t.type == adoType && (t.isLong == longValue || adoType < 128 || adoType == 135)) {
      *dtType = t.dt;
      *dbType = t.db;
      return;
    }
  }
  *dtType = "string";
  dbType->clear();
}

// The reverse lookup goes from the strictest match to the loosest: both names and the flag, both
// names, dt and the flag, dt alone. A dateTime without a db name fails the first two passes and
// takes the first dateTime row in the third, type 7. The order of kTypes therefore decides what
// loosely described files become.
int PersistTypeFromNames(std::string_view dtType, std::string_view dbType, bool longValue) {
  if (dtType.empty()) dtType = "string";
  for (const TypeName& t : kTypes)
    if (dtType == t.dt && dbType == t.db && t.isLong == longValue) return t.type;
  for (const TypeName& t : kTypes)
    if (dtType == t.dt && dbType == t.db) return t.type;
  for (const TypeName& t : kTypes)
    if (dtType == t.dt && t.isLong == longValue) return t.type;
  for (const TypeName& t : kTypes)
    if (dtType == t.dt) return t.type;
  // Zero stands for an unknown type; ReadPersistedXml refuses the file on it.
  return 0;
}

// Writes the schema first and then the rows. The names vector links the two parts: names[i] is the
// attribute that column i has in the schema and in each row, so both must come from the same
// entry.
std::string WritePersistedXml(const PersistedRowset& rs) {
  std::string out;
  out.reserve(1024 + rs.rows.size() * rs.columns.size() * 16);
  out += "<xml xmlns:s='";
  out += kNsS;
  out += "'\n\txmlns:dt='";
  out += kNsDt;
  out += "'\n\txmlns:rs='";
  out += kNsRs;
  out += "'\n\txmlns:z='";
  out += kNsZ;
  out += "'>\n<s:Schema id='RowsetSchema'>\n";
  out += "\t<s:ElementType name='row' content='eltOnly' rs:updatable='true'>\n";
  std::vector<std::string> names;
  for (size_t i = 0; i < rs.columns.size(); ++i) {
    const PersistColumn& c = rs.columns[i];
    // Two columns of one name (or a name like a made-up "cN") would give a
    // row two attributes of one name: the later one takes a name of its own,
    // its real name going in rs:name.
    std::string name = AttrName(c, i);
    // With columns "id" and "id" the second is written as "c2". With columns "c2" and "a b" the
    // second starts as "c2", clashes, is given "c2" again, and ends as "c2_" after the loop.
    if (std::find(names.begin(), names.end(), name) != names.end()) {
      name = "c" + std::to_string(i + 1);
      while (std::find(names.begin(), names.end(), name) != names.end()) name += '_';
    }
    names.push_back(name);
    out += "\t\t<s:AttributeType name='";
    Escape(out, names.back());
    out += "'";
    if (names.back() != c.name) {
      out += " rs:name='";
      Escape(out, c.name);
      out += "'";
    }
    out += " rs:number='" + std::to_string(i + 1) + "'";
    if (c.nullable) out += " rs:nullable='true'";
    if (c.writable) out += " rs:write='true'";
    if (c.key) out += " rs:keycolumn='true'";
    if (c.autoIncrement) out += " rs:autoincrement='true'";
    out += ">\n\t\t\t<s:datatype";
    std::string dt, db;
    PersistTypeNames(c.type, c.longValue, &dt, &db);
    out += " dt:type='" + dt + "'";
    if (!db.empty()) out += " rs:dbtype='" + db + "'";
    out += " dt:maxLength='" + std::to_string(c.definedSize) + "'";
    if (c.precision) out += " rs:precision='" + std::to_string(c.precision) + "'";
    if (c.scale) out += " rs:scale='" + std::to_string(c.scale) + "'";
    if (c.fixedLength) out += " rs:fixedlength='true'";
    if (c.longValue) out += " rs:long='true'";
    if (!c.nullable) out += " rs:maybenull='false'";
    out += "/>\n\t\t</s:AttributeType>\n";
  }
  out += "\t\t<s:extends type='rs:rowbase'/>\n\t</s:ElementType>\n</s:Schema>\n<rs:data>\n";
  for (const auto& row : rs.rows) {
    out += "\t<z:row";
    for (size_t i = 0; i < rs.columns.size() && i < row.size(); ++i) {
      // A null is told by leaving its attribute out. An empty text still writes an attribute with
      // an empty value, so the reader can tell the two apart.
      if (!row[i]) continue;
      out += ' ';
      out += names[i];
      out += "='";
      Escape(out, *row[i]);
      out += '\'';
    }
    out += "/>\n";
  }
  out += "</rs:data>\n</xml>\n";
  return out;
}

// Makes one pass over the XML tokens. attrNames runs parallel to rs.columns, entry i holding the
// XML name of column i, and row values are placed through it. On failure the result is empty and
// error, when given, holds the reason.
std::optional<PersistedRowset> ReadPersistedXml(std::string_view bytes, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<PersistedRowset> {
    if (error) *error = why;
    return std::nullopt;
  };
  QXmlStreamReader xml(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  PersistedRowset rs;
  std::vector<QString> attrNames;
  bool sawRoot = false, sawSchema = false, inData = false, sawData = false;
  // Points at the last element of rs.columns while its AttributeType is open. A push_back may move
  // the vector's elements, so it is set anew after each one and cleared at the end tag.
  PersistColumn* current = nullptr;
  int depth = 0;
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      ++depth;
      const QStringView ns = xml.namespaceUri();
      const QStringView name = xml.name();
      const QXmlStreamAttributes attrs = xml.attributes();
      if (depth == 1) {
        if (name != u"xml" || !ns.isEmpty()) return fail("not a persisted rowset: the root is not <xml>");
        sawRoot = true;
      } else if (ns == QLatin1String(kNsS) && name == u"AttributeType") {
        // Checked before the column is added, so a hostile or damaged schema cannot grow the
        // vector past the limit.
        if (rs.columns.size() >= kMaxPersistColumns) return fail("too many columns");
        PersistColumn c;
        const QString attr = attrs.value(QString(), "name").toString();
        if (attr.isEmpty()) return fail("a column without a name");
        // rs:name carries the real name when the attribute had to be called something else;
        // without it the attribute's own name is the column's name. Rows still refer to the
        // attribute name.
        const QStringView realName = attrs.value(QLatin1String(kNsRs), "name");
        c.name = ToUtf8(realName.isEmpty() ? QStringView(attr) : realName);
        c.nullable = Truth(attrs.value(QLatin1String(kNsRs), "nullable"));
        c.writable = Truth(attrs.value(QLatin1String(kNsRs), "write"));
        c.key = Truth(attrs.value(QLatin1String(kNsRs), "keycolumn"));
        c.autoIncrement = Truth(attrs.value(QLatin1String(kNsRs), "autoincrement"));
        for (const QString& n : attrNames)
          if (n == attr) return fail("a column named twice");
        attrNames.push_back(attr);
        rs.columns.push_back(std::move(c));
        current = &rs.columns.back();
        sawSchema = true;
      } else if (ns == QLatin1String(kNsS) && name == u"datatype") {
        if (!current) return fail("a data type outside a column");
        const std::string dt = ToUtf8(attrs.value(QLatin1String(kNsDt), "type"));
        const std::string db = ToUtf8(attrs.value(QLatin1String(kNsRs), "dbtype"));
        current->longValue = Truth(attrs.value(QLatin1String(kNsRs), "long"));
        current->fixedLength = Truth(attrs.value(QLatin1String(kNsRs), "fixedlength"));
        // This can take nullability away but not grant it: a column without rs:nullable stays not
        // nullable even when maybenull is absent.
        if (attrs.value(QLatin1String(kNsRs), "maybenull") == u"false") current->nullable = false;
        current->type = PersistTypeFromNames(dt, db, current->longValue);
        if (current->type == 0) return fail("unknown data type '" + dt + "'");
        bool ok = false;
        const qlonglong size = attrs.value(QLatin1String(kNsDt), "maxLength").toLongLong(&ok);
        // A missing, unreadable or negative length becomes 0 and does not fail the file.
        current->definedSize = ok && size >= 0 ? size : 0;
        current->precision = attrs.value(QLatin1String(kNsRs), "precision").toInt();
        current->scale = attrs.value(QLatin1String(kNsRs), "scale").toInt();
        if (current->precision < 0 || current->precision > 255) current->precision = 0;
        if (current->scale < 0 || current->scale > 255) current->scale = 0;
      } else if (ns == QLatin1String(kNsRs) && name == u"data") {
        inData = sawData = true;
      } else if (inData && ns == QLatin1String(kNsZ) && name == u"row") {
        // Cells start empty, so a column without an attribute in this row stays null. The row gets
        // its size from the columns known so far.
        std::vector<std::optional<std::string>> row(rs.columns.size());
        for (const QXmlStreamAttribute& a : attrs) {
          // Attributes with a namespace are not column values and are passed over; the writer
          // gives values no prefix.
          if (!a.namespaceUri().isEmpty()) continue;
          size_t i = 0;
          while (i < attrNames.size() && attrNames[i] != a.name()) ++i;
          if (i == attrNames.size()) return fail("a value of an unknown column '" + ToUtf8(a.name()) + "'");
          row[i] = ToUtf8(a.value());
        }
        rs.rows.push_back(std::move(row));
      }
    } else if (token == QXmlStreamReader::EndElement) {
      if (xml.namespaceUri() == QLatin1String(kNsS) && xml.name() == u"AttributeType") current = nullptr;
      if (xml.namespaceUri() == QLatin1String(kNsRs) && xml.name() == u"data") inData = false;
      --depth;
    }
  }
  // atEnd is also true once the parser has met an error, so the loop ends the same way for a good
  // and a cut-off document. This test must come before the result is used.
  if (xml.hasError()) return fail("malformed XML: " + xml.errorString().toStdString());
  if (!sawRoot || !sawSchema || !sawData) return fail("not a persisted rowset: schema or data missing");
  // An AttributeType without a datatype child still has type 0 here.
  for (const PersistColumn& c : rs.columns)
    if (c.type == 0) return fail("a column without a data type");
  return rs;
}

}  // namespace ado
