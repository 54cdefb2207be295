/*
 * Keeps one list in a popup frame: rows 0 to 3 are fixed entries and the column's values follow,
 * so a row number alone tells what was picked. setValues() builds the rows, setCurrent() marks
 * one, popup() sizes and shows the frame, and a click or Enter runs through choose() to the
 * chosen() signal. Call setValues() before setCurrent(), because replacing the model's strings
 * drops the list's current row.
 */
#include "filterui/GridFilterDropDown.h"

#include "texts/GridTextRegistry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The popup grows to this many rows; longer lists scroll.
constexpr int kVisibleEntries = 16;

}  // namespace

GridFilterDropDown::GridFilterDropDown(QWidget* parent)
    : QFrame(parent, Qt::Popup), m_list(new QListView(this)), m_model(new QStringListModel(this))
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_list);
    m_list->setModel(m_model);
    m_list->setUniformItemSizes(true);  // long value lists lay out at once
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->setMouseTracking(true);
    // The list holds the focus while the popup is open, so its keys have to be caught here before
    // it handles them.
    m_list->installEventFilter(this);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) { choose(index.row()); });
    // Mouse tracking reports rows with no button pressed, so the current row follows the pointer
    // and Enter takes the row under it.
    connect(m_list, &QListView::entered, this, [this](const QModelIndex& index) { m_list->setCurrentIndex(index); });
    setValues({});
}

void GridFilterDropDown::setValues(const QStringList& values)
{
    // The order must match Choice: setCurrent() and choose() cast between its enumerators and
    // these row numbers.
    QStringList entries{
        GridTextRegistry::text(GridText::FilterListAll),
        GridTextRegistry::text(GridText::FilterListCustom),
        GridTextRegistry::text(GridText::FilterListBlanks),
        GridTextRegistry::text(GridText::FilterListNonBlanks),
    };
    entries += values;
    m_model->setStringList(entries);
}

void GridFilterDropDown::setCurrent(Choice choice, const QString& value)
{
    int row = static_cast<int>(choice);
    if (choice == Choice::Value) {
        // The search starts after the fixed rows, so a value spelled like a fixed entry finds its
        // own row. With values A and B, "B" gives row 5; an unknown value gives -1 and falls back
        // to row 0, All.
        const qsizetype at = m_model->stringList().indexOf(value, kFixedEntries);
        row = at < 0 ? 0 : static_cast<int>(at);
    }
    const QModelIndex index = m_model->index(row);
    m_list->setCurrentIndex(index);
    m_list->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

int GridFilterDropDown::entryCount() const
{
    return m_model->rowCount();
}

QString GridFilterDropDown::entryText(int row) const
{
    return m_model->index(row).data().toString();
}

void GridFilterDropDown::popup(const QPoint& topLeft, int minWidth)
{
    ensurePolished();  // the rows' font decides the sizes
    m_list->ensurePolished();
    const int rowHeight = std::max(m_list->sizeHintForRow(0), 1);
    const int rows = std::min(entryCount(), kVisibleEntries);
    const int scrollBar = entryCount() > kVisibleEntries ? m_list->verticalScrollBar()->sizeHint().width() : 0;
    // As wide as the widest of the first entries: measuring thousands of
    // names would keep the user waiting.
    const QFontMetrics metrics = m_list->fontMetrics();
    const int frame = 2 * (m_list->frameWidth() + frameWidth() + 1);  // the list's, the popup's and the margins
    const int padding = frame + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
    int width = minWidth;
    // Later entries that are wider than these are cut with an ellipsis.
    for (int r = 0; r < std::min(entryCount(), 200); ++r)
        width = std::max(width, metrics.horizontalAdvance(entryText(r)) + scrollBar + padding);
    const QRect available = (screen() ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
    // A third of the screen caps the width unless minWidth is larger: on 1920 pixels a 900 pixel
    // text gets 640, but a minWidth of 700 keeps 700.
    width = std::min(width, std::max(minWidth, available.width() / 3));
    const int height = rows * rowHeight + frame;
    QRect geometry(topLeft, QSize(width, height));
    if (geometry.right() > available.right())
        geometry.moveRight(available.right());
    if (geometry.bottom() > available.bottom())
        geometry.moveBottom(available.bottom());
    // The left edge is settled last, so a popup wider than the screen still shows where its
    // entries begin.
    geometry.moveLeft(std::max(geometry.left(), available.left()));
    setGeometry(geometry);
    show();
    m_list->setFocus();
}

void GridFilterDropDown::choose(int row)
{
    // Enter without a current entry arrives as row -1 and leaves the popup open.
    if (row < 0 || row >= entryCount())
        return;
    const Choice choice = row < kFixedEntries ? static_cast<Choice>(row) : Choice::Value;
    const QString value = choice == Choice::Value ? entryText(row) : QString();
    // Hidden before the signal, so a receiver that opens a window does not do so under an open
    // popup.
    hide();
    emit chosen(choice, value);
}

bool GridFilterDropDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            choose(m_list->currentIndex().row());
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            hide();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}
