/*
 * Runs the school search from typed text to a chosen school. A text change goes to runQuery, which
 * asks the current index, fills the model and shows the results frame over the widget below; the
 * event filter turns keys in the field and the list into moves, a choice or a cancel. Focus
 * changes across the application hide the list, bring it back and record where to return. The
 * index may be missing or replaced meanwhile, so its ready signal repeats the query and choose
 * compares indexes first.
 */
#include "SchoolSearchColumn.h"

#include "SchoolIndex.h"
#include "SchoolMatchDelegate.h"
#include "SchoolMatchModel.h"
#include "SchoolSearchIndex.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

namespace {

const QString kFieldName = QStringLiteral("Пошук закладу");

QString countText(int total)
{
    return QStringLiteral("Знайдено %1").arg(total);
}

}  // namespace

// Members are initialised in the order the header declares them, so m_results must stay declared
// before m_count and m_list, which take it as parent.
SchoolSearchColumn::SchoolSearchColumn(SchoolSearchIndex& index, QWidget* below, QWidget* parent)
    : QWidget(parent), m_index(index), m_field(new QLineEdit(this)), m_below(below), m_results(new QFrame(this)),
      m_count(new QLabel(m_results)), m_list(new QListView(m_results)), m_model(new SchoolMatchModel(this)),
      m_delegate(new SchoolMatchDelegate(this)), m_find(new QAction(this))
{
    m_field->setObjectName(QStringLiteral("edSchoolSearch"));
    m_field->setPlaceholderText(kFieldName);
    m_field->setAccessibleName(kFieldName);
    m_field->setMinimumWidth(1);  // the tree, not the field, sets how narrow the column may go
    m_field->installEventFilter(this);
    connect(m_field, &QLineEdit::textChanged, this, &SchoolSearchColumn::runQuery);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_field);
    layout->addWidget(m_below, 1);

    // The frame is left out of the column's layout: placeResults sets its geometry so that it can
    // overlap the widget below.
    m_results->setObjectName(QStringLiteral("pnSchoolMatches"));
    m_results->setFrameShape(QFrame::Box);
    m_results->setAutoFillBackground(true);
    m_results->setBackgroundRole(QPalette::Base);
    auto* results = new QVBoxLayout(m_results);
    results->setContentsMargins(1, 1, 1, 1);
    results->setSpacing(0);
    m_count->setObjectName(QStringLiteral("lbSchoolCount"));
    m_count->setContentsMargins(3, 2, 3, 2);
    results->addWidget(m_count);
    m_list->setObjectName(QStringLiteral("lvSchoolMatches"));
    m_list->setAccessibleName(QStringLiteral("Знайдені заклади"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(m_delegate);
    // The delegate's row height depends only on the font, so the view may measure one row for all;
    // placeResults relies on the same.
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Reached by Down from the field, not by Tab: the field follows the
    // tree in the Tab order.
    m_list->setFocusPolicy(Qt::ClickFocus);
    m_list->installEventFilter(this);
    connect(m_list, &QListView::doubleClicked, this, [this](const QModelIndex& i) { choose(i.row()); });
    results->addWidget(m_list, 1);
    m_results->hide();

    m_find->setObjectName(QStringLiteral("acSchoolSearch"));
    m_find->setText(kFieldName);
    m_find->setShortcut(QKeySequence::Find);
    m_find->setShortcutContext(Qt::WindowShortcut);
    connect(m_find, &QAction::triggered, this, &SchoolSearchColumn::focusField);

    connect(qApp, &QApplication::focusChanged, this, &SchoolSearchColumn::onFocusChanged);
    connect(&m_index, &SchoolSearchIndex::ready, this, [this] {
        if (isListShown())
            runQuery();
    });
}

SchoolSearchColumn::~SchoolSearchColumn()
{
    // The widgets go before the column: no focus change may reach it then.
    disconnect(qApp, &QApplication::focusChanged, this, &SchoolSearchColumn::onFocusChanged);
}

void SchoolSearchColumn::addClearButton()
{
    m_field->setClearButtonEnabled(true);
}

void SchoolSearchColumn::setStyles(const GridStyle& select, const GridStyle& incSearch)
{
    m_delegate->setStyles(select, incSearch);
    m_list->viewport()->update();
}

bool SchoolSearchColumn::isListShown() const
{
    return !m_results->isHidden();
}

void SchoolSearchColumn::focusField()
{
    // A column squeezed to zero width can still count as visible, hence the width test.
    if (!m_field->isVisible() || width() == 0)
        emit revealRequested();
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
}

void SchoolSearchColumn::runQuery()
{
    const QString query = m_field->text();
    if (query.size() < kShortestQuery) {
        m_model->clear();
        setListShown(false);
        return;
    }
    if (const std::shared_ptr<const SchoolIndex> index = m_index.index()) {
        SchoolIndex::Matches matches = index->find(query, kListed);
        const int total = matches.total;
        m_model->setMatches(index, std::move(matches));
        m_count->setText(countText(total));
        m_list->setAccessibleDescription(countText(total));
        if (total > 0)
            m_list->setCurrentIndex(m_model->index(0));
    } else {
        // Never half an answer: nothing until the whole index is built.
        m_model->clear();
        m_count->setText(QStringLiteral("Пошук готується..."));
        m_list->setAccessibleDescription(m_count->text());
    }
    setListShown(true);
}

void SchoolSearchColumn::setListShown(bool shown)
{
    if (shown) {
        // Placed before it is shown, and again for each query, because the height follows the
        // number of rows.
        placeResults();
        m_results->raise();
    }
    m_results->setVisible(shown);
}

void SchoolSearchColumn::placeResults()
{
    const int top = m_field->geometry().bottom() + 1;
    const int room = height() - top;
    const int rows = m_model->rowCount();
    const int rowHeight = rows > 0 ? m_list->sizeHintForRow(0) : 0;
    const QMargins frame = m_results->contentsMargins() + m_results->layout()->contentsMargins();
    // With margins of 4, a count label of 20 and 10 rows of 38, 404 pixels are wanted; a room of
    // 300 limits the frame to 300 and the list scrolls. A column shorter than the field gives a
    // negative room, which becomes 0.
    const int wanted = frame.top() + frame.bottom() + m_count->sizeHint().height() + rows * rowHeight;
    m_results->setGeometry(0, top, width(), qMax(0, qMin(room, wanted)));
}

void SchoolSearchColumn::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (isListShown())
        placeResults();
}

void SchoolSearchColumn::choose(int row)
{
    const SchoolEntry* school = m_model->school(row);
    // An index replaced since the list was made: its rows name old records.
    if (!school || m_index.index() != m_model->schoolIndex()) {
        // Also reached with no current row (-1): a text that is too short just clears the list,
        // while a new index lists afresh and the user chooses again.
        runQuery();
        return;
    }
    // A copy, because a receiver of the signal may change the search text and so release the index
    // that the pointer leads into.
    const SchoolEntry chosen = *school;
    setListShown(false);
    emit schoolChosen(chosen);
}

void SchoolSearchColumn::escape()
{
    // Picked before the field is cleared, since clearing hides the list and can move the focus.
    // The pointer turns null if its widget is destroyed, and the widget below takes over.
    QWidget* back = m_returnTo && m_returnTo->isVisible() ? m_returnTo.data() : m_below;
    m_field->clear();
    back->setFocus(Qt::OtherFocusReason);
}

void SchoolSearchColumn::enterList()
{
    if (m_model->rowCount() == 0)
        return;
    // The first match is already marked: Down moves on from it.
    const int row = qMin(m_list->currentIndex().row() + 1, m_model->rowCount() - 1);
    m_list->setFocus(Qt::OtherFocusReason);
    m_list->setCurrentIndex(m_model->index(qMax(0, row)));
}

bool SchoolSearchColumn::owns(const QWidget* widget) const
{
    return widget && (widget == m_field || widget == m_list || m_results->isAncestorOf(widget));
}

void SchoolSearchColumn::onFocusChanged(QWidget* old, QWidget* now)
{
    if (owns(now)) {
        // Moves between the field and the list keep the earlier widget, so Escape in either
        // returns outside the search.
        if (old && !owns(old))
            m_returnTo = old;
        if (now == m_field && !isListShown() && m_field->text().size() >= kShortestQuery)
            runQuery();
    } else if (now && isListShown()) {
        // A null `now`, as when the application loses the focus, leaves the list up.
        setListShown(false);  // the focus went elsewhere in the window
    }
}

bool SchoolSearchColumn::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == m_field)
            return fieldKey(key);
        if (watched == m_list)
            return listKey(key);
    }
    return QWidget::eventFilter(watched, event);
}

bool SchoolSearchColumn::fieldKey(QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Down: enterList(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: choose(m_list->currentIndex().row()); return true;
    case Qt::Key_Escape: escape(); return true;
    default: return false;
    }
}

bool SchoolSearchColumn::listKey(QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: choose(m_list->currentIndex().row()); return true;
    case Qt::Key_Escape: escape(); return true;
    case Qt::Key_Up:
        if (m_list->currentIndex().row() > 0)
            return false;
        m_field->setFocus(Qt::OtherFocusReason);
        return true;
    default: break;
    }
    // Typing in the list goes on typing in the field.
    if (!key->text().isEmpty() && key->text().front().isPrint()) {
        // This focus reason does not make the field select its text, so the character joins the
        // query instead of replacing it. The copy passes the event filter again, where fieldKey
        // lets it through to the field.
        m_field->setFocus(Qt::OtherFocusReason);
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
        QCoreApplication::sendEvent(m_field, &copy);
        return true;
    }
    return false;
}
