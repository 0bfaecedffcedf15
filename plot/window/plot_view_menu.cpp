/*
 * Fills a menu bar in a single pass: each top-level menu is added first, and the number AddMenu
 * returns directs the items that follow it. Captions, the checked file and the greyed items are
 * settled from the arguments at the time of the call and no state is kept here, so a later change
 * of state needs further calls on the menu bar.
 */
#include "plot/window/plot_view_menu.h"

#include "platform/ui/menu_bar.h"
#include "plot/window/plot_view_messages.h"

namespace castflow::plot {

void BuildPlotViewMenu(ui::MenuBar& menu, bool overlay, bool multiFile, const std::vector<std::string>& fileNames,
                       int shown, bool cursorOpen, bool legendOpen) {
  const int output = menu.AddMenu("&Output");
  menu.AddItem(output, ID_PLOT_PRINT, "&Print...");
  menu.AddSubMenuItem(output, "&File", ID_PLOT_FILE_METAFILE, "&Metafile...");
  menu.AddSubMenuItem(output, "&File", ID_PLOT_FILE_JPEG, "&JPeg...");
  menu.AddSubMenuItem(output, "&File", ID_PLOT_FILE_BITMAP, "&Bitmap...");
  menu.AddSubMenuItem(output, "&Clipboard", ID_PLOT_CLIP_METAFILE, "&Metafile");
  menu.AddSubMenuItem(output, "&Clipboard", ID_PLOT_CLIP_JPEG, "&JPeg");
  menu.AddSubMenuItem(output, "&Clipboard", ID_PLOT_CLIP_BITMAP, "&Bitmap");
  if (multiFile) {
    menu.AddSeparator(output);
    menu.AddItem(output, ID_PLOT_PRINT_ALL, "P&rint All");
    menu.AddSubMenuItem(output, "F&ile All", ID_PLOT_FILE_ALL_METAFILE, "&Metafile...");
    menu.AddSubMenuItem(output, "F&ile All", ID_PLOT_FILE_ALL_JPEG, "&JPeg...");
    menu.AddSubMenuItem(output, "F&ile All", ID_PLOT_FILE_ALL_BITMAP, "&Bitmap...");
  }
  menu.AddSeparator(output);
  menu.AddItem(output, ID_PLOT_EXIT, "E&xit");

  const int options = menu.AddMenu("O&ptions");
  menu.AddItem(options, ID_PLOT_PRINT_OPTIONS, "&Print...");
  menu.AddItem(options, ID_PLOT_FILE_OPTIONS, "&File...");
  menu.AddItem(options, ID_PLOT_CLIP_OPTIONS, "&Clipboard...");

  const int view = menu.AddMenu("&View");
  // Both captions share one command id, so the id alone does not tell whether to open or close the
  // window.
  menu.AddItem(view, ID_PLOT_CURSOR, cursorOpen ? "Hide &Cursor Position" : "Show &Cursor Position...");
  // Several files take precedence: with `multiFile` set, the legend item is left out even if
  // `overlay` is set too.
  if (multiFile) {
    menu.AddSeparator(view);
    menu.AddItem(view, ID_PLOT_NEXT, "&Next Plot");
    menu.AddItem(view, ID_PLOT_PRIOR, "&Prior Plot");
    menu.AddSeparator(view);
    // Ids follow the file index, so three files get 34052, 34053 and 34054. The ids below
    // ID_PLOT_UNDO_ZOOM (34193) leave room for 141 files.
    for (int i = 0; i < static_cast<int>(fileNames.size()); ++i) {
      menu.AddItem(view, ID_PLOT_FILE_FIRST + i, fileNames[i]);
      menu.CheckItem(ID_PLOT_FILE_FIRST + i, i == shown);
    }
  } else if (overlay) {
    menu.AddItem(view, ID_PLOT_LEGEND, legendOpen ? "Hide &Plot Legend" : "Show &Plot Legend...");
  }
  menu.AddSeparator(view);
  menu.AddItem(view, ID_PLOT_UNDO_ZOOM, "&Undo Zoom");
  menu.AddItem(view, ID_PLOT_SET_ZOOMED_RANGES, "&Set Zoomed Ranges");
  menu.EnableItem(ID_PLOT_UNDO_ZOOM, false);
  menu.EnableItem(ID_PLOT_SET_ZOOMED_RANGES, false);
}

}  // namespace castflow::plot
