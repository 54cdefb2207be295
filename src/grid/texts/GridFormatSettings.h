#pragma once

// Format settings of the grid library's editors, one set for the process.
// Header-only: the settings are two flags and need no translation unit.
struct GridFormatSettings final
{
    // When set, date-time and date editors keep the entry masks they built
    // from the current date settings instead of rebuilding them when the
    // system's date settings change.
    bool KeepDateTimeEditMask = false;
    bool KeepDateEditMask = false;

    static GridFormatSettings& global()
    {
        static GridFormatSettings settings;
        return settings;
    }
};
