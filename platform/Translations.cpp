#include "platform/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

bool InstallQtJapanese() {
  // One catalogue for the whole run, installed into the application object
  // that is current when the first caller asks.
  static QTranslator* const installed = []() -> QTranslator* {
    auto* t = new QTranslator(QCoreApplication::instance());  // owned by the application
    if (!t->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(t)) {
      delete t;
      return nullptr;
    }
    return t;
  }();
  return installed != nullptr;
}

}  // namespace platform
