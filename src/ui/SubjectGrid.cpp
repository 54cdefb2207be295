/*
 * Describes one subject's result grid as constant tables of columns and bands, and turns them into
 * a live view when that view is first needed. Setters and getters ask whether the view exists:
 * before that they work on members of the widget, afterwards on the view's controller. buildView
 * is the point where the stored source, caption and code pass over to the view. It must run once
 * only, so both of its callers test m_view first.
 */
#include "SubjectGrid.h"

#include "TDataSource.h"
#include "TStyleRepository.h"
#include "view/GridAccessibleFactory.h"
#include "view/GridPopupMenu.h"
#include "view/GridView.h"

#include <QVBoxLayout>

#include <iterator>
#include <utility>

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr int kMaxLinesPerRow = 4;  // a long name wraps over this many lines, the rest is cut

// Bits that a column combines with |. A column with None has a fixed width, one line and no
// lookup, yet can still be grouped by.
enum Flag : unsigned
{
    None = 0,
    Hidden = 1,  // a key: never shown nor offered
    Resizable = 2,
    Wraps = 4,
    TypeLookup = 8,   // shows the school type's name
    NameColumn = 16,  // groupable only where the grid allows it
};

struct ColumnDef
{
    const char* caption;  // UTF-8
    const char* field;
    int band;
    int width;
    int minWidth;
    Qt::Alignment alignment;
    const char* mask;
    // A pointer to member lets the table be constant: it names a style without needing a
    // repository, which columnDefinitions supplies later.
    GridStyle TStyleRepository::*style;  // over the row's style; null for none
    unsigned flags;
};

// The columns in band and position order; SubjectGrid::Column follows it.
constexpr ColumnDef kColumns[] = {
    {"", "RecId", 0, 0, 0, kLeft, "", nullptr, Hidden},
    {"", "ID", 0, 0, 0, kLeft, "", nullptr, Hidden},
    {"", "ParentID", 0, 0, 0, kLeft, "", nullptr, Hidden},
    {"Назва", "SCName", 0, 245, 240, kLeft, "", nullptr, Resizable | Wraps | NameColumn},
    {"Тип", "ScTypeID", 0, 200, 200, kRight, "", nullptr, Wraps | TypeLookup},
    {"взяли участь", "C", 1, 60, 60, kRight, "0", &TStyleRepository::sTextBold, None},
    {"від 100 до 123.5", "C1Per", 2, 60, 60, kRight, ",0.00", nullptr, None},
    {"від 124 до 135.5", "C2Per", 2, 60, 60, kRight, ",0.00", nullptr, None},
    {"від 136 до 150", "C3Per", 2, 60, 60, kRight, ",0.00", nullptr, None},
    {"від 150.5 до 161.5", "C4Per", 2, 60, 60, kRight, ",0.00", nullptr, None},
    {"від 162 до 172.5", "C5Per", 2, 60, 60, kRight, ",0.00", nullptr, None},
    {"від 173 до 183", "C6Per", 2, 60, 60, kRight, ",0.00", nullptr, None},
    {"від 183.5 до 190", "C7Per", 2, 60, 60, kRight, ",0.00", nullptr, None},
    {"від 190.5 до 195", "C8Per", 2, 60, 60, kRight, ",0.00", nullptr, None},
    {"від 195.5 до 199.5", "C9Per", 2, 60, 60, kRight, ",0.00", nullptr, None},
    {"200", "C10Per", 2, 40, 40, kRight, ",0.00", nullptr, None},
};
// Checks the number of rows only, not their order. A column added or moved here must move in the
// enum too, since SCName is used as an index for sorting and searching.
static_assert(std::size(kColumns) == SubjectGrid::NB_COLUMNS);

constexpr const char* kBandCaptions[] = {
    "Навчальний заклад",
    "Всього",
    "% абітурієнтів, які отримали відповідний результат за шкалою 100-200 балів",
};
static_assert(std::size(kBandCaptions) == SubjectGrid::NB_BANDS);

GridViewStyles viewStyles(const TStyleRepository& sr)
{
    GridViewStyles styles;
    styles.even = sr.sEven;
    styles.odd = sr.sOdd;
    styles.focused = sr.sSelect;
    styles.incSearch = sr.sIncSearch;
    styles.header = sr.sHeaderGrid;
    styles.gridLines = QColor(0x00, 0x80, 0x80);
    return styles;
}

}  // namespace

QList<GridBand> SubjectGrid::bandDefinitions()
{
    QList<GridBand> bands;
    // The list is still empty while the first band is being made, so isEmpty() gives true for that
    // band and false for the later ones.
    for (const char* caption : kBandCaptions)
        bands.append(GridBand{QString::fromUtf8(caption), false, bands.isEmpty()});  // band 0 resizes "Назва"
    return bands;
}

QList<GridColumn> SubjectGrid::columnDefinitions(const TStyleRepository& styles, TDataSource* schoolTypes,
                                                 bool nameGroupable)
{
    QList<GridColumn> columns;
    for (const ColumnDef& def : kColumns) {
        GridColumn c;
        c.caption = QString::fromUtf8(def.caption);
        c.fieldName = QString::fromLatin1(def.field);
        c.band = def.band;
        c.width = def.width;
        c.minWidth = def.minWidth;
        c.alignment = def.alignment;
        c.headerAlignment = Qt::AlignCenter;
        c.format = GridDisplayFormat::fromMask(QString::fromLatin1(def.mask));
        // A null member pointer must not be applied; such a column keeps the style it was
        // constructed with.
        if (def.style)
            c.style = styles.*def.style;
        c.hiddenKey = def.flags & Hidden;
        c.visible = !c.hiddenKey;
        c.resizable = def.flags & Resizable;
        c.wrap = def.flags & Wraps;
        // For "SCName" the flags are 2 + 4 + 16 = 22, so the NameColumn bit is set and
        // nameGroupable decides. For "ScTypeID" they are 4 + 8 = 12, so the column is groupable in
        // either case. Hidden keys are ruled out first.
        c.groupable = !c.hiddenKey && (!(def.flags & NameColumn) || nameGroupable);
        if (def.flags & TypeLookup)
            c.lookup = GridLookup{schoolTypes, QStringLiteral("TypeID"), QStringLiteral("TypeName")};
        columns.append(std::move(c));
    }
    return columns;
}

SubjectGrid::SubjectGrid(const TStyleRepository& styles, TDataSource* schoolTypes, bool nameGroupable, QWidget* parent)
    : QWidget(parent), m_styles(styles), m_schoolTypes(schoolTypes), m_nameGroupable(nameGroupable),
      m_band0Caption(QString::fromUtf8(kBandCaptions[InstitutionBand]))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Read as the view's holder before the view is built: the interfaces
    // must be there before anything asks for the grid's.
    GridAccessibleFactory::install();
    GridAccessibleFactory::markHost(*this);
}

// Sets m_view at the very start, so a call to view() from within the build returns this view
// rather than starting a second one.
void SubjectGrid::buildView()
{
    m_view = new GridView(this);
    m_popupMenu = new GridPopupMenu(*m_view);
    // Made after the rest of the window, the view and its parts would come
    // last in the window's tab chain: they go back to where the grid is,
    // after the last stop before it (the grid itself is none).
    QWidget* before = previousInFocusChain();
    // Walks backwards over widgets that take no focus. The chain is a ring, so reaching the grid
    // itself or the window means there is no earlier stop, and the tab order is then left alone.
    while (before != this && before != window() && before->focusPolicy() == Qt::NoFocus)
        before = before->previousInFocusChain();
    if (before != this && before != window())
        setTabOrder(before, m_view);
    if (!m_code.isEmpty()) {
        m_view->setObjectName(QStringLiteral("g") + m_code + QStringLiteral("T"));
        m_popupMenu->setObjectName(QStringLiteral("gpm") + m_code);
    }
    // The name is read once, here, so it has to be set on the grid before the view is built.
    m_view->setAccessibleName(accessibleName());
    m_view->setStyles(viewStyles(m_styles));
    m_view->setMaxLinesPerRow(kMaxLinesPerRow);
    GridDataController& controller = m_view->controller();
    QList<GridBand> bands = bandDefinitions();
    bands[InstitutionBand].caption = m_band0Caption;
    controller.setBands(bands);
    controller.setColumns(columnDefinitions(m_styles, m_schoolTypes, m_nameGroupable));
    controller.setKeyField(QStringLiteral("RecId"));
    controller.setDefaultSort({{SCName, Qt::AscendingOrder}});
    m_view->setIncrementalSearchColumn(SCName);
    // No focus proxy to the view: Tab would land on the rows past the
    // group-by chips before them. A page shown anew focuses its first stop.
    if (m_source)
        controller.setDataSource(std::exchange(m_source, nullptr));
    layout()->addWidget(m_view);
    // Qt shows a widget added to a visible parent's layout only later, from the event loop.
    // Showing it and activating the layout now gives the caller a view that already has its
    // geometry.
    if (isVisible()) {
        m_view->show();
        layout()->activate();
    }
}

// A const call may create widgets here; hasView() answers without building anything.
GridView& SubjectGrid::view() const
{
    if (!m_view)
        const_cast<SubjectGrid*>(this)->buildView();
    return *m_view;
}

GridPopupMenu& SubjectGrid::popupMenu() const
{
    // Called for its effect: the menu pointer is null until the view is built.
    view();
    return *m_popupMenu;
}

void SubjectGrid::showEvent(QShowEvent* event)
{
    if (!m_view)
        buildView();
    QWidget::showEvent(event);
}

// The code is kept even without a view, so that buildView can apply the same names. The menu is
// made together with the view, so testing m_view covers both.
void SubjectGrid::setSubjectCode(const QString& code)
{
    m_code = code;
    setObjectName(QStringLiteral("g") + code);
    if (m_view) {
        m_view->setObjectName(QStringLiteral("g") + code + QStringLiteral("T"));
        m_popupMenu->setObjectName(QStringLiteral("gpm") + code);
    }
}

// Once the view exists the member is no longer updated, and band0Caption() reads the controller
// instead.
void SubjectGrid::setBand0Caption(const QString& caption)
{
    if (m_view)
        m_view->controller().setBandCaption(InstitutionBand, caption);
    else
        m_band0Caption = caption;
}

QString SubjectGrid::band0Caption() const
{
    return m_view ? m_view->controller().bands().value(InstitutionBand).caption : m_band0Caption;
}

// Without a view only the last source counts: bind(a) followed by bind(b) hands just b to the
// controller when the view is built. That source must still exist then.
void SubjectGrid::bind(TDataSource* source)
{
    if (m_view)
        m_view->controller().setDataSource(source);
    else
        m_source = source;
}

// Before the view is built this drops the waiting source, so the view starts unbound.
void SubjectGrid::detach()
{
    bind(nullptr);
}

TDataSource* SubjectGrid::dataSource() const
{
    return m_view ? m_view->controller().dataSource() : m_source;
}
