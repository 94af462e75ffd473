/*
 * Maps a help context number to its page path by a linear search of a fixed table, and finds a
 * widget's number by walking up its parent chain to the first widget that carries the property.
 */
#include "ui/HelpContext.h"

#include <QVariant>
#include <QWidget>

namespace qm {

QString HelpPageOfContext(int context) {
  struct Page {
    int context;
    const char* path;
  };
  // clang-format off
  static constexpr Page kPages[] = {
      {10, "/help/quick_start"},          {100, "/help/general_settings"},
      {110, "/help/batch_search_settings"}, {120, "/help/spell_checker_settings"},
      {130, "/help/code_editor_settings"},  {140, "/help/proxy_settings"},
      {150, "/help/automatic_updates_settings"}, {230, "/help/support"},
  };
  // clang-format on
  for (const Page& page : kPages)
    if (page.context == context) return QString::fromLatin1(page.path);
  return {};
}

int HelpContextOf(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    const QVariant context = widget->property(kHelpContextProperty);
    if (context.isValid()) return context.toInt();
  }
  // Zero when the widget is null or no ancestor carries the property.
  return 0;
}

}  // namespace qm
