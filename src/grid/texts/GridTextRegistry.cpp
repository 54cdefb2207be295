#include "texts/GridTextRegistry.h"

#include <array>
#include <iterator>

namespace {

constexpr int kKeyCount = static_cast<int>(GridText::Count);

struct BuiltIn
{
    GridText key;
    const char* english;  // ASCII
};

// Listed in key order; the checks below keep the two in step.
constexpr BuiltIn kBuiltIns[] = {
    {GridText::FilterPanelDefineHint, "Click here to define a filter"},
    {GridText::FilterPanelEmpty, "<Filter is Empty>"},
    {GridText::GroupByBoxHint, "Drag a column header here to group by that column"},
    {GridText::NoDataToDisplay, "<No data to display>"},
    {GridText::FilterPanelCustomize, "Customize..."},

    {GridText::FilterListAll, "(All)"},
    {GridText::FilterListCustom, "(Custom...)"},
    {GridText::FilterListBlanks, "(Blanks)"},
    {GridText::FilterListNonBlanks, "(NonBlanks)"},

    {GridText::CustomFilterCaption, "Custom Filter"},
    {GridText::CustomFilterInvalidValue, "Invalid value"},
    {GridText::CustomFilterUse, "Use"},
    {GridText::CustomFilterAnySingleChar, "to represent any single character"},
    {GridText::CustomFilterAnySeries, "to represent any series of characters"},
    {GridText::CustomFilterAnd, "AND"},
    {GridText::CustomFilterOr, "OR"},
    {GridText::CustomFilterShowRowsWhere, "Show rows where:"},

    {GridText::FilterBuilderRootFilter, "Filter"},
    {GridText::FilterBuilderAddCondition, "Add &Condition"},
    {GridText::FilterBuilderAddGroup, "Add &Group"},
    {GridText::FilterBuilderRemoveRow, "&Remove Row"},
    {GridText::FilterBuilderClearAll, "Clear &All"},
    {GridText::FilterBuilderAddConditionHint, "press the button to add a new condition"},
    {GridText::FilterBuilderCaption, "Filter builder"},
    {GridText::FilterBuilderDefaultFileName, "untitled.flt"},
    {GridText::FilterBuilderOpenHint, "Open an existing filter"},
    {GridText::FilterBuilderSaveHint, "Save the active filter to file"},
    {GridText::FilterBuilderSaveAs, "&Save As..."},
    {GridText::FilterBuilderOpen, "&Open..."},
    {GridText::FilterBuilderApply, "&Apply"},
    {GridText::FilterBuilderOk, "OK"},
    {GridText::FilterBuilderCancel, "Cancel"},
    {GridText::FilterBuilderFileExtension, "flt"},
    {GridText::FilterBuilderFileFilter, "Filters (*.flt)|*.flt"},

    {GridText::MenuCommandNoCaption, "None"},
    {GridText::HeaderMenuSortAscending, "Sort Ascending"},
    {GridText::HeaderMenuSortDescending, "Sort Descending"},
    {GridText::HeaderMenuClearSorting, "Clear Sorting"},
    {GridText::HeaderMenuGroupByThisField, "Group By This Field"},
    {GridText::HeaderMenuRemoveFromGrouping, "Remove from grouping"},
    {GridText::HeaderMenuGroupByBox, "Group By Box"},
    {GridText::HeaderMenuAlignment, "Alignment"},
    {GridText::HeaderMenuAlignLeft, "Align Left"},
    {GridText::HeaderMenuAlignRight, "Align Right"},
    {GridText::HeaderMenuAlignCenter, "Align Center"},
    {GridText::HeaderMenuRemoveThisColumn, "Remove This Column"},
    {GridText::HeaderMenuFieldChooser, "Field Chooser"},
    {GridText::HeaderMenuBestFit, "Best Fit"},
    {GridText::HeaderMenuBestFitAllColumns, "Best Fit (all columns)"},
    {GridText::HeaderMenuFooter, "Footer"},
    {GridText::HeaderMenuGroupFooters, "Group Footers"},
    {GridText::FooterMenuSum, "Sum"},
    {GridText::FooterMenuMin, "Min"},
    {GridText::FooterMenuMax, "Max"},
    {GridText::FooterMenuCount, "Count"},
    {GridText::FooterMenuAverage, "Average"},
    {GridText::FooterMenuNone, "None"},

    {GridText::DataStreamReadError, "Stream read error"},
    {GridText::DataStreamWriteError, "Stream write error"},
    {GridText::DataItemAlreadyExists, "Item already exists"},
    {GridText::DataRecordIndexOutOfRange, "RecordIndex out of range"},
    {GridText::DataItemIndexOutOfRange, "ItemIndex out of range"},
    {GridText::DataProviderModeNotSupported, "This operation is not supported in provider mode"},
    {GridText::DataInvalidStreamFormat, "Invalid stream format"},
    {GridText::DataRowIndexOutOfRange, "RowIndex out of range"},
    {GridText::DataCompareNotImplemented, "GetInfoForCompare not implemented"},
    {GridText::DataDetailFilterControllerNotFound, "DetailFilterController not found"},
    {GridText::DataNotInGridMode, "DataController not in GridMode"},
    {GridText::DataKeyFieldNotFound, "Key Field not found"},

    {GridText::DateWordToday, "today"},
    {GridText::DateWordYesterday, "yesterday"},
    {GridText::DateWordTomorrow, "tomorrow"},
    {GridText::DateWordSunday, "Sunday"},
    {GridText::DateWordMonday, "Monday"},
    {GridText::DateWordTuesday, "Tuesday"},
    {GridText::DateWordWednesday, "Wednesday"},
    {GridText::DateWordThursday, "Thursday"},
    {GridText::DateWordFriday, "Friday"},
    {GridText::DateWordSaturday, "Saturday"},
    {GridText::DateWordFirst, "first"},
    {GridText::DateWordSecond, "second"},
    {GridText::DateWordThird, "third"},
    {GridText::DateWordFourth, "fourth"},
    {GridText::DateWordFifth, "fifth"},
    {GridText::DateWordSixth, "sixth"},
    {GridText::DateWordSeventh, "seventh"},
    {GridText::DateWordBeginningOfMonth, "bom"},
    {GridText::DateWordEndOfMonth, "eom"},
    {GridText::DateWordNow, "now"},

    {GridText::EditValueOutOfBounds, "Value out of bounds"},
    {GridText::EditInvalidEditValue, "The edit value is invalid"},
    {GridText::EditInvalidDate, "Invalid Date"},
    {GridText::EditCannotConvertToDate, "Could not convert to date"},
    {GridText::EditRepositoryItemNotAcceptable, "The repository item is not acceptable"},
    {GridText::EditCannotConvertToNumber, "Could not convert to numeric value"},
    {GridText::EditCircularReference, "Circular referencing is not allowed"},
    {GridText::EditPostError, "An error occured during posting edit value"},
    {GridText::EditCannotConvertToTime, "Could not convert to time"},
    {GridText::EditInvalidInput, "Invalid input value. Use escape key to abandon changes"},
    {GridText::EditError, "Error"},
    {GridText::EditInvalidNumber, "Invalid numeric value"},

    {GridText::EditorOk, "OK"},
    {GridText::EditorCancel, "Cancel"},
    {GridText::DatePopupToday, "Today"},
    {GridText::DatePopupNow, "Now"},
    {GridText::DatePopupClear, "Clear"},
    {GridText::DatePopupOk, "OK"},

    {GridText::CheckBoxChecked, "True"},
    {GridText::CheckBoxGrayed, ""},
    {GridText::CheckBoxUnchecked, "False"},
    {GridText::RadioGroupDefaultCaption, ""},
    {GridText::BooleanTrue, "True"},
    {GridText::BooleanFalse, "False"},
    {GridText::ColorBoxNoColor, "Color not selected"},
    {GridText::HyperLinkPrefix, "http://"},
    {GridText::HyperLinkDoubleSlash, "//"},

    {GridText::BlobOk, "&OK"},
    {GridText::BlobCancel, "&Cancel"},
    {GridText::BlobClose, "&Close"},
    {GridText::BlobMemoUpper, "(MEMO)"},
    {GridText::BlobMemoLower, "(memo)"},
    {GridText::BlobPictureUpper, "(PICTURE)"},
    {GridText::BlobPictureLower, "(picture)"},
    {GridText::EditMenuCut, "Cu&t"},
    {GridText::EditMenuCopy, "&Copy"},
    {GridText::EditMenuPaste, "&Paste"},
    {GridText::EditMenuDelete, "&Delete"},
    {GridText::EditMenuLoad, "&Load..."},
    {GridText::EditMenuSaveAs, "Save &As..."},

    {GridText::NavigatorFirstRecord, "First record"},
    {GridText::NavigatorPriorRecord, "Prior record"},
    {GridText::NavigatorPriorPage, "Prior page"},
    {GridText::NavigatorNextRecord, "Next record"},
    {GridText::NavigatorNextPage, "Next page"},
    {GridText::NavigatorLastRecord, "Last record"},
    {GridText::NavigatorInsertRecord, "Insert record"},
    {GridText::NavigatorDeleteRecord, "Delete record"},
    {GridText::NavigatorEditRecord, "Edit record"},
    {GridText::NavigatorPostEdit, "Post edit"},
    {GridText::NavigatorCancelEdit, "Cancel edit"},
    {GridText::NavigatorRefreshData, "Refresh data"},
    {GridText::NavigatorSaveBookmark, "Save Bookmark"},
    {GridText::NavigatorGotoBookmark, "Goto Bookmark"},
    {GridText::NavigatorFilterData, "Filter data"},
    {GridText::NavigatorDeleteRecordQuestion, "Delete record?"},

    {GridText::EditorDescriptionBlobEdit, "BlobEdit|Represents the BLOB editor"},
    {GridText::EditorDescriptionButtonEdit, "ButtonEdit|Represents an edit control with embedded buttons"},
    {GridText::EditorDescriptionCalcEdit, "CalcEdit|Represents an edit control with a dropdown calculator window"},
    {GridText::EditorDescriptionCheckBox, "CheckBox|Represents a check box control that allows selecting an option"},
    {GridText::EditorDescriptionComboBox, "ComboBox|Represents the combo box editor"},
    {GridText::EditorDescriptionCurrencyEdit, "CurrencyEdit|Represents an editor enabling editing currency data"},
    {GridText::EditorDescriptionDateEdit, "DateEdit|Represents an edit control with a dropdown calendar"},
    {GridText::EditorDescriptionHyperLink, "HyperLink|Represents a text editor with hyperlink functionality"},
    {GridText::EditorDescriptionImageComboBox,
     "ImageComboBox|Represents an editor displaying the list of images and text strings within the dropdown window"},
    {GridText::EditorDescriptionImage, "Image|Represents an image editor"},
    {GridText::EditorDescriptionLookupComboBox, "LookupComboBox|Represents a lookup combo box control"},
    {GridText::EditorDescriptionMaskEdit, "MaskEdit|Represents a generic masked edit control."},
    {GridText::EditorDescriptionMemo, "Memo|Represents an edit control that allows editing memo data"},
    {GridText::EditorDescriptionMruEdit,
     "MRUEdit|Represents a text editor displaying the list of most recently used items (MRU) within a dropdown window"},
    {GridText::EditorDescriptionPopupEdit, "PopupEdit|Represents an edit control with a dropdown list"},
    {GridText::EditorDescriptionSpinEdit, "SpinEdit|Represents a spin editor"},
    {GridText::EditorDescriptionRadioGroup, "RadioGroup|Represents a group of radio buttons"},
    {GridText::EditorDescriptionTextEdit, "TextEdit|Represents a single line text editor"},
    {GridText::EditorDescriptionTimeEdit, "TimeEdit|Represents an editor displaying time values"},

    {GridText::RegExLine, "Line"},
    {GridText::RegExChar, "Char"},
    {GridText::RegExSourceNotAssigned, "The source stream is not assigned"},
    {GridText::RegExSourceEmpty, "The source stream is empty"},
    {GridText::RegExPlusNotApplicable, "The '+' quantifier cannot be applied here"},
    {GridText::RegExStarNotApplicable, "The '*' quantifier cannot be applied here"},
    {GridText::RegExEmptyAlternative, "The alternative should not be empty"},
    {GridText::RegExEmptyBlock, "The block should not be empty"},
    {GridText::RegExIllegalSymbol, "Illegal '%s'"},
    {GridText::RegExIllegalQuantifier, "Illegal quantifier '%s'"},
    {GridText::RegExParameterQuantifiersNotSupported, "The parameter quantifiers are not supported"},
    {GridText::RegExIllegalInteger, "Illegal integer value"},
    {GridText::RegExReferenceTooBig, "Too big reference number"},
    {GridText::RegExEmptyEnumeration, "Can't create empty enumeration"},
    {GridText::RegExSubrangeOrder, "The starting character of the subrange must be less than the finishing one"},
    {GridText::RegExHexExpected, "Hexadecimal number expected"},
    {GridText::RegExHexExpectedFound, "Hexadecimal number expected but '%s' found"},
    {GridText::RegExMissing, "Missing '%s'"},
    {GridText::RegExUnnecessary, "Unnecessary '%s'"},
    {GridText::RegExSpaceAfterBackslash, "The space character is not allowed after '\\'"},
    {GridText::RegExNotCompiled, "Regular expression is not compiled"},
    {GridText::RegExParameterQuantifierNotApplicable, "The parameter quantifier cannot be applied here"},
    {GridText::RegExErrors, "Regular expression errors:"},
    {GridText::MaskNone, "None"},
    {GridText::MaskIllegalFileFormat, "Illegal file format"},
    {GridText::MaskCollectionFileEmpty, "The mask collection file is empty"},
    {GridText::MaskCollectionFiles, "Mask collection files"},

    {GridText::ColorBlack, "Black"},
    {GridText::ColorMaroon, "Maroon"},
    {GridText::ColorGreen, "Green"},
    {GridText::ColorOlive, "Olive"},
    {GridText::ColorNavy, "Navy"},
    {GridText::ColorPurple, "Purple"},
    {GridText::ColorTeal, "Teal"},
    {GridText::ColorGray, "Gray"},
    {GridText::ColorSilver, "Silver"},
    {GridText::ColorRed, "Red"},
    {GridText::ColorLime, "Lime"},
    {GridText::ColorYellow, "Yellow"},
    {GridText::ColorBlue, "Blue"},
    {GridText::ColorFuchsia, "Fuchsia"},
    {GridText::ColorAqua, "Aqua"},
    {GridText::ColorWhite, "White"},

    {GridText::SchedulerRecurrenceCaption, "Event recurrence"},
    {GridText::SchedulerEventTimeGroup, " Event time "},
    {GridText::SchedulerEventStart, "&Start:"},
    {GridText::SchedulerEventEnd, "&End:"},
    {GridText::SchedulerPatternGroup, " Recurrence pattern "},
    {GridText::SchedulerDaily, "&Daily"},
    {GridText::SchedulerWeekly, "&Weekly"},
    {GridText::SchedulerMonthly, "&Monthly"},
    {GridText::SchedulerYearly, "&Yearly"},
    {GridText::SchedulerEvery, "E&very"},
    {GridText::SchedulerEveryWeekday, "Every wee&kday"},
    {GridText::SchedulerDayUnit, "day"},
    {GridText::SchedulerRecurEvery, "Rec&ur every"},
    {GridText::SchedulerWeeksOn, "week(s) on:"},
    {GridText::SchedulerOfEvery, "of every"},
    {GridText::SchedulerMonthsUnit, "month(s)"},
    {GridText::SchedulerDayOption, "D&ay"},
    {GridText::SchedulerTheOption, "T&he"},
    {GridText::SchedulerOf, "of"},
    {GridText::SchedulerRangeGroup, " Range of recurrence "},
    {GridText::SchedulerRangeStart, "S&tart:"},
    {GridText::SchedulerNoEndDate, "&No end date"},
    {GridText::SchedulerEndAfter, "End a&fter:"},
    {GridText::SchedulerEndBy, "End &by:"},
    {GridText::SchedulerOccurrences, "occurrences"},
    {GridText::SchedulerOk, "&OK"},
    {GridText::SchedulerCancel, "&Cancel"},
    {GridText::SchedulerRemoveRecurrence, "&Remove recurrence"},
    {GridText::SchedulerWeekday, "weekday"},
    {GridText::SchedulerWeekendDay, "weekend day"},
    {GridText::SchedulerFirst, "first"},
    {GridText::SchedulerSecond, "second"},
    {GridText::SchedulerThird, "third"},
    {GridText::SchedulerFourth, "fourth"},
    {GridText::SchedulerLast, "last"},
    {GridText::SchedulerChangeTimeZone, "Chan&ge Time Zone"},
    {GridText::SchedulerScale60Minutes, "6&0 Minutes"},
    {GridText::SchedulerScale30Minutes, "&30 Minutes"},
    {GridText::SchedulerScale15Minutes, "&15 Minutes"},
    {GridText::SchedulerScale10Minutes, "10 &Minutes"},
    {GridText::SchedulerScale6Minutes, "&6 Minutes"},
    {GridText::SchedulerScale5Minutes, "&5 Minutes"},
    {GridText::SchedulerToday, "T&oday"},
    {GridText::SchedulerGoToThisDay, "Go to This &Day"},
    {GridText::SchedulerGoToDateCommand, "Go &to Date..."},
    {GridText::SchedulerDate, "&Date:"},
    {GridText::SchedulerShowIn, "&Show in:"},
    {GridText::SchedulerDayCalendar, "Day Calendar"},
    {GridText::SchedulerWeekCalendar, "Week Calendar"},
    {GridText::SchedulerMonthCalendar, "Month Calendar"},
    {GridText::SchedulerWorkWeekCalendar, "Work Week Calendar"},
    {GridText::SchedulerGoToDateCaption, "Go To Date"},
    {GridText::SchedulerResourcesLayoutEditor, "Resources layout editor"},
    {GridText::SchedulerUp, "&Up"},
    {GridText::SchedulerDown, "&Down"},
    {GridText::SchedulerClose, "&Close"},
    {GridText::SchedulerFirstResource, "First Resource"},
    {GridText::SchedulerPreviousPage, "Previous Page"},
    {GridText::SchedulerPreviousResource, "Previous Resource"},
    {GridText::SchedulerNextResource, "Next Resource"},
    {GridText::SchedulerNextPage, "Next Page"},
    {GridText::SchedulerLastResource, "Last Resource"},
    {GridText::SchedulerShowMoreResources, "Show More Resources"},
    {GridText::SchedulerShowFewerResources, "Show Fewer Resources"},

    {GridText::PrintCaption, "Print"},
    {GridText::PrintPrinterGroup, " Printer "},
    {GridText::PrintPrinterName, "&Name:"},
    {GridText::PrintPrinterStatus, "Status:"},
    {GridText::PrintPrinterType, "Type:"},
    {GridText::PrintPrinterWhere, "Where:"},
    {GridText::PrintPrinterComment, "Comment:"},
    {GridText::PrintToFile, "Print to &File"},
    {GridText::PrintProperties, "P&roperties..."},
    {GridText::PrintNetwork, "Net&work..."},
    {GridText::PrintCopiesGroup, " Copies "},
    {GridText::PrintNumberOfPages, "N&umber of Pages:"},
    {GridText::PrintNumberOfCopies, "Number of &Copies:"},
    {GridText::PrintCollateCopies, "Colla&te Copies"},
    {GridText::PrintPrint, "Print..."},
    {GridText::PrintCancel, "Cancel"},
    {GridText::PrintBrowse, "&Browse..."},
    {GridText::PrintPageRangeGroup, " Page range "},
    {GridText::PrintRangeAll, "&All"},
    {GridText::PrintRangeCurrentPage, "Curr&ent Page"},
    {GridText::PrintPagesAll, "All"},
    {GridText::PrintPagesEven, "Even"},
    {GridText::PrintPagesOdd, "Odd"},

    {GridText::FilterOperatorEquals, "equals"},
    {GridText::FilterOperatorNotEquals, "does not equal"},
    {GridText::FilterOperatorLess, "is less than"},
    {GridText::FilterOperatorLessOrEqual, "is less than or equal to"},
    {GridText::FilterOperatorGreater, "is greater than"},
    {GridText::FilterOperatorGreaterOrEqual, "is greater than or equal to"},
    {GridText::FilterOperatorLike, "like"},
    {GridText::FilterOperatorNotLike, "not like"},
    {GridText::FilterOperatorBlank, "is blank"},
    {GridText::FilterOperatorNotBlank, "is not blank"},
    {GridText::FilterOperatorBeginsWith, "begins with"},
    {GridText::FilterOperatorEndsWith, "ends with"},
    {GridText::FilterOperatorContains, "contains"},
    {GridText::FilterOperatorNotContains, "does not contain"},
    {GridText::FilterOperatorBetween, "between"},
    {GridText::FilterOperatorNotBetween, "not between"},
    {GridText::FilterOperatorInList, "in"},
    {GridText::FilterOperatorNotInList, "not in"},

    {GridText::FilterGroupAnd, "AND"},
    {GridText::FilterGroupOr, "OR"},
    {GridText::FilterGroupNotAnd, "NOT AND"},
    {GridText::FilterGroupNotOr, "NOT OR"},

    {GridText::FieldChooserCaption, "Customize"},
    {GridText::FieldChooserColumnsTab, "Columns"},
    {GridText::FieldChooserBandsTab, "Bands"},

    {GridText::GroupMenuSortByValueAscending, "Sort Groups by Value Ascending"},
    {GridText::GroupMenuSortByValueDescending, "Sort Groups by Value Descending"},
    {GridText::GroupMenuSortBySummaryAscending, "Sort Groups by %1 Ascending"},
    {GridText::GroupMenuSortBySummaryDescending, "Sort Groups by %1 Descending"},
    {GridText::GroupMenuSummaryOf, "%1 of %2"},
};

static_assert(std::size(kBuiltIns) == kKeyCount, "every key needs its built-in text");

constexpr bool builtInsInKeyOrder()
{
    for (int i = 0; i < kKeyCount; ++i) {
        if (static_cast<int>(kBuiltIns[i].key) != i)
            return false;
    }
    return true;
}
static_assert(builtInsInKeyOrder(), "built-in texts must be listed in key order");

QString builtInText(int index)
{
    return QString::fromLatin1(kBuiltIns[index].english);
}

std::array<QString, kKeyCount>& inForce()
{
    static std::array<QString, kKeyCount> texts = [] {
        std::array<QString, kKeyCount> t;
        for (int i = 0; i < kKeyCount; ++i)
            t[i] = builtInText(i);
        return t;
    }();
    return texts;
}

// A key outside the enumeration is a programming error; it gets an empty
// text rather than a read past the table.
bool valid(GridText key)
{
    return static_cast<int>(key) >= 0 && static_cast<int>(key) < kKeyCount;
}

}  // namespace

namespace GridTextRegistry {

QString text(GridText key)
{
    return valid(key) ? inForce()[static_cast<int>(key)] : QString();
}

QString builtIn(GridText key)
{
    return valid(key) ? builtInText(static_cast<int>(key)) : QString();
}

void replace(GridText key, const QString& text)
{
    Q_ASSERT(valid(key));
    if (valid(key))
        inForce()[static_cast<int>(key)] = text;
}

void restoreBuiltIns()
{
    for (int i = 0; i < kKeyCount; ++i)
        inForce()[i] = builtInText(i);
}

}  // namespace GridTextRegistry
