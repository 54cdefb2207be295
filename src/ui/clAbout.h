#pragma once

#include <QDialog>

class GifAnimator;
class QEvent;
class QGroupBox;
class QPushButton;
class ScrollPanel;

// The About window: the dancing figure beside the publisher's name rising in
// an endless loop, and an OK button. Both animations run from the moment the
// window is created until it is destroyed, so every showing starts afresh.
class TfrmAbout final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmAbout)

public:
    // The result of the OK button.
    static constexpr int kOkResult = 1;

    explicit TfrmAbout(QWidget* AOwner = nullptr);
    ~TfrmAbout() override;

    // Creates a window, shows it modally centred on the desktop, and destroys
    // it when it closes - also when showing fails, in which case the failure
    // passes on to the caller.
    static void View();

    QGroupBox* GroupBox1() const { return m_GroupBox1; }
    GifAnimator* GIFAnimator1() const { return m_GIFAnimator1; }
    ScrollPanel* ScrollPanel1() const { return m_ScrollPanel1; }
    QPushButton* Button1() const { return m_Button1; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setButtonHot(bool hot);
    void centreOnDesktop();

    QGroupBox* m_GroupBox1;
    GifAnimator* m_GIFAnimator1;
    ScrollPanel* m_ScrollPanel1;
    QPushButton* m_Button1;
};
