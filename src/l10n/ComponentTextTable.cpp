/*
 * Keeps the wording of the grid's components in three constant tables and hands each out as a
 * read-only view. An entry pairs a GridText key with its text. The main table is a sequence rather
 * than a dictionary: some keys come twice, and the format flags belong at a fixed place between
 * two of its entries, so whoever applies it has to walk it in order and stop at
 * formatFlagsPosition(). The reader's and the print texts sit in arrays of their own, so they can
 * grow without shifting that place. The assertions below the tables check the main table's length
 * and the flags' place at compile time.
 */
#include "ComponentTextTable.h"

#include <iterator>

namespace {

using enum GridText;

// The table is applied from top to bottom. Its order matters where a key
// occurs twice: the second entry wins. Texts are exact, spaces at either end,
// quotes, ampersands (accelerators) and vertical bars (description|pattern)
// included.
constexpr ComponentTextEntry kEntries[] = {
    // Colour names of the toolbar's colour pickers.
    {'O', ColorBlack, u"Чорний"},
    {'O', ColorMaroon, u"Бордовий"},
    {'O', ColorGreen, u"Зелений"},
    {'O', ColorOlive, u"Оливковий"},
    {'O', ColorNavy, u"Темно-синій"},
    {'O', ColorPurple, u"Фіолетовий"},
    {'O', ColorTeal, u"Темно-бірюзовий"},
    {'O', ColorGray, u"Сірий"},
    {'O', ColorSilver, u"Сріблястий"},
    {'O', ColorRed, u"Червоний"},
    {'O', ColorLime, u"Яскраво-зелений"},
    {'O', ColorYellow, u"Жовтий"},
    {'O', ColorBlue, u"Синій"},
    {'O', ColorFuchsia, u"Фуксія"},
    {'O', ColorAqua, u"Бірюзовий"},
    {'O', ColorWhite, u"Білий"},

    // First group of editor texts.
    {'J', ColorBoxNoColor, u"Без кольору"},
    {'H', EditValueOutOfBounds, u"Значення поза допустимими межами"},
    {'H', EditInvalidEditValue, u"Введене значення невірне"},
    {'I', DatePopupToday, u"Сьогодні"},
    {'I', DatePopupNow, u"Зараз"},
    {'I', DatePopupClear, u"Очистити"},
    {'H', EditInvalidDate, u"Невірне значення дати"},
    {'K', BlobOk, u"&Так"},
    {'K', BlobCancel, u"&Відмінити"},
    {'K', BlobClose, u"&Закрити"},
    {'K', BlobMemoUpper, u"(MEMO)"},
    {'K', BlobMemoLower, u"(memo)"},
    {'K', BlobPictureUpper, u"(ЗОБРАЖЕННЯ)"},
    {'K', BlobPictureLower, u"(зображення)"},
    {'K', EditMenuCut, u"Ви&різати"},
    {'K', EditMenuCopy, u"&Копіювати"},
    {'K', EditMenuPaste, u"Вст&авити"},
    {'K', EditMenuDelete, u"&Вилучити"},
    {'K', EditMenuLoad, u"&Завантажити..."},
    {'K', EditMenuSaveAs, u"Зберегти &Як..."},

    // Date words, the filter panel's hint, then the date words again.
    {'G', DateWordToday, u"сьогодні"},
    {'G', DateWordYesterday, u"вчора"},
    {'G', DateWordTomorrow, u"завтра"},
    {'G', DateWordSunday, u"Неділя"},
    {'G', DateWordMonday, u"Понеділок"},
    {'G', DateWordTuesday, u"Вівторок"},
    {'G', DateWordWednesday, u"Середа"},
    {'G', DateWordThursday, u"Четверг"},
    {'G', DateWordFriday, u"П\"ятниця"},
    {'G', DateWordSaturday, u"Субота"},
    {'G', DateWordFirst, u"перший"},
    {'G', DateWordSecond, u"другий"},
    {'G', DateWordThird, u"третій"},
    {'G', DateWordFourth, u"четвертий"},
    {'G', DateWordFifth, u"п\"ятий"},
    {'G', DateWordSixth, u"шостий"},
    {'G', DateWordSeventh, u"сьомий"},
    {'G', DateWordBeginningOfMonth, u"початок"},
    {'G', DateWordEndOfMonth, u"кінець"},
    {'G', DateWordNow, u"сьогодні"},
    {'A', FilterPanelDefineHint, u"натисніть тут для активації фільтру"},
    {'G', DateWordToday, u"сьогодні"},
    {'G', DateWordYesterday, u"вчора"},
    {'G', DateWordTomorrow, u"завтра"},
    {'G', DateWordSunday, u"Неділя"},
    {'G', DateWordMonday, u"Понеділок"},
    {'G', DateWordTuesday, u"Вівторок"},
    {'G', DateWordWednesday, u"Середа"},
    {'G', DateWordThursday, u"Четверг"},
    {'G', DateWordFriday, u"П\"ятниця"},
    {'G', DateWordSaturday, u"Субота"},
    {'G', DateWordFirst, u"перший"},
    {'G', DateWordSecond, u"другий"},
    {'G', DateWordThird, u"третій"},
    {'G', DateWordFourth, u"четвертий"},
    {'G', DateWordFifth, u"п\"ятий"},
    {'G', DateWordSixth, u"шостий"},
    {'G', DateWordSeventh, u"сьомий"},
    {'G', DateWordBeginningOfMonth, u"початок"},
    {'G', DateWordEndOfMonth, u"кінець"},
    {'G', DateWordNow, u"сьогодні"},

    // Grid view.
    {'A', FilterPanelEmpty, u"<Фільтр не задано>"},
    {'A', GroupByBoxHint, u"Перетягніть сюди необхідну(і) колонку(и) для групування"},
    {'A', NoDataToDisplay, u"Відсутні дані"},
    {'A', FilterPanelCustomize, u"Налаштування..."},

    // Column filter drop-down.
    {'B', FilterListAll, u"(Всі)"},
    {'B', FilterListCustom, u"(Налаштувати...)"},
    {'B', FilterListBlanks, u"(Пусті)"},
    {'B', FilterListNonBlanks, u"(Непусті)"},

    // Custom filter dialog.
    {'C', CustomFilterCaption, u"Побудова Фільтру"},
    {'C', CustomFilterInvalidValue, u"Невірне значення"},
    {'C', CustomFilterUse, u"Використати"},
    {'C', CustomFilterAnySingleChar, u"для любого символу"},
    {'C', CustomFilterAnySeries, u"для любого набору символів"},
    {'C', CustomFilterAnd, u"ТА"},
    {'C', CustomFilterOr, u"АБО"},
    {'C', CustomFilterShowRowsWhere, u"Показати рядки де:"},

    // Filter builder dialog. Its OK is Cyrillic.
    {'D', FilterBuilderRootFilter, u"Фільтр"},
    {'D', FilterBuilderAddCondition, u"Додати &умову"},
    {'D', FilterBuilderAddGroup, u"Додати &групу"},
    {'D', FilterBuilderRemoveRow, u"Вилучити &рядок"},
    {'D', FilterBuilderClearAll, u"&Вилучити все"},
    {'D', FilterBuilderAddConditionHint, u"Натисніть кнопку для додавання нової умови"},
    {'D', FilterBuilderCaption, u"Побудова фільтру"},
    {'D', FilterBuilderDefaultFileName, u"untitled.flt"},
    {'D', FilterBuilderOpenHint, u"Відкриття існуючого фільтру"},
    {'D', FilterBuilderSaveHint, u"Зберегти активний фільтр в файлі"},
    {'D', FilterBuilderSaveAs, u"&Зберегти як..."},
    {'D', FilterBuilderOpen, u"&Відкрити..."},
    {'D', FilterBuilderApply, u"&Примінити"},
    {'D', FilterBuilderOk, u"\u041E\u041A"},
    {'D', FilterBuilderCancel, u"Відмінити"},
    {'D', FilterBuilderFileExtension, u"flt"},
    {'D', FilterBuilderFileFilter, u"Фільтри (*.flt)|*.flt"},

    // Scheduler.
    {'P', SchedulerRecurrenceCaption, u"Повторення події"},
    {'P', SchedulerEventTimeGroup, u" Час події "},
    {'P', SchedulerEventStart, u"&Початок:"},
    {'P', SchedulerEventEnd, u"&Кінець:"},
    {'P', SchedulerPatternGroup, u" Шаблон повторення "},
    {'P', SchedulerDaily, u"&Щодня"},
    {'P', SchedulerWeekly, u"Що&тижня"},
    {'P', SchedulerMonthly, u"Що&місяця"},
    {'P', SchedulerYearly, u"Щор&оку"},
    {'P', SchedulerEvery, u"Ко&жні"},
    {'P', SchedulerEveryWeekday, u"Кожен &робочий день"},
    {'P', SchedulerDayUnit, u"дн."},
    {'P', SchedulerRecurEvery, u"Повт&орювати кожні"},
    {'P', SchedulerWeeksOn, u"тиж. у дні:"},
    {'P', SchedulerOfEvery, u"кожні"},
    {'P', SchedulerMonthsUnit, u"міс."},
    {'P', SchedulerDayOption, u"&День"},
    {'P', SchedulerTheOption, u"&У"},
    {'P', SchedulerOf, u"місяця"},
    {'P', SchedulerRangeGroup, u" Межі повторення "},
    {'P', SchedulerRangeStart, u"По&чаток:"},
    {'P', SchedulerNoEndDate, u"&Без дати завершення"},
    {'P', SchedulerEndAfter, u"Завершити &після:"},
    {'P', SchedulerEndBy, u"Завершити &до:"},
    {'P', SchedulerOccurrences, u"повторень"},
    {'P', SchedulerOk, u"&Так"},
    {'P', SchedulerCancel, u"&Відмінити"},
    {'P', SchedulerRemoveRecurrence, u"Вилу&чити повторення"},
    {'P', SchedulerWeekday, u"робочий день"},
    {'P', SchedulerWeekendDay, u"вихідний день"},
    {'P', SchedulerFirst, u"перший"},
    {'P', SchedulerSecond, u"другий"},
    {'P', SchedulerThird, u"третій"},
    {'P', SchedulerFourth, u"четвертий"},
    {'P', SchedulerLast, u"останній"},
    {'P', SchedulerChangeTimeZone, u"Змінити &часовий пояс"},
    {'P', SchedulerScale60Minutes, u"6&0 хвилин"},
    {'P', SchedulerScale30Minutes, u"&30 хвилин"},
    {'P', SchedulerScale15Minutes, u"&15 хвилин"},
    {'P', SchedulerScale10Minutes, u"10 &хвилин"},
    {'P', SchedulerScale6Minutes, u"&6 хвилин"},
    {'P', SchedulerScale5Minutes, u"&5 хвилин"},
    {'P', SchedulerToday, u"&Сьогодні"},
    {'P', SchedulerGoToThisDay, u"Перейти до цього &дня"},
    {'P', SchedulerGoToDateCommand, u"&Перейти до дати..."},
    {'P', SchedulerDate, u"&Дата:"},
    {'P', SchedulerShowIn, u"&Показати в:"},
    {'P', SchedulerDayCalendar, u"Календар дня"},
    {'P', SchedulerWeekCalendar, u"Календар тижня"},
    {'P', SchedulerMonthCalendar, u"Календар місяця"},
    {'P', SchedulerWorkWeekCalendar, u"Календар робочого тижня"},
    {'P', SchedulerGoToDateCaption, u"Перехід до дати"},
    {'P', SchedulerResourcesLayoutEditor, u"Редактор розташування ресурсів"},
    {'P', SchedulerUp, u"&Вгору"},
    {'P', SchedulerDown, u"В&низ"},
    {'P', SchedulerClose, u"&Закрити"},
    {'P', SchedulerFirstResource, u"Перший ресурс"},
    {'P', SchedulerPreviousPage, u"Попередня сторінка"},
    {'P', SchedulerPreviousResource, u"Попередній ресурс"},
    {'P', SchedulerNextResource, u"Наступний ресурс"},
    {'P', SchedulerNextPage, u"Наступна сторінка"},
    {'P', SchedulerLastResource, u"Останній ресурс"},
    {'P', SchedulerShowMoreResources, u"Показати більше ресурсів"},
    {'P', SchedulerShowFewerResources, u"Показати менше ресурсів"},

    // Print dialog.
    {'Q', PrintCaption, u"Друк"},
    {'Q', PrintPrinterGroup, u" Принтер "},
    {'Q', PrintPrinterName, u"&Назва:"},
    {'Q', PrintPrinterStatus, u"Стан:"},
    {'Q', PrintPrinterType, u"Тип:"},
    {'Q', PrintPrinterWhere, u"Розташування:"},
    {'Q', PrintPrinterComment, u"Коментар:"},
    {'Q', PrintToFile, u"Друк у &файл"},
    {'Q', PrintProperties, u"&Властивості..."},
    {'Q', PrintNetwork, u"&Мережа..."},
    {'Q', PrintCopiesGroup, u" Копії "},
    {'Q', PrintNumberOfPages, u"Кількість &сторінок:"},
    {'Q', PrintNumberOfCopies, u"Кількість &копій:"},
    {'Q', PrintCollateCopies, u"&Розібрати за копіями"},
    {'Q', PrintPrint, u"Друк..."},
    {'Q', PrintCancel, u"Відмінити"},
    {'Q', PrintBrowse, u"&Огляд..."},
    {'Q', PrintPageRangeGroup, u" Діапазон сторінок "},
    {'Q', PrintRangeAll, u"&Усі"},
    {'Q', PrintRangeCurrentPage, u"&Поточна сторінка"},
    {'Q', PrintPagesAll, u"Усі"},
    {'Q', PrintPagesEven, u"Парні"},
    {'Q', PrintPagesOdd, u"Непарні"},

    // Header and footer menus. The caption of a command without one of its
    // own ends with a space; the footer's "none" does not.
    {'E', MenuCommandNoCaption, u"Нічого "},
    {'E', HeaderMenuSortAscending, u"Сортувати по зростанню"},
    {'E', HeaderMenuSortDescending, u"Сортувати по убуванню"},
    {'E', HeaderMenuClearSorting, u"Відмінити сортування"},
    {'E', HeaderMenuGroupByThisField, u"Групувати по цьому полю"},
    {'E', HeaderMenuRemoveFromGrouping, u"Вилучити з групування"},
    {'E', HeaderMenuGroupByBox, u"Панель для групування"},
    {'E', HeaderMenuAlignment, u"Вирівнювання"},
    {'E', HeaderMenuAlignLeft, u"по лівій стороні"},
    {'E', HeaderMenuAlignRight, u"по правій стороні"},
    {'E', HeaderMenuAlignCenter, u"по центру"},
    {'E', HeaderMenuRemoveThisColumn, u"Вилучити цю колонку"},
    {'E', HeaderMenuFieldChooser, u"Налаштування видимості колонок"},
    {'E', HeaderMenuBestFit, u"Підібрати ширину"},
    {'E', HeaderMenuBestFitAllColumns, u"Підібрати ширину для всіх колонок"},
    {'E', HeaderMenuFooter, u"Підвал сітки"},
    {'E', HeaderMenuGroupFooters, u"Підвал групи"},
    {'E', FooterMenuSum, u"Сума"},
    {'E', FooterMenuMin, u"Мінімальне значення"},
    {'E', FooterMenuMax, u"Максимальне значення"},
    {'E', FooterMenuCount, u"Кількість рядків"},
    {'E', FooterMenuAverage, u"Середнє значення"},
    {'E', FooterMenuNone, u"Нічого"},

    // Messages of the data controller.
    {'F', DataStreamReadError, u"Помилка завантаження потоку"},
    {'F', DataStreamWriteError, u"Помилка запису потоку"},
    {'F', DataItemAlreadyExists, u"Такий елемент вже існує"},
    {'F', DataRecordIndexOutOfRange, u"Індекс запису за межами діапазону"},
    {'F', DataItemIndexOutOfRange, u"Індекс елементу за межами діапазону"},
    {'F', DataProviderModeNotSupported, u"Ця операція не підтримується в режимі \"provider mode\""},
    {'F', DataInvalidStreamFormat, u"Помилка формату потоку"},
    {'F', DataRowIndexOutOfRange, u"Індекс строчки за межами діапазону"},
    {'F', DataCompareNotImplemented, u"GetInfoForCompare not implemented"},
    {'F', DataDetailFilterControllerNotFound, u"Не знайдено уточнюючий набір даних"},
    {'F', DataNotInGridMode, u"Набір даних не є в режимі \"GridMode\""},
    {'F', DataKeyFieldNotFound, u"Не знайдено ключового поля"},

    // ---- the format flags are set here (kFormatFlagsPosition) ----

    // Second group of editor texts. It returns some texts of the first group
    // to English and drops the accelerators of the context menu.
    {'I', EditorCancel, u"Відмінити"},
    {'I', EditorOk, u"Так"},
    {'H', EditCannotConvertToDate, u"Could not convert to date"},
    {'H', EditRepositoryItemNotAcceptable, u"The repository item is not acceptable"},
    {'H', EditCannotConvertToNumber, u"Could not convert to numeric value"},
    {'H', EditCircularReference, u"Circular referencing is not allowed"},
    {'H', EditPostError, u"An error occured during posting edit value"},
    {'H', EditCannotConvertToTime, u"Could not convert to time"},
    {'H', EditInvalidInput, u"Invalid input value. Use escape key to abandon changes"},
    {'H', EditValueOutOfBounds, u"Value out of bounds"},
    {'J', CheckBoxChecked, u"True"},
    {'J', CheckBoxGrayed, u""},
    {'J', CheckBoxUnchecked, u"False"},
    {'J', RadioGroupDefaultCaption, u""},
    {'J', BooleanTrue, u"True"},
    {'J', BooleanFalse, u"False"},
    {'K', BlobOk, u"&OK"},
    {'K', BlobCancel, u"&Cancel"},
    {'K', BlobClose, u"&Close"},
    {'K', BlobMemoUpper, u"(MEMO)"},
    {'K', BlobMemoLower, u"(memo)"},
    {'K', BlobPictureUpper, u"(PICTURE)"},
    {'K', BlobPictureLower, u"(picture)"},
    {'K', EditMenuCut, u"Вирізати"},
    {'K', EditMenuCopy, u"Копіювати"},
    {'K', EditMenuPaste, u"Вставити"},
    {'K', EditMenuDelete, u"Видалити"},
    {'K', EditMenuLoad, u"Завантажити..."},
    {'K', EditMenuSaveAs, u"Зберегти як..."},
    {'I', DatePopupClear, u"Осистити"},
    {'I', DatePopupNow, u"Зараз"},
    {'I', DatePopupOk, u"Так"},
    {'H', EditError, u"Помилка"},
    {'J', HyperLinkPrefix, u"http://"},
    {'J', HyperLinkDoubleSlash, u"//"},

    // Record navigator.
    {'L', NavigatorFirstRecord, u"Перший запис"},
    {'L', NavigatorPriorRecord, u"Попередній запис"},
    {'L', NavigatorPriorPage, u"Попередня сторінка"},
    {'L', NavigatorNextRecord, u"Слідуючий запис"},
    {'L', NavigatorNextPage, u"Слідуюча сторінка"},
    {'L', NavigatorLastRecord, u"Останній запис"},
    {'L', NavigatorInsertRecord, u"Вставити запис"},
    {'L', NavigatorDeleteRecord, u"Вилучити запис"},
    {'L', NavigatorEditRecord, u"Редагувати запис"},
    {'L', NavigatorPostEdit, u"Зберегти зміни"},
    {'L', NavigatorCancelEdit, u"Відмінити зміни"},
    {'L', NavigatorRefreshData, u"Поновити дані"},
    {'L', NavigatorSaveBookmark, u"Зберегти закладку"},
    {'L', NavigatorGotoBookmark, u"перейти до закладки"},
    {'L', NavigatorFilterData, u"Фільтрувати дані"},
    {'L', NavigatorDeleteRecordQuestion, u"Вилучити запис"},

    // Editor descriptions stay in English; the MRU editor's lacks a space.
    {'M', EditorDescriptionBlobEdit, u"BlobEdit|Represents the BLOB editor"},
    {'M', EditorDescriptionButtonEdit, u"ButtonEdit|Represents an edit control with embedded buttons"},
    {'M', EditorDescriptionCalcEdit, u"CalcEdit|Represents an edit control with a dropdown calculator window"},
    {'M', EditorDescriptionCheckBox, u"CheckBox|Represents a check box control that allows selecting an option"},
    {'M', EditorDescriptionComboBox, u"ComboBox|Represents the combo box editor"},
    {'M', EditorDescriptionCurrencyEdit, u"CurrencyEdit|Represents an editor enabling editing currency data"},
    {'M', EditorDescriptionDateEdit, u"DateEdit|Represents an edit control with a dropdown calendar"},
    {'M', EditorDescriptionHyperLink, u"HyperLink|Represents a text editor with hyperlink functionality"},
    {'M', EditorDescriptionImageComboBox,
     u"ImageComboBox|Represents an editor displaying the list of images and text strings within the dropdown window"},
    {'M', EditorDescriptionImage, u"Image|Represents an image editor"},
    {'M', EditorDescriptionLookupComboBox, u"LookupComboBox|Represents a lookup combo box control"},
    {'M', EditorDescriptionMaskEdit, u"MaskEdit|Represents a generic masked edit control."},
    {'M', EditorDescriptionMemo, u"Memo|Represents an edit control that allows editing memo data"},
    {'M', EditorDescriptionMruEdit,
     u"MRUEdit|Represents a text editor displaying the list of most recently used items (MRU) within adropdown window"},
    {'M', EditorDescriptionPopupEdit, u"PopupEdit|Represents an edit control with a dropdown list"},
    {'M', EditorDescriptionSpinEdit, u"SpinEdit|Represents a spin editor"},
    {'M', EditorDescriptionRadioGroup, u"RadioGroup|Represents a group of radio buttons"},
    {'M', EditorDescriptionTextEdit, u"TextEdit|Represents a single line text editor"},
    {'M', EditorDescriptionTimeEdit, u"TimeEdit|Represents an editor displaying time values"},

    // Regular-expression errors stay in English; three lack a space.
    {'N', RegExLine, u"Line"},
    {'N', RegExChar, u"Char"},
    {'N', RegExSourceNotAssigned, u"The source stream is not assigned"},
    {'N', RegExSourceEmpty, u"The source stream is empty"},
    {'N', RegExPlusNotApplicable, u"The '+'quantifier cannot be applied here"},
    {'N', RegExStarNotApplicable, u"The '*'quantifier cannot be applied here"},
    {'N', RegExEmptyAlternative, u"Thealternative should not be empty"},
    {'N', RegExEmptyBlock, u"The block should not be empty"},
    {'N', RegExIllegalSymbol, u"Illegal '%s'"},
    {'N', RegExIllegalQuantifier, u"Illegal quantifier '%s'"},
    {'N', RegExParameterQuantifiersNotSupported, u"The parameter quantifiers are not supported"},
    {'N', RegExIllegalInteger, u"Illegal integer value"},
    {'N', RegExReferenceTooBig, u"Too big reference number"},
    {'N', RegExEmptyEnumeration, u"Can't create empty enumeration"},
    {'N', RegExSubrangeOrder, u"The starting character of the subrange must be less than the finishing one"},
    {'N', RegExHexExpected, u"Hexadecimal number expected"},
    {'N', RegExHexExpectedFound, u"Hexadecimal number expected but '%s' found"},
    {'N', RegExMissing, u"Missing '%s'"},
    {'N', RegExUnnecessary, u"Unnecessary '%s'"},
    {'N', RegExSpaceAfterBackslash, u"The space character is not allowed after '\\'"},
    {'N', RegExNotCompiled, u"Regular expression is not compiled"},
    {'N', RegExParameterQuantifierNotApplicable, u"The parameter quantifier cannot be applied here"},
    {'N', RegExErrors, u"Regular expression errors:"},
    {'H', EditInvalidEditValue, u"The edit value is invalid"},
    {'N', MaskNone, u"None"},
    {'N', MaskIllegalFileFormat, u"Illegal file format"},
    {'N', MaskCollectionFileEmpty, u"The mask collection file is empty"},
    {'N', MaskCollectionFiles, u"Mask collection files"},
    {'H', EditInvalidNumber, u"Invalid numeric value"},
};

// Added after the table above, which keeps its order and its count.
constexpr ComponentTextEntry kReaderEntries[] = {
    {'R', ReaderFilterPanel, u"Фільтр"},
    {'R', ReaderFilterRemove, u"Видалити фільтр"},
    {'R', ReaderFilterEnabled, u"Фільтр увімкнено"},
    {'R', ReaderChipAscending, u"%1, за зростанням"},
    {'R', ReaderChipDescending, u"%1, за спаданням"},
    {'R', ReaderConditionPart, u"Умова %1: %2"},
    {'R', ReaderConditionColumn, u"колонка"},
    {'R', ReaderConditionOperator, u"оператор"},
    {'R', ReaderConditionValue, u"значення"},
};

// The foot of a printed page, after the reader's texts.
constexpr ComponentTextEntry kPrintEntries[] = {
    {'S', PrintPageOfPages, u"Сторінка %1 з %2"},
};

// Everything up to the data controller's messages comes before the flags.
constexpr qsizetype kFormatFlagsPosition = 232;

// Counts entries, not keys, so a key that comes twice counts twice. An entry added or dropped by
// accident stops the build here. A deliberate change needs a new number, and one made above the
// flags has to move kFormatFlagsPosition as well: one more grid view text makes 332 here and 233
// there, while one more navigator text changes only this count.
static_assert(std::size(kEntries) == 331);
// Index 231 must be the last message of the data controller. Together with the next line it pins
// the boundary from both sides and catches what the count cannot: if one entry is dropped above
// the flags and another added below them, the total stays 331 but every entry in between moves up
// by one, and both lines fail. The key occurs once in the table, so no repeat of it can satisfy
// the check by chance.
static_assert(kEntries[kFormatFlagsPosition - 1].key == DataKeyFieldNotFound);
// Index 232 must be the first text of the second editor group. If a new message is put after
// DataKeyFieldNotFound, the line above still holds and only this one fails; after raising the
// position to 233, the key named above has to become that of the new message. Order inside either
// half is not checked, so entries that share a key must be kept in sequence by hand.
static_assert(kEntries[kFormatFlagsPosition].key == EditorCancel);

}  // namespace

namespace ComponentTextTable {

// The main table with its repeats left in. A caller that looks for a key and stops at the first
// match gets the wrong text for some of them: BlobOk is "&Так" near the top and "&OK" further
// down, and the later one has to stand. The twenty date words also come twice, but with equal
// texts, so for them the repeat changes nothing in the result.
std::span<const ComponentTextEntry> entries()
{
    // The array converts to a span that carries its length, 331, and copies nothing. The array is
    // a constant with static storage, so the view stays valid for the whole run and callers may
    // keep it.
    return kEntries;
}

// Nine texts, none of whose keys is repeated here or found in the main table, so they can be
// applied in any order among themselves. They are not part of entries(), so a caller that wants
// every text has to ask for them too.
std::span<const ComponentTextEntry> readerEntries()
{
    // The markers %1 and %2 are still in these texts and are for the user of the text to fill. In
    // the sort texts %1 comes first, and the condition text takes two values, so a changed wording
    // has to keep the same markers.
    return kReaderEntries;
}

// A span even for its single entry, so it can be applied by the same loop as the other two tables,
// and a further text needs no change in the callers.
std::span<const ComponentTextEntry> printEntries()
{
    // Holds two markers, as in "Сторінка 2 з 5" once 2 and 5 are filled in. Their numbers, not
    // their places in the sentence, decide which value goes where, so a rewording may swap them.
    return kPrintEntries;
}

// An index into entries() only; it has no meaning for the other two tables. It names a gap between
// entries, not an entry to be skipped: those at 0 to 231 come before the flags, and the one at 232
// is the first after them.
qsizetype formatFlagsPosition()
{
    // Also the number of entries applied before the flags, so a loop can set them when its index
    // reaches this value, before it applies that entry; the remaining 331 - 232 = 99 follow.
    return kFormatFlagsPosition;
}

}  // namespace ComponentTextTable
