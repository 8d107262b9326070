#pragma once

#include <QByteArray>

namespace testsupport {

// Page objects of a PDF ("/Type /Page", not the "/Type /Pages" tree).
inline int PdfPages(const QByteArray& pdf) {
  const QByteArray key("/Type /Page");
  int n = 0;
  for (qsizetype at = pdf.indexOf(key); at >= 0; at = pdf.indexOf(key, at + 1))
    if (pdf.mid(at + key.size(), 1) != "s") ++n;
  return n;
}

}  // namespace testsupport
