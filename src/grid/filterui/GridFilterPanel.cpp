/*
 * Lays out the filter strip and turns its controls into three signals; it changes no filter
 * itself, so the owner answers the signals and reports the new state through setFilterText() and
 * setFilterEnabled(). The full text stays in m_filterText, while the label holds only the part
 * that fits, cut anew whenever the text or the label's width changes.
 */
#include "filterui/GridFilterPanel.h"

#include "texts/GridTextRegistry.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace {

// A small cross, drawn rather than taken from the style, which may have none.
QIcon crossIcon(const QColor& color)
{
    QPixmap pixmap(10, 10);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.6));
    painter.drawLine(QPointF(2, 2), QPointF(8, 8));
    painter.drawLine(QPointF(8, 2), QPointF(2, 8));
    return QIcon(pixmap);
}

}  // namespace

GridFilterPanel::GridFilterPanel(QWidget* parent)
    : QWidget(parent), m_remove(new QToolButton(this)), m_enabled(new QCheckBox(this)), m_text(new QLabel(this)),
      m_customize(new QPushButton(this))
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(4);
    m_remove->setIcon(crossIcon(palette().color(QPalette::ButtonText)));
    m_remove->setAutoRaise(true);
    m_remove->setAccessibleName(GridTextRegistry::text(GridText::ReaderFilterRemove));
    // Set before toggled is connected, so construction announces nothing.
    m_enabled->setChecked(true);
    m_enabled->setAccessibleName(GridTextRegistry::text(GridText::ReaderFilterEnabled));
    setAccessibleName(GridTextRegistry::text(GridText::ReaderFilterPanel));
    m_text->setTextFormat(Qt::PlainText);
    // Ignored keeps the label's text width out of the layout's size hint; otherwise a long filter
    // would widen the panel.
    m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_text->setToolTip(GridTextRegistry::text(GridText::FilterPanelDefineHint));
    m_text->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter() watches its mouse releases, and its resizes
    // as well.
    m_text->installEventFilter(this);
    // Each control but the text is a Tab stop: the panel works without a mouse.
    for (QWidget* control :
         {static_cast<QWidget*>(m_remove), static_cast<QWidget*>(m_enabled), static_cast<QWidget*>(m_customize)})
        control->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(m_remove);
    layout->addWidget(m_enabled);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_customize);
    connect(m_remove, &QToolButton::clicked, this, &GridFilterPanel::removeRequested);
    connect(m_enabled, &QCheckBox::toggled, this, [this](bool on) {
        m_text->setEnabled(on);
        emit enabledToggled(on);
    });
    connect(m_customize, &QPushButton::clicked, this, &GridFilterPanel::customizeRequested);
    m_customize->setText(GridTextRegistry::text(GridText::FilterPanelCustomize));
    showText();
}

void GridFilterPanel::showText()
{
    // Cuts from the full text, not from what the label shows, so a widened strip regains the words
    // it had lost.
    m_text->setText(m_text->fontMetrics().elidedText(shownText(), Qt::ElideRight, std::max(m_text->width(), 1)));
    m_text->setAccessibleName(shownText());  // whole, where the strip cuts it
}

void GridFilterPanel::setFilterText(const QString& text)
{
    m_filterText = text;
    showText();
}

QString GridFilterPanel::shownText() const
{
    return m_filterText.isEmpty() ? GridTextRegistry::text(GridText::FilterPanelEmpty) : m_filterText;
}

void GridFilterPanel::setFilterEnabled(bool enabled)
{
    // Without the blocker, a state set by code would come back as enabledToggled, as if the user
    // had clicked. It also silences the handler that greys the text, hence the direct setEnabled()
    // below.
    const QSignalBlocker block(m_enabled);
    m_enabled->setChecked(enabled);
    m_text->setEnabled(enabled);
}

bool GridFilterPanel::eventFilter(QObject* watched, QEvent* event)
{
    // No return here: the label still has to process its own resize.
    if (watched == m_text && event->type() == QEvent::Resize)
        showText();
    if (watched == m_text && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        emit customizeRequested();
        // The click ends here and does not reach the label.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
