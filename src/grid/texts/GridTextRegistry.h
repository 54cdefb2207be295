#pragma once

#include <QString>

// Every text the grid library and its editors show, each under its own key
// with a built-in English default. Keys that happen to share an English text
// (the "OK" of the filter builder and of an editor) are different keys, so
// each can be replaced on its own. Replacing a text applies to the whole
// process; a later replacement of the same key wins. The localisation fills
// the registry at start-up, before any window exists.
//
// The list below names each text once: its key and its built-in English text
// (ASCII), grouped by where the text shows. The key enumeration and the table
// of built-ins are both made from it, so they cannot drift apart.
// clang-format off
#define GRID_TEXTS(X) \
    /* Grid view: filter panel, group-by box, empty data area. */ \
    X(FilterPanelDefineHint, "Click here to define a filter") \
    X(FilterPanelEmpty, "<Filter is Empty>") \
    X(GroupByBoxHint, "Drag a column header here to group by that column") \
    X(NoDataToDisplay, "<No data to display>") \
    X(FilterPanelCustomize, "Customize...") \
    /* Column filter drop-down: the fixed items above the values. */ \
    X(FilterListAll, "(All)") \
    X(FilterListCustom, "(Custom...)") \
    X(FilterListBlanks, "(Blanks)") \
    X(FilterListNonBlanks, "(NonBlanks)") \
    /* Custom filter dialog. */ \
    X(CustomFilterCaption, "Custom Filter") \
    X(CustomFilterInvalidValue, "Invalid value") \
    X(CustomFilterUse, "Use") \
    X(CustomFilterAnySingleChar, "to represent any single character") \
    X(CustomFilterAnySeries, "to represent any series of characters") \
    X(CustomFilterAnd, "AND") \
    X(CustomFilterOr, "OR") \
    X(CustomFilterShowRowsWhere, "Show rows where:") \
    /* Filter builder dialog. */ \
    X(FilterBuilderRootFilter, "Filter") \
    X(FilterBuilderAddCondition, "Add &Condition") \
    X(FilterBuilderAddGroup, "Add &Group") \
    X(FilterBuilderRemoveRow, "&Remove Row") \
    X(FilterBuilderClearAll, "Clear &All") \
    X(FilterBuilderAddConditionHint, "press the button to add a new condition") \
    X(FilterBuilderCaption, "Filter builder") \
    X(FilterBuilderDefaultFileName, "untitled.flt") \
    X(FilterBuilderOpenHint, "Open an existing filter") \
    X(FilterBuilderSaveHint, "Save the active filter to file") \
    X(FilterBuilderSaveAs, "&Save As...") \
    X(FilterBuilderOpen, "&Open...") \
    X(FilterBuilderApply, "&Apply") \
    X(FilterBuilderOk, "OK") \
    X(FilterBuilderCancel, "Cancel") \
    X(FilterBuilderFileExtension, "flt") \
    X(FilterBuilderFileFilter, "Filters (*.flt)|*.flt") \
    /* Right-click menus of the header and the footer. */ \
    X(MenuCommandNoCaption, "None") /* caption of a menu command that has none of its own */ \
    X(HeaderMenuSortAscending, "Sort Ascending") \
    X(HeaderMenuSortDescending, "Sort Descending") \
    X(HeaderMenuClearSorting, "Clear Sorting") \
    X(HeaderMenuGroupByThisField, "Group By This Field") \
    X(HeaderMenuRemoveFromGrouping, "Remove from grouping") \
    X(HeaderMenuGroupByBox, "Group By Box") \
    X(HeaderMenuAlignment, "Alignment") /* opens the alignment submenu */ \
    X(HeaderMenuAlignLeft, "Align Left") \
    X(HeaderMenuAlignRight, "Align Right") \
    X(HeaderMenuAlignCenter, "Align Center") \
    X(HeaderMenuRemoveThisColumn, "Remove This Column") \
    X(HeaderMenuFieldChooser, "Field Chooser") \
    X(HeaderMenuBestFit, "Best Fit") \
    X(HeaderMenuBestFitAllColumns, "Best Fit (all columns)") \
    X(HeaderMenuFooter, "Footer") \
    X(HeaderMenuGroupFooters, "Group Footers") \
    X(FooterMenuSum, "Sum") \
    X(FooterMenuMin, "Min") \
    X(FooterMenuMax, "Max") \
    X(FooterMenuCount, "Count") \
    X(FooterMenuAverage, "Average") \
    X(FooterMenuNone, "None") \
    /* Messages of the data controller. */ \
    X(DataStreamReadError, "Stream read error") \
    X(DataStreamWriteError, "Stream write error") \
    X(DataItemAlreadyExists, "Item already exists") \
    X(DataRecordIndexOutOfRange, "RecordIndex out of range") \
    X(DataItemIndexOutOfRange, "ItemIndex out of range") \
    X(DataProviderModeNotSupported, "This operation is not supported in provider mode") \
    X(DataInvalidStreamFormat, "Invalid stream format") \
    X(DataRowIndexOutOfRange, "RowIndex out of range") \
    X(DataCompareNotImplemented, "GetInfoForCompare not implemented") \
    X(DataDetailFilterControllerNotFound, "DetailFilterController not found") \
    X(DataNotInGridMode, "DataController not in GridMode") \
    X(DataKeyFieldNotFound, "Key Field not found") \
    /* Words that date entry understands. */ \
    X(DateWordToday, "today") \
    X(DateWordYesterday, "yesterday") \
    X(DateWordTomorrow, "tomorrow") \
    X(DateWordSunday, "Sunday") \
    X(DateWordMonday, "Monday") \
    X(DateWordTuesday, "Tuesday") \
    X(DateWordWednesday, "Wednesday") \
    X(DateWordThursday, "Thursday") \
    X(DateWordFriday, "Friday") \
    X(DateWordSaturday, "Saturday") \
    X(DateWordFirst, "first") \
    X(DateWordSecond, "second") \
    X(DateWordThird, "third") \
    X(DateWordFourth, "fourth") \
    X(DateWordFifth, "fifth") \
    X(DateWordSixth, "sixth") \
    X(DateWordSeventh, "seventh") \
    X(DateWordBeginningOfMonth, "bom") \
    X(DateWordEndOfMonth, "eom") \
    X(DateWordNow, "now") \
    /* Editor messages. */ \
    X(EditValueOutOfBounds, "Value out of bounds") \
    X(EditInvalidEditValue, "The edit value is invalid") \
    X(EditInvalidDate, "Invalid Date") \
    X(EditCannotConvertToDate, "Could not convert to date") \
    X(EditRepositoryItemNotAcceptable, "The repository item is not acceptable") \
    X(EditCannotConvertToNumber, "Could not convert to numeric value") \
    X(EditCircularReference, "Circular referencing is not allowed") \
    X(EditPostError, "An error occured during posting edit value") \
    X(EditCannotConvertToTime, "Could not convert to time") \
    X(EditInvalidInput, "Invalid input value. Use escape key to abandon changes") \
    X(EditError, "Error") \
    X(EditInvalidNumber, "Invalid numeric value") \
    /* Editor buttons and the date drop-down. */ \
    X(EditorOk, "OK") \
    X(EditorCancel, "Cancel") \
    X(DatePopupToday, "Today") \
    X(DatePopupNow, "Now") \
    X(DatePopupClear, "Clear") \
    X(DatePopupOk, "OK") \
    /* Editor values shown as text. */ \
    X(CheckBoxChecked, "True") \
    X(CheckBoxGrayed, "") \
    X(CheckBoxUnchecked, "False") \
    X(RadioGroupDefaultCaption, "") \
    X(BooleanTrue, "True") \
    X(BooleanFalse, "False") \
    X(ColorBoxNoColor, "Color not selected") \
    X(HyperLinkPrefix, "http://") \
    X(HyperLinkDoubleSlash, "//") \
    /* Large-value editor and the editors' context menu. */ \
    X(BlobOk, "&OK") \
    X(BlobCancel, "&Cancel") \
    X(BlobClose, "&Close") \
    X(BlobMemoUpper, "(MEMO)") \
    X(BlobMemoLower, "(memo)") \
    X(BlobPictureUpper, "(PICTURE)") \
    X(BlobPictureLower, "(picture)") \
    X(EditMenuCut, "Cu&t") \
    X(EditMenuCopy, "&Copy") \
    X(EditMenuPaste, "&Paste") \
    X(EditMenuDelete, "&Delete") \
    X(EditMenuLoad, "&Load...") \
    X(EditMenuSaveAs, "Save &As...") \
    /* Record navigator: button hints and the delete question. */ \
    X(NavigatorFirstRecord, "First record") \
    X(NavigatorPriorRecord, "Prior record") \
    X(NavigatorPriorPage, "Prior page") \
    X(NavigatorNextRecord, "Next record") \
    X(NavigatorNextPage, "Next page") \
    X(NavigatorLastRecord, "Last record") \
    X(NavigatorInsertRecord, "Insert record") \
    X(NavigatorDeleteRecord, "Delete record") \
    X(NavigatorEditRecord, "Edit record") \
    X(NavigatorPostEdit, "Post edit") \
    X(NavigatorCancelEdit, "Cancel edit") \
    X(NavigatorRefreshData, "Refresh data") \
    X(NavigatorSaveBookmark, "Save Bookmark") \
    X(NavigatorGotoBookmark, "Goto Bookmark") \
    X(NavigatorFilterData, "Filter data") \
    X(NavigatorDeleteRecordQuestion, "Delete record?") \
    /* Descriptions of the editors ("name|description"). */ \
    X(EditorDescriptionBlobEdit, "BlobEdit|Represents the BLOB editor") \
    X(EditorDescriptionButtonEdit, "ButtonEdit|Represents an edit control with embedded buttons") \
    X(EditorDescriptionCalcEdit, "CalcEdit|Represents an edit control with a dropdown calculator window") \
    X(EditorDescriptionCheckBox, "CheckBox|Represents a check box control that allows selecting an option") \
    X(EditorDescriptionComboBox, "ComboBox|Represents the combo box editor") \
    X(EditorDescriptionCurrencyEdit, "CurrencyEdit|Represents an editor enabling editing currency data") \
    X(EditorDescriptionDateEdit, "DateEdit|Represents an edit control with a dropdown calendar") \
    X(EditorDescriptionHyperLink, "HyperLink|Represents a text editor with hyperlink functionality") \
    X(EditorDescriptionImageComboBox, "ImageComboBox|Represents an editor displaying the list of images and text strings within the dropdown window") \
    X(EditorDescriptionImage, "Image|Represents an image editor") \
    X(EditorDescriptionLookupComboBox, "LookupComboBox|Represents a lookup combo box control") \
    X(EditorDescriptionMaskEdit, "MaskEdit|Represents a generic masked edit control.") \
    X(EditorDescriptionMemo, "Memo|Represents an edit control that allows editing memo data") \
    X(EditorDescriptionMruEdit, "MRUEdit|Represents a text editor displaying the list of most recently used items (MRU) within a dropdown window") \
    X(EditorDescriptionPopupEdit, "PopupEdit|Represents an edit control with a dropdown list") \
    X(EditorDescriptionSpinEdit, "SpinEdit|Represents a spin editor") \
    X(EditorDescriptionRadioGroup, "RadioGroup|Represents a group of radio buttons") \
    X(EditorDescriptionTextEdit, "TextEdit|Represents a single line text editor") \
    X(EditorDescriptionTimeEdit, "TimeEdit|Represents an editor displaying time values") \
    /* Regular-expression masks and mask collections. */ \
    X(RegExLine, "Line") \
    X(RegExChar, "Char") \
    X(RegExSourceNotAssigned, "The source stream is not assigned") \
    X(RegExSourceEmpty, "The source stream is empty") \
    X(RegExPlusNotApplicable, "The '+' quantifier cannot be applied here") \
    X(RegExStarNotApplicable, "The '*' quantifier cannot be applied here") \
    X(RegExEmptyAlternative, "The alternative should not be empty") \
    X(RegExEmptyBlock, "The block should not be empty") \
    X(RegExIllegalSymbol, "Illegal '%s'") \
    X(RegExIllegalQuantifier, "Illegal quantifier '%s'") \
    X(RegExParameterQuantifiersNotSupported, "The parameter quantifiers are not supported") \
    X(RegExIllegalInteger, "Illegal integer value") \
    X(RegExReferenceTooBig, "Too big reference number") \
    X(RegExEmptyEnumeration, "Can't create empty enumeration") \
    X(RegExSubrangeOrder, "The starting character of the subrange must be less than the finishing one") \
    X(RegExHexExpected, "Hexadecimal number expected") \
    X(RegExHexExpectedFound, "Hexadecimal number expected but '%s' found") \
    X(RegExMissing, "Missing '%s'") \
    X(RegExUnnecessary, "Unnecessary '%s'") \
    X(RegExSpaceAfterBackslash, "The space character is not allowed after '\\'") \
    X(RegExNotCompiled, "Regular expression is not compiled") \
    X(RegExParameterQuantifierNotApplicable, "The parameter quantifier cannot be applied here") \
    X(RegExErrors, "Regular expression errors:") \
    X(MaskNone, "None") \
    X(MaskIllegalFileFormat, "Illegal file format") \
    X(MaskCollectionFileEmpty, "The mask collection file is empty") \
    X(MaskCollectionFiles, "Mask collection files") \
    /* Colour names of the toolbar's colour pickers. */ \
    X(ColorBlack, "Black") \
    X(ColorMaroon, "Maroon") \
    X(ColorGreen, "Green") \
    X(ColorOlive, "Olive") \
    X(ColorNavy, "Navy") \
    X(ColorPurple, "Purple") \
    X(ColorTeal, "Teal") \
    X(ColorGray, "Gray") \
    X(ColorSilver, "Silver") \
    X(ColorRed, "Red") \
    X(ColorLime, "Lime") \
    X(ColorYellow, "Yellow") \
    X(ColorBlue, "Blue") \
    X(ColorFuchsia, "Fuchsia") \
    X(ColorAqua, "Aqua") \
    X(ColorWhite, "White") \
    /* Scheduler: recurrence dialog, time scale menu, go-to-date dialog, resource navigator. */ \
    X(SchedulerRecurrenceCaption, "Event recurrence") \
    X(SchedulerEventTimeGroup, " Event time ") \
    X(SchedulerEventStart, "&Start:") \
    X(SchedulerEventEnd, "&End:") \
    X(SchedulerPatternGroup, " Recurrence pattern ") \
    X(SchedulerDaily, "&Daily") \
    X(SchedulerWeekly, "&Weekly") \
    X(SchedulerMonthly, "&Monthly") \
    X(SchedulerYearly, "&Yearly") \
    X(SchedulerEvery, "E&very") \
    X(SchedulerEveryWeekday, "Every wee&kday") \
    X(SchedulerDayUnit, "day") \
    X(SchedulerRecurEvery, "Rec&ur every") \
    X(SchedulerWeeksOn, "week(s) on:") \
    X(SchedulerOfEvery, "of every") \
    X(SchedulerMonthsUnit, "month(s)") \
    X(SchedulerDayOption, "D&ay") \
    X(SchedulerTheOption, "T&he") \
    X(SchedulerOf, "of") \
    X(SchedulerRangeGroup, " Range of recurrence ") \
    X(SchedulerRangeStart, "S&tart:") \
    X(SchedulerNoEndDate, "&No end date") \
    X(SchedulerEndAfter, "End a&fter:") \
    X(SchedulerEndBy, "End &by:") \
    X(SchedulerOccurrences, "occurrences") \
    X(SchedulerOk, "&OK") \
    X(SchedulerCancel, "&Cancel") \
    X(SchedulerRemoveRecurrence, "&Remove recurrence") \
    X(SchedulerWeekday, "weekday") \
    X(SchedulerWeekendDay, "weekend day") \
    X(SchedulerFirst, "first") \
    X(SchedulerSecond, "second") \
    X(SchedulerThird, "third") \
    X(SchedulerFourth, "fourth") \
    X(SchedulerLast, "last") \
    X(SchedulerChangeTimeZone, "Chan&ge Time Zone") \
    X(SchedulerScale60Minutes, "6&0 Minutes") \
    X(SchedulerScale30Minutes, "&30 Minutes") \
    X(SchedulerScale15Minutes, "&15 Minutes") \
    X(SchedulerScale10Minutes, "10 &Minutes") \
    X(SchedulerScale6Minutes, "&6 Minutes") \
    X(SchedulerScale5Minutes, "&5 Minutes") \
    X(SchedulerToday, "T&oday") \
    X(SchedulerGoToThisDay, "Go to This &Day") \
    X(SchedulerGoToDateCommand, "Go &to Date...") \
    X(SchedulerDate, "&Date:") \
    X(SchedulerShowIn, "&Show in:") \
    X(SchedulerDayCalendar, "Day Calendar") \
    X(SchedulerWeekCalendar, "Week Calendar") \
    X(SchedulerMonthCalendar, "Month Calendar") \
    X(SchedulerWorkWeekCalendar, "Work Week Calendar") \
    X(SchedulerGoToDateCaption, "Go To Date") \
    X(SchedulerResourcesLayoutEditor, "Resources layout editor") \
    X(SchedulerUp, "&Up") \
    X(SchedulerDown, "&Down") \
    X(SchedulerClose, "&Close") \
    X(SchedulerFirstResource, "First Resource") \
    X(SchedulerPreviousPage, "Previous Page") \
    X(SchedulerPreviousResource, "Previous Resource") \
    X(SchedulerNextResource, "Next Resource") \
    X(SchedulerNextPage, "Next Page") \
    X(SchedulerLastResource, "Last Resource") \
    X(SchedulerShowMoreResources, "Show More Resources") \
    X(SchedulerShowFewerResources, "Show Fewer Resources") \
    /* Print dialog. */ \
    X(PrintCaption, "Print") \
    X(PrintPrinterGroup, " Printer ") \
    X(PrintPrinterName, "&Name:") \
    X(PrintPrinterStatus, "Status:") \
    X(PrintPrinterType, "Type:") \
    X(PrintPrinterWhere, "Where:") \
    X(PrintPrinterComment, "Comment:") \
    X(PrintToFile, "Print to &File") \
    X(PrintProperties, "P&roperties...") \
    X(PrintNetwork, "Net&work...") \
    X(PrintCopiesGroup, " Copies ") \
    X(PrintNumberOfPages, "N&umber of Pages:") \
    X(PrintNumberOfCopies, "Number of &Copies:") \
    X(PrintCollateCopies, "Colla&te Copies") \
    X(PrintPrint, "Print...") \
    X(PrintCancel, "Cancel") \
    X(PrintBrowse, "&Browse...") \
    X(PrintPageRangeGroup, " Page range ") \
    X(PrintRangeAll, "&All") \
    X(PrintRangeCurrentPage, "Curr&ent Page") \
    X(PrintPagesAll, "All") \
    X(PrintPagesEven, "Even") \
    X(PrintPagesOdd, "Odd") \
    /* Filter operators of the filter drop-down, the custom filter dialog and the filter builder. They are also the keywords of the filter's text form, so a program usually keeps them as they are. */ \
    X(FilterOperatorEquals, "equals") \
    X(FilterOperatorNotEquals, "does not equal") \
    X(FilterOperatorLess, "is less than") \
    X(FilterOperatorLessOrEqual, "is less than or equal to") \
    X(FilterOperatorGreater, "is greater than") \
    X(FilterOperatorGreaterOrEqual, "is greater than or equal to") \
    X(FilterOperatorLike, "like") \
    X(FilterOperatorNotLike, "not like") \
    X(FilterOperatorBlank, "is blank") \
    X(FilterOperatorNotBlank, "is not blank") \
    X(FilterOperatorBeginsWith, "begins with") \
    X(FilterOperatorEndsWith, "ends with") \
    X(FilterOperatorContains, "contains") \
    X(FilterOperatorNotContains, "does not contain") \
    X(FilterOperatorBetween, "between") \
    X(FilterOperatorNotBetween, "not between") \
    X(FilterOperatorInList, "in") \
    X(FilterOperatorNotInList, "not in") \
    /* How the filter builder's groups join their items. Kept in English too. */ \
    X(FilterGroupAnd, "AND") \
    X(FilterGroupOr, "OR") \
    X(FilterGroupNotAnd, "NOT AND") \
    X(FilterGroupNotOr, "NOT OR") \
    /* Column-customisation window (the field chooser). Kept in English too. */ \
    X(FieldChooserCaption, "Customize") \
    X(FieldChooserColumnsTab, "Columns") \
    X(FieldChooserBandsTab, "Bands") \
    /* The menu of a group row whose groups carry summaries: sorting the groups. The localisation has no texts for them; they stay English. */ \
    X(GroupMenuSortByValueAscending, "Sort Groups by Value Ascending") \
    X(GroupMenuSortByValueDescending, "Sort Groups by Value Descending") \
    X(GroupMenuSortBySummaryAscending, "Sort Groups by %1 Ascending") /* %1: the summary, as GroupMenuSummaryOf names it */ \
    X(GroupMenuSortBySummaryDescending, "Sort Groups by %1 Descending") \
    X(GroupMenuSummaryOf, "%1 of %2") /* %1: the kind ("Sum"), %2: the column's caption */ \
    /* What a screen reader hears for parts that show no text of their own. */ \
    X(ReaderFilterPanel, "Filter") /* the filter panel below the rows */ \
    X(ReaderFilterRemove, "Remove filter") \
    X(ReaderFilterEnabled, "Filter enabled") \
    X(ReaderChipAscending, "%1, ascending") /* a group-by chip; %1: the column's caption */ \
    X(ReaderChipDescending, "%1, descending") \
    X(ReaderConditionPart, "Condition %1: %2") /* a filter builder editor; %1: the condition's number, %2: its part */ \
    X(ReaderConditionColumn, "column") \
    X(ReaderConditionOperator, "operator") \
    X(ReaderConditionValue, "value") \
    X(ReaderFooterCell, "%1: %2 %3") /* a footer or group footer cell with a summary; %1: the column's caption, %2: the kind ("Sum"), %3: the value */ \
    /* The foot of a printed page. */ \
    X(PrintPageOfPages, "Page %1 of %2") /* %1: the page, %2: the pages */

enum class GridText : int
{
#define GRID_TEXT_KEY(key, english) key,
    GRID_TEXTS(GRID_TEXT_KEY)
#undef GRID_TEXT_KEY
    Count
};
// clang-format on

namespace GridTextRegistry {

QString text(GridText key);     // the text in force
QString builtIn(GridText key);  // the built-in English text
void replace(GridText key, const QString& text);
void restoreBuiltIns();  // for tests

}  // namespace GridTextRegistry
