// The attendance sheet's PDF export.
#include "attend_pdf_export.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QString>
#include <QTextDocument>

#include "platform/fs/path.h"

namespace gelphin {
namespace {

bool Fail(CString* why, const char16_t* text, const QString& detail = QString()) {
  if (why) {
    *why = text;
    if (!detail.isEmpty()) {
      *why += u" (";
      *why += reinterpret_cast<const char16_t*>(detail.utf16());
      *why += u")";
    }
  }
  return false;
}

}  // namespace

bool WriteHtmlAsPdf(const CString& html, const std::u16string& path, CString* why) {
  if (why) why->Empty();
  if (html.IsEmpty()) return Fail(why, u"There is nothing to export.");
  if (path.empty()) return Fail(why, u"No file name was given.");
  const QString file = QString::fromStdString(platform::NativePath(path));
  const QFileInfo info(file);
  if (!info.absoluteDir().exists()) return Fail(why, u"The folder does not exist.", info.absolutePath());
  if (info.isDir()) return Fail(why, u"The name is that of a folder.", file);
  {
    // The folder must take the file before the printer writes into it.
    QFile probe(file);
    const bool existed = probe.exists();
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Append)) return Fail(why, u"The file cannot be written.", file);
    probe.close();
    if (!existed) probe.remove();
  }
  QTextDocument doc;
  doc.setHtml(QString::fromUtf16(html.GetString(), html.GetLength()));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                                    QPageLayout::Millimeter));
  doc.print(&printer);
  QFile out(file);
  if (!out.exists() || out.size() == 0) {
    out.remove();
    return Fail(why, u"The PDF file could not be written.", file);
  }
  return true;
}

}  // namespace gelphin
