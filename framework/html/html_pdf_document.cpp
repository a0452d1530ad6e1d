// An HTML text laid out by Qt's rich-text document and written as a PDF file,
// without the browser engine or the conversion library.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryFile>
#include <QTextDocument>

#include <algorithm>
#include <string>

#include "html_print.h"
#include "platform/fs/path.h"
#include "platform/ui/window.h"

namespace {

QString Q(const TCHAR* text) { return text ? QString::fromUtf16(text) : QString(); }

// Copies `reason` into the caller's buffer (cut to its size) and answers 0.
int Refuse(TCHAR* why, int whyChars, const QString& reason) {
  if (why && whyChars > 0) {
    const std::u16string text = reason.toStdU16String();
    const size_t n = std::min(text.size(), static_cast<size_t>(whyChars - 1));
    text.copy(why, n);
    why[n] = 0;
  }
  return 0;
}

}  // namespace

BRENNIC_CAPI int GfxHTMLTextToPdfDocument(const TCHAR* html, const TCHAR* pdfPath, TCHAR* why, int whyChars) {
  return GfxHTMLTextToPdfDocumentEx(html, pdfPath, 0, why, whyChars);
}

BRENNIC_CAPI int GfxHTMLTextToPdfDocumentEx(const TCHAR* html, const TCHAR* pdfPath, int landscape, TCHAR* why,
                                            int whyChars) {
  if (why && whyChars > 0) why[0] = 0;
  const QString text = Q(html);
  // A system path, as the file dialogs give it (backslashes, maybe a drive).
  const QString target = pdfPath ? QString::fromStdString(platform::NativePath(pdfPath)) : QString();
  if (text.trimmed().isEmpty()) return Refuse(why, whyChars, QStringLiteral("There is nothing to export."));
  if (target.isEmpty()) return Refuse(why, whyChars, QStringLiteral("No file was chosen."));
  const QFileInfo info(target);
  if (info.isDir()) return Refuse(why, whyChars, QStringLiteral("%1 is a folder.").arg(target));
  const QDir folder = info.absoluteDir();
  if (!folder.exists()) return Refuse(why, whyChars, QStringLiteral("The folder %1 does not exist.").arg(folder.path()));

  platform::ui::EnsureApplication();
  // The pages go to a new file beside the target first, so that a failed
  // export leaves the target as it was.
  QTemporaryFile part(folder.filePath(QStringLiteral(".%1-XXXXXX.part").arg(info.fileName())));
  if (!part.open()) return Refuse(why, whyChars, QStringLiteral("%1 cannot be written.").arg(target));
  part.close();

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(part.fileName());
  printer.setDocName(info.completeBaseName());
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                    QMarginsF(15, 15, 15, 15),
                                    QPageLayout::Millimeter));
  QTextDocument doc;
  doc.setHtml(text);
  doc.print(&printer);
  if (QFileInfo(part.fileName()).size() <= 0)
    return Refuse(why, whyChars, QStringLiteral("%1 cannot be written.").arg(target));

  if (QFile::exists(target) && !QFile::remove(target))
    return Refuse(why, whyChars, QStringLiteral("%1 is in use and cannot be replaced.").arg(target));
  if (!part.rename(target)) return Refuse(why, whyChars, QStringLiteral("%1 cannot be written.").arg(target));
  part.setAutoRemove(false);
  return 1;
}
