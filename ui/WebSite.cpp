/*
 * Resolves the site address (a set override, else the compiled-in QM_WEBSITE) and opens a page by
 * appending its path to it.
 */
#include "ui/WebSite.h"

#include <QDesktopServices>
#include <QUrl>

#ifndef QM_WEBSITE
#define QM_WEBSITE "http://quillon.example.org"
#endif

namespace qm {

namespace {
QString& WebSiteOverride() {
  static QString address;
  return address;
}
}  // namespace

// An empty override falls back to the built-in address.
QString WebSiteAddress() { return WebSiteOverride().isEmpty() ? QStringLiteral(QM_WEBSITE) : WebSiteOverride(); }

void SetWebSiteAddress(const QString& address) { WebSiteOverride() = address; }

void OpenWebPage(const QString& path) { QDesktopServices::openUrl(QUrl(WebSiteAddress() + path)); }

}  // namespace qm
