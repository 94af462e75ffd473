// The product web site: its address, and opening its pages in the desktop's
// browser.
#pragma once

#include <QString>

namespace qm {

// The product web site; pages are opened in the desktop's browser and
// feedback goes to its "/contact" page.
QString WebSiteAddress();
// Another site address (tests use a local server); empty: the product's own.
void SetWebSiteAddress(const QString& address);
// Opens a page of the web site ("/help", "/download" ...).
void OpenWebPage(const QString& path);

}  // namespace qm
