#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

// The strip below a filtered view's rows: a button that removes the filter,
// a check box that switches it off and on, the filter's text form (or the
// registry's empty-filter text) and the button that opens the filter
// builder. A click on the text opens the builder too. A text too long for
// the strip is cut with an ellipsis; the panel never widens its view.
class GridFilterPanel final : public QWidget
{
    Q_OBJECT

public:
    explicit GridFilterPanel(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(GridFilterPanel)

    // An empty text shows the registry's "<Filter is Empty>".
    void setFilterText(const QString& text);
    QString shownText() const;
    void setFilterEnabled(bool enabled);

    QToolButton& removeButton() const { return *m_remove; }
    QCheckBox& enabledBox() const { return *m_enabled; }
    QLabel& textLabel() const { return *m_text; }
    QPushButton& customizeButton() const { return *m_customize; }

signals:
    void removeRequested();
    void enabledToggled(bool enabled);
    void customizeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showText();

    QToolButton* m_remove;     // owned by the panel
    QCheckBox* m_enabled;      // owned by the panel
    QLabel* m_text;            // owned by the panel
    QPushButton* m_customize;  // owned by the panel
    QString m_filterText;
};
