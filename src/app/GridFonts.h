#pragma once

// The fonts the grid styles name, made to render well where the system lacks
// them: a scalable Tahoma is registered with the application when one is
// found among the known font folders, and "MS Sans Serif" is drawn with
// Tahoma. The styles keep the names they hold, so a workbook still names the
// font the style names. Call once, after the application object exists.
namespace GridFonts {

// True when a Tahoma is available to the application afterwards.
bool install();

}  // namespace GridFonts
